// The composition root: the services and screens start-up puts into the registry, and a match's
// sounds and analytics events reaching the recording mixer and analytics.jsonl.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "../core/CoreTestSupport.h"
#include "ai/Autopilot.h"
#include "combat/Character.h"
#include "combat/PerksProgress.h"
#include "core/ResetProcess.h"
#include "match/GameCore.h"
#include "match/GameStates.h"
#include "match/MatchServices.h"
#include "platform/engine/WidgetTree.h"
#include "platform/services/AudioMixer.h"
#include "platform/services/OfferwallEmbedded.h"
#include "profile/PlayerData.h"
#include "profile/ProfileOutlets.h"
#include "services/AdsManager.h"
#include "services/Analytics.h"
#include "services/AudioManager.h"
#include "ui/UIChoosePerk.h"
#include "ui/UICore.h"
#include "ui/UIOutlets.h"

namespace volley {
namespace {

using testing::StartedCoreTest;

class StartUpWiringTest : public StartedCoreTest {
 protected:
  bool matchRunning() const {
    return GameCore::IsHere && GameCore::Match.States && GameCore::Match.States->state == GameState::Game &&
           GameCore::Match.Me;
  }
  // From the lobby through the mode chooser's IO button, as a finger would, to a running match.
  void startIoMatch() {
    ASSERT_NE(Core::UI, nullptr);
    const glm::vec2 canvas = engine::WidgetTree::CanvasSize(1920, 1080);
    for (const char* button : {"lobby/btnModes", "gameModes/btnIO"}) {
      runFrames(60);  // the screen's show animation
      const engine::TapResult tap = engine::WidgetTree::Tap(Core::UI->gameObject(), button, canvas);
      ASSERT_TRUE(tap.ok) << tap.message;
    }
    ASSERT_TRUE(runUntil([this] { return matchRunning(); }, 30.0));
  }
  const services::RecordingAudioMixer* mixer() const {
    return Core::Audio ? dynamic_cast<const services::RecordingAudioMixer*>(Core::Audio->Mixer()) : nullptr;
  }
};

TEST_F(StartUpWiringTest, EveryBuiltServiceAndTheUIRootAreInTheirSlotsOnceTheLobbyIsUp) {
  EXPECT_NE(Core::Ads, nullptr);
  EXPECT_NE(Core::OfferWall, nullptr);
  EXPECT_NE(Core::Attribution, nullptr);
  EXPECT_NE(Core::Audio, nullptr);
  EXPECT_NE(Core::PeriodicAds, nullptr);
  EXPECT_NE(Core::Analytics, nullptr);
  EXPECT_NE(Core::Vibrator, nullptr);
  ASSERT_NE(Core::UI, nullptr);
  EXPECT_TRUE(Core::Ads->initialized);
  EXPECT_TRUE(Core::Audio->inited);
  EXPECT_NE(mixer(), nullptr) << "headless, the audio plays into the recording mixer";
  // The lobby entry set the state and started the theme.
  EXPECT_EQ(Core::UI->state, UIState::Lobby);
  EXPECT_TRUE(Core::Audio->themeIsPlaying);
  // The outlets the profile and the interface call through.
  EXPECT_TRUE(static_cast<bool>(ProfileOutlets::ShowNoMoney));
  EXPECT_TRUE(static_cast<bool>(ProfileOutlets::AddMoney));
  EXPECT_TRUE(static_cast<bool>(UIOutlets::PlayInterfaceSound));
  // The progress services, and the quest pack drawn when the lobby was reached.
  EXPECT_NE(Core::Quests, nullptr);
  EXPECT_NE(Core::Achivements, nullptr);
  EXPECT_NE(Core::EnergyManager, nullptr);
  EXPECT_NE(Core::MinerManager, nullptr);
  EXPECT_TRUE(static_cast<bool>(UIOutlets::SpendEnergy));
  EXPECT_GT(Core::Player->NewBalance().QuestsProgress().questsNumber(), 0);
}

// The mode chooser's IO button to a running IO match, a fight on autopilot, a give-up and the results:
// the world and interface sounds are in the mixer, the battle events in analytics.jsonl.
TEST_F(StartUpWiringTest, AMatchFromTheModeChooserSoundsAndReportsThroughTheServices) {
  startIoMatch();
  if (HasFatalFailure()) return;
  EXPECT_EQ(Core::UI->state, UIState::Game);
  EXPECT_FALSE(Core::Audio->themeIsPlaying) << "the lobby theme stops with the match scene";

  const size_t playsBefore = mixer()->Plays().size();
  Autopilot pilot(7);
  // Until the player falls: fights take a few throws, so that can take a couple of minutes.
  const double end = engine().time() + 300.0;
  while (engine().time() < end && matchRunning() && !GameCore::Match.Me->isDead()) {
    pilot.step(testing::Frame60);
    engine().runFrame(testing::Frame60);
  }
  pilot.release();
  if (GameCore::IsHere && GameCore::Match.Me && !GameCore::Match.Me->isDead()) GameCore::Match.Me->Suicide();
  ASSERT_TRUE(runUntil([] { return Core::UI->state == UIState::GameRewards; }, 30.0));

  std::set<std::string> sourcesPlayed;
  for (size_t i = playsBefore; i < mixer()->Plays().size(); ++i) {
    const auto& play = mixer()->Plays()[i];
    sourcesPlayed.insert(mixer()->Sources()[static_cast<size_t>(play.source)].name);
  }
  EXPECT_TRUE(sourcesPlayed.count("world audio source")) << "throws and hits sound at their place";
  EXPECT_TRUE(sourcesPlayed.count("ui audios")) << "the death sound";

  std::ifstream in(dataDir_ + "/" + Analytics::FileName);
  ASSERT_TRUE(in) << "analytics.jsonl in the data folder";
  std::set<std::string> events;
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(event.is_discarded()) << line;
    ASSERT_TRUE(event.contains("time") && event.contains("parameters")) << line;
    events.insert(event.value("event", ""));
  }
  EXPECT_TRUE(events.count("player_battle_finish")) << "the give-up ends the battle";
  EXPECT_TRUE(events.count("game_loaded"));
}

// A level-up's perk choice opens on the HUD and the autopilot takes a cell of it once the roll has
// settled, as a player would: one upgrade for one opening.
TEST_F(StartUpWiringTest, TheAutopilotTakesOnePerkForOneOpenedChoice) {
  startIoMatch();
  if (HasFatalFailure()) return;
  Character* me = GameCore::Match.Me;
  ASSERT_NE(me, nullptr);
  const int upgradesBefore = me->perksProgress->totalLevel;
  MatchServices::ChoosePerkShow(*me->perksProgress, *me);
  ASSERT_TRUE(Core::UI->choosePerk->Active);
  Autopilot pilot(3);
  for (int frame = 0; frame < 300 && pilot.perksTaken() == 0 && matchRunning(); ++frame) {
    pilot.step(testing::Frame60);
    engine().runFrame(testing::Frame60);
  }
  EXPECT_EQ(pilot.perksTaken(), 1);
  EXPECT_EQ(me->perksProgress->totalLevel, upgradesBefore + 1);
  EXPECT_FALSE(MatchServices::PerkChoiceReady());
}

// The offer wall's ledger outlives a profile reset. A credit recorded before any profile exists is
// paid at the first start; after a reset the fresh profile starts at the ledger's position, so the
// old profile's credits are not paid a second time.
class OfferwallAfterResetTest : public testing::CoreTest {
 protected:
  int64_t hardAfterStartUp(bool afterReset) {
    int64_t cursor = 0;
    {
      services::EmbeddedOfferwall ledger;
      EXPECT_TRUE(ledger.Credit(10.0));
      cursor = ledger.LastCursor();
    }
    if (afterReset) storage::PlayerPrefs::SetString(ResetProcess::OfferwallCursorKey, std::to_string(cursor));
    startToLobby();
    runFrames(120);  // the wall answers its request on a later frame
    EXPECT_FALSE(storage::PlayerPrefs::HasKey(ResetProcess::OfferwallCursorKey));
    EXPECT_EQ(Core::Player->NewBalance().ow, cursor);
    return Core::Player->NewBalance().hm;
  }
};

TEST_F(OfferwallAfterResetTest, ACreditWaitingBeforeTheFirstProfileIsPaid) { EXPECT_GT(hardAfterStartUp(false), 0); }

TEST_F(OfferwallAfterResetTest, TheFreshProfileAfterAResetIsNotPaidTheOldCreditsAgain) {
  EXPECT_EQ(hardAfterStartUp(true), 0);
}

}  // namespace
}  // namespace volley
