// The synthesiser's clips and the loudness and side of world sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/desktop/SoundMixer.h"
#include "platform/desktop/SoundSynth.h"
#include "platform/services/AudioOutput.h"

namespace volley {
namespace {

using desktop::SoundRecipe;

// The recipe follows from the name alone, and a more specific name has to win over its family:
// "ui_click_3" gives Click while "ui_click_play" gives Pluck, so a bare match on "ui_click" would
// fail here. A name outside the known families falls back to Pluck instead of failing.
TEST(SoundSynthTest, ClipNamesPickTheirRecipe) {
  const struct {
    const char* name;
    SoundRecipe recipe;
  } cases[] = {
      {"music_lobby_2", SoundRecipe::Theme},
      {"ui_click_3", SoundRecipe::Click},
      {"ui_click_play", SoundRecipe::Pluck},
      {"ui_popup_hide", SoundRecipe::PopupHide},
      {"sfx_throw_heavy", SoundRecipe::Whoosh},
      {"sfx_hit_ground_ice", SoundRecipe::Knock},
      {"sfx_hit_body_blade", SoundRecipe::Thud},
      {"sfx_candy_poison_hit", SoundRecipe::Bubble},
      {"sfx_punch_1", SoundRecipe::Punch},
      {"ui_level_up", SoundRecipe::Arpeggio},
      {"ui_collect_gem", SoundRecipe::Chime},
      {"ui_chest_open", SoundRecipe::Chord},
      {"sfx_death", SoundRecipe::Fall},
      {"sfx_respawn", SoundRecipe::Rise},
      {"", SoundRecipe::Pluck},
      {"something_else", SoundRecipe::Pluck},
  };
  for (const auto& c : cases) EXPECT_EQ(desktop::RecipeForClip(c.name), c.recipe) << c.name;
}

TEST(SoundSynthTest, ClipsAreAudibleUnclippedRepeatableAndVaried) {
  for (const char* name : {"ui_click_1", "sfx_throw_light", "sfx_hit_1", "ui_level_up", "sfx_death", ""}) {
    const std::vector<int16_t> clip = desktop::SynthesizeClip(name, 44100);
    // At 44100 samples a second, 441 samples are 10 ms; together with the next check this keeps an
    // effect between 10 ms and two seconds.
    ASSERT_GT(clip.size(), 441u) << name;
    ASSERT_LT(clip.size(), 44100u * 2) << name << ": effects are short";
    const auto [lo, hi] = std::minmax_element(clip.begin(), clip.end());
    // The peak is taken over both signs, since a waveform may swing further down than up. Widening
    // to int first leaves room for the negative of -32768, which int16_t cannot hold.
    EXPECT_GT(std::max(-static_cast<int>(*lo), static_cast<int>(*hi)), 20000) << name;
    // The bound is strict, so one sample at either rail fails: 32767 is not below itself, and
    // -32768 counts as 32768.
    EXPECT_LT(std::max(-static_cast<int>(*lo), static_cast<int>(*hi)), 32767) << name;
    // A second synthesis must match sample for sample, so any noise in a clip has to come out the
    // same on each call.
    EXPECT_EQ(clip, desktop::SynthesizeClip(name, 44100)) << name;
  }
  EXPECT_NE(desktop::SynthesizeClip("sfx_hit_1", 44100), desktop::SynthesizeClip("sfx_hit_2", 44100));
}

TEST(SoundSynthTest, TheThemeLoopsWithoutAClickAndSitsUnderTheEffects) {
  for (const int rate : {22050, 44100, 48000}) {
    const std::vector<int16_t> theme = desktop::SynthesizeClip("music_lobby_1", rate);
    EXPECT_EQ(theme.size(), static_cast<size_t>(rate) * 8) << "four bars of two seconds";
    // When the clip loops, the last sample is followed directly by the first, and a large step
    // between them is heard as a click. The limit of 1500 is under 5% of full scale.
    EXPECT_LT(std::abs(theme.front() - theme.back()), 1500) << "the ends meet";
    const auto peak = *std::max_element(theme.begin(), theme.end());
    EXPECT_LT(peak, 20000) << "quieter than a hit";
  }
}

TEST(WorldGainTest, LoudnessFallsLinearlyAndPanFollowsTheSide) {
  const glm::vec3 me(10.0f, 0.0f, 10.0f), right(1.0f, 0.0f, 0.0f);
  const struct {
    glm::vec3 source;
    float volume, pan;
  } cases[] = {
      {{10, 0, 10}, 1.0f, 0.0f},  // on the listener
      {{10, 5, 14}, 1.0f, 0.0f},  // inside the full-volume distance; height does not count
      {{20, 0, 10}, 0.5f, 1.0f},  // halfway out, to the right
      {{0, 0, 10}, 0.5f, -1.0f},  // halfway out, to the left
      {{10, 0, 25}, 0.0f, 0.0f},  // at the far end, straight ahead
      {{40, 0, 10}, 0.0f, 1.0f},  // beyond it
  };
  for (const auto& c : cases) {
    // Volume is full up to 5 units and reaches zero at 15: at distance 10 it is (15 - 10) / (15 -
    // 5) = 0.5. The source at (10, 5, 14) is 4 away on the ground but about 6.4 with height, so
    // counting height would lower its volume and fail.
    const services::WorldGain g = services::ComputeWorldGain(me, right, c.source, 5.0f, 15.0f);
    EXPECT_NEAR(g.volume, c.volume, 1e-4f);
    EXPECT_NEAR(g.pan, c.pan, 1e-4f);
  }
}

// The audio service's mixer on SDL's silent driver: the same channels and rules as a sound card.
class SoundMixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL chooses its driver when audio is initialised, so the variable has to be set before
    // open(). The final 1 replaces a value already in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // A fatal failure in SetUp keeps the test body from running, so no test uses a mixer that did
    // not open.
    ASSERT_TRUE(mixer.open());
  }
  // GoogleTest builds a new fixture for each test, so sources, switches and listener settings do
  // not carry over.
  desktop::SoundMixer mixer;
};

TEST_F(SoundMixerTest, SourcesPlayTheirClipsAndTheSwitchesSilenceThem) {
  services::AudioSourceSettings loop;
  loop.loop = true;
  const auto theme = mixer.CreateSource("theme audio", loop);
  const auto ui = mixer.CreateSource("ui audios", {});
  mixer.SetClip(theme, "music_lobby_1");
  mixer.SetClip(ui, "ui_click_1");
  EXPECT_TRUE(mixer.hasClip("music_lobby_1")) << "a clip is made when a source is given it";
  mixer.Play(theme);
  mixer.Play(ui);
  EXPECT_TRUE(mixer.IsPlaying(theme));
  EXPECT_TRUE(mixer.IsPlaying(ui));

  mixer.Pause(theme);
  EXPECT_FALSE(mixer.IsPlaying(theme));
  mixer.Play(theme);
  EXPECT_TRUE(mixer.IsPlaying(theme)) << "a paused theme resumes";

  // "Sound" off: the source stops and refuses plays until it is on again.
  mixer.SetEnabled(ui, false);
  EXPECT_FALSE(mixer.IsPlaying(ui));
  mixer.Play(ui);
  EXPECT_FALSE(mixer.IsPlaying(ui));
  mixer.SetEnabled(ui, true);
  // Play is called again after the switch goes back on; the test does not rely on the refused play
  // being remembered.
  mixer.Play(ui);
  EXPECT_TRUE(mixer.IsPlaying(ui));

  // The listener's volume (muted during an advertisement) scales every source.
  mixer.SetVolume(theme, 0.5f);
  EXPECT_NEAR(mixer.sourceGain(theme), 0.5f, 1e-4f);
  mixer.SetListenerVolume(0.0f);
  EXPECT_EQ(mixer.sourceGain(theme), 0.0f);
  EXPECT_EQ(mixer.sourceGain(ui), 0.0f);
  // The source's own 0.5 must survive the mute: the gain goes 0.5 x 1, 0.5 x 0, then 0.5 x 1
  // again, with no second SetVolume.
  mixer.SetListenerVolume(1.0f);
  EXPECT_NEAR(mixer.sourceGain(theme), 0.5f, 1e-4f);

  // Unknown sources and empty clips do nothing.
  mixer.Play(99);
  EXPECT_FALSE(mixer.IsPlaying(99));
  const auto empty = mixer.CreateSource("ui audios", {});
  mixer.SetClip(empty, "");
  mixer.Play(empty);
  EXPECT_FALSE(mixer.IsPlaying(empty));
}

TEST_F(SoundMixerTest, WorldSourcesFadeWithDistanceFromTheListener) {
  services::AudioSourceSettings world;
  world.positional = true;
  world.rolloff = services::AudioRolloff::Linear;
  world.minDistance = 5.0f;
  world.maxDistance = 15.0f;
  const auto source = mixer.CreateSource("world audio source", world);
  mixer.setListener({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
  mixer.SetClip(source, "sfx_hit_1");
  const struct {
    float x, gain;
    bool playing;
  } cases[] = {{2.0f, 1.0f, true}, {10.0f, 0.5f, true}, {30.0f, 0.0f, false}};
  for (const auto& c : cases) {
    // The position is set before Play because the gain there decides whether the source starts.
    // One source serves all the cases, so the last begins just after a play at x = 10, and a Play
    // at zero gain must still leave it not playing.
    mixer.SetPosition(source, {c.x, 0.0f, 0.0f});
    mixer.Play(source);
    EXPECT_NEAR(mixer.sourceGain(source), c.gain, 1e-4f) << c.x;
    EXPECT_EQ(mixer.IsPlaying(source), c.playing) << c.x << ": out of earshot it is not started";
  }
}

}  // namespace
}  // namespace volley
