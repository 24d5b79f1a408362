// AudioManager: round-robin sources, the sound switch, the theme's fades, interface sound rules
// and the mute with its touch rule, over the recording mixer.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "services/ServicesTestSupport.h"

namespace volley::testing {
namespace {

// Drives an AudioManager over a recording mixer and reads back which source, clip, pitch and
// volume each request produced. The fixture publishes a manager holding these clips and keeps its
// mixer; a test then plays sounds, changes the sound setting or advances time, and inspects the
// mixer's play list. That list grows until ClearPlays, so tests clear it before looking at the
// first entry or expecting none. Theme fades are advanced by calling Step directly, while the mute
// test runs engine time, since it also depends on touches and advertisements.
SoundClips clips() {
  SoundClips c;
  c.LobbyClips = {"theme_a", "theme_b"};
  c.Clicks = {"click_1", "click_2"};
  c.PopupShow = {"popup_show"};
  c.Upgrade = "upgrade";
  c.LevelUp = "level_up";
  c.Reward = "reward";
  c.CollectGem = "gem";
  c.Death = "death";
  return c;
}

class AudioTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // The base SetUp has to come first, as publishing the manager builds on what it prepares. The
    // ASSERT stops the test here if the manager has no recording mixer, because every test
    // dereferences it.
    audio = &publishAudio(clips());
    mixer = audio->Recording();
    ASSERT_NE(mixer, nullptr);
  }
  AudioManager* audio = nullptr;
  services::RecordingAudioMixer* mixer = nullptr;
};

TEST_F(AudioTest, TheEleventhWorldSoundReusesTheFirstSourceAndCutsItsSound) {
  // Each sound gets its own clip name and x position, so play 10 can be told from play 0 although
  // both use the same source.
  for (int i = 0; i < 11; ++i) audio->PlayWorldAudio("hit_" + std::to_string(i), glm::vec3(float(i), 0, 2));
  const auto& plays = mixer->Plays();
  ASSERT_EQ(plays.size(), 11u);
  std::set<services::AudioSourceId> used;
  for (int i = 0; i < 10; ++i) {
    used.insert(plays[size_t(i)].source);
    EXPECT_FALSE(plays[size_t(i)].cut);
  }
  // Ten distinct ids over plays 0 to 9 mean no source was reused early; play 10 then wraps round
  // to the source of play 0 and is marked as a cut because that sound had not ended.
  EXPECT_EQ(used.size(), 10u);
  EXPECT_EQ(plays[10].source, plays[0].source);
  EXPECT_TRUE(plays[10].cut);
  EXPECT_EQ(plays[10].position, glm::vec3(10, 0, 2));
  const auto* world = mixer->Find(plays[0].source);
  EXPECT_EQ(world->name, "world audio source");
  EXPECT_TRUE(world->settings.positional);
  EXPECT_EQ(world->settings.rolloff, services::AudioRolloff::Linear);
  EXPECT_EQ(world->settings.minDistance, 5.0f);
  EXPECT_EQ(world->settings.maxDistance, 15.0f);
}

TEST_F(AudioTest, AMissingWorldClipIsLoggedAndPlaysNothing) {
  engine::LogCapture log;
  audio->PlayWorldAudio("", glm::vec3(0));
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Clip is null"));
  EXPECT_TRUE(mixer->Plays().empty());
}

TEST_F(AudioTest, SoundOffSilencesInterfaceAndWorldAtOnceWhileTheThemePlaysOn) {
  audio->PlayLobbyTheme();
  audio->PlayWorldAudio("hit", glm::vec3(0));
  Core::LocalSettings->SetSound(false);
  EXPECT_FALSE(mixer->IsPlaying(mixer->Plays().back().source)) << "the sound under way stops";
  EXPECT_TRUE(mixer->IsPlaying(audio->ThemeSource()));
  mixer->ClearPlays();
  audio->PlayUI(UISoundType::Upgrade);
  audio->PlayWorldAudio("hit", glm::vec3(0));
  EXPECT_TRUE(mixer->Plays().empty());
  // Refused plays are counted apart from recorded ones: one interface and one world request give
  // 2, while Plays stays empty.
  EXPECT_EQ(mixer->RefusedPlays(), 2);
  Core::LocalSettings->SetSound(true);
  audio->PlayUI(UISoundType::Upgrade);
  EXPECT_EQ(mixer->Plays().size(), 1u);
}

TEST_F(AudioTest, TheSoundSettingStoredBeforeStartUpIsAppliedAtInit) {
  Core::LocalSettings->SetSound(false);
  // The setting is changed before this manager exists, so no change event can reach it; only
  // reading the stored value in Init explains the refused click.
  AudioManager& second = make<AudioManager>("AudioManager2");
  second.SetClips(clips());
  second.Init();
  second.PlayUI(UISoundType::Click);
  EXPECT_TRUE(second.Recording()->Plays().empty());
  EXPECT_EQ(second.Recording()->RefusedPlays(), 1);
}

TEST_F(AudioTest, InterfaceSoundsTakeTheirClipAndPitchByKindRoundRobinOverFourSources) {
  struct Case {
    UISoundType type;
    std::set<std::string> clips;
    bool plainPitch;
  };
  const Case cases[] = {
      {UISoundType::Click, {"click_1", "click_2"}, false},
      {UISoundType::PopupShow, {"popup_show"}, false},
      {UISoundType::Upgrade, {"upgrade"}, false},
      {UISoundType::LevelUp, {"level_up"}, false},
      {UISoundType::Death, {"death"}, false},
      {UISoundType::Reward, {"reward"}, true},
      {UISoundType::CollectGem, {"gem"}, true},
  };
  // Three rounds repeat every kind, because a click may take either of its clips and most pitches
  // may lie anywhere from 0.9 to 1.1.
  for (int round = 0; round < 3; ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE(static_cast<int>(c.type));
      mixer->ClearPlays();
      audio->PlayUI(c.type);
      ASSERT_EQ(mixer->Plays().size(), 1u);
      const auto& play = mixer->Plays()[0];
      EXPECT_EQ(c.clips.count(play.clip), 1u) << play.clip;
      if (c.plainPitch) {
        EXPECT_EQ(play.pitch, 1.0f);
      } else {
        EXPECT_GE(play.pitch, 0.9f);
        EXPECT_LE(play.pitch, 1.1f);
      }
    }
  }
  // Empty lists and clips play nothing but still take their turn.
  mixer->ClearPlays();
  audio->PlayUI(UISoundType::PopupHide);
  audio->PlayUI(UISoundType::ChestOpen);
  EXPECT_TRUE(mixer->Plays().empty());
  std::vector<services::AudioSourceId> order;
  // Five plays over four sources: the first four ids differ and the fifth equals the first.
  for (int i = 0; i < 5; ++i) {
    audio->PlayUI(UISoundType::Upgrade);
    order.push_back(mixer->Plays().back().source);
  }
  EXPECT_EQ(order[4], order[0]);
  EXPECT_EQ(std::set<services::AudioSourceId>(order.begin(), order.begin() + 4).size(), 4u);
  // The text overload looks up the name of the sound kind and reports whether it found one, so
  // "CollectGem" works and "Gem" does not.
  EXPECT_TRUE(audio->PlayUI("CollectGem"));
  EXPECT_FALSE(audio->PlayUI("Gem"));
}

TEST_F(AudioTest, TheThemeRisesToItsCeilingFallsToANewTargetAndFadesOutToAPause) {
  // A manager without clips must refuse the theme and leave its playing flag unset.
  AudioManager& silent = make<AudioManager>("NoTheme");
  silent.Init();
  silent.PlayLobbyTheme();
  EXPECT_FALSE(silent.themeIsPlaying) << "no clips, no theme";
  EXPECT_TRUE(silent.Recording()->Plays().empty());

  audio->PlayLobbyTheme();
  ASSERT_TRUE(audio->themeIsPlaying);
  const std::string clip = mixer->Plays().back().clip;
  EXPECT_TRUE(clip == "theme_a" || clip == "theme_b");
  // The theme rises by 1.0 a second, so 0.25 s gives 0.25. Ten more steps would reach 2.75, but
  // the volume stops at the ceiling of 0.65.
  audio->Step(0.25f);
  EXPECT_FLOAT_EQ(audio->ThemeSourceVolume(), 0.25f);
  for (int i = 0; i < 10; ++i) audio->Step(0.25f);
  EXPECT_FLOAT_EQ(audio->ThemeSourceVolume(), 0.65f);

  audio->SetThemeVolume(0.5f);  // target 0.325
  // Towards a lower target the volume falls by 2.0 a second: 0.65 becomes 0.45 after 0.1 s. The
  // next step would give 0.25 and is held at the target, 0.65 * 0.5 = 0.325, which also ends the
  // adjustment.
  audio->Step(0.1f);
  EXPECT_FLOAT_EQ(audio->ThemeSourceVolume(), 0.45f);
  audio->Step(0.1f);
  EXPECT_FLOAT_EQ(audio->ThemeSourceVolume(), 0.325f);
  EXPECT_FALSE(audio->adjustThemeVol);

  // The pause fades by 0.5 a second: 0.325 - 0.25 = 0.075 after the first half second, with the
  // source still playing. The source stops only once the volume has reached zero.
  audio->PauseLobbyTheme();
  audio->Step(0.5f);
  EXPECT_FLOAT_EQ(audio->ThemeSourceVolume(), 0.075f);
  EXPECT_TRUE(mixer->IsPlaying(audio->ThemeSource()));
  audio->Step(0.5f);
  EXPECT_EQ(audio->ThemeSourceVolume(), 0.0f);
  EXPECT_FALSE(mixer->IsPlaying(audio->ThemeSource()));
}

TEST_F(AudioTest, AMuteLastsUntilUnmutedOrATouchASecondLaterButNeverEndsWhileAnAdvertisementPlays) {
  audio->Mute();
  EXPECT_EQ(mixer->ListenerVolume(), 0.0f);
  // The finger stays down throughout. At 0.5 s the touch is too early to unmute; at 1.1 s the
  // second has passed and the volume returns.
  engine::Input::BeginTouch(0, {10, 10});
  runSeconds(0.5f);
  EXPECT_EQ(mixer->ListenerVolume(), 0.0f);
  runSeconds(0.6f);
  EXPECT_EQ(mixer->ListenerVolume(), 1.0f);
  engine::Input::EndTouch(0);
  runFrames(2);

  AdsManager& ads = publishAds();
  initialiseAndLoad(ads);
  // No explicit Mute here: showing the advertisement silences the game itself. Three seconds of
  // touch would have ended an ordinary mute.
  ads.ShowRewarded({}, {}, AdsPlacement::rewarded, "free_energy");
  engine::Input::BeginTouch(0, {10, 10});
  runSeconds(3.0f);
  EXPECT_EQ(mixer->ListenerVolume(), 0.0f) << "touching the advertisement keeps the game muted";
  engine::Input::EndTouch(0);
  runSeconds(3.0f);
  // The finger was lifted before these last three seconds, so the end of the advertisement
  // restores the volume, not a touch.
  EXPECT_EQ(mixer->ListenerVolume(), 1.0f);
}

}  // namespace
}  // namespace volley::testing
