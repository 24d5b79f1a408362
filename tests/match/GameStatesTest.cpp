// The match states: the half-second start, one frame of waiting, the number of bots.
#include <gtest/gtest.h>

#include <vector>

#include "catalogues/GameSettings.h"
#include "core/Core.h"
#include "match/GameCore.h"
#include "match/GameStates.h"
#include "match/MatchTestSupport.h"
#include "platform/engine/Time.h"

namespace volley::testing {
namespace {

// Drives the match states on a bare engine, without a scene or a real room, and reads the outcome
// from their public fields. The fixture points the registry at its own settings, whose bot counts
// 7, 3 and 11 all differ, so a wrong choice shows in the number. Each match gets a GameCore and a
// GameStates on one object. Frames last 0.02 s, so the 40 frames used here make 0.8 s, enough to
// get past the half-second start.
class GameStatesTest : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    settings_.Bots.BotsNumber = 7;
    settings_.Bots.BotsNumberTutorial = 3;
    settings_.Bots.BotsNumberBattleRoyale = 11;
    // Set after MatchTest::SetUp, because that call resets the registry.
    Core::GameSettings = &settings_;
  }

  GameStates& createMatch() {
    engine::GameObject& obj = engine().createObject("GameCore");
    obj.addComponent<GameCore>();
    return obj.addComponent<GameStates>();
  }

  GameSettings settings_;
};

TEST_F(GameStatesTest, HalfASecondAfterTheStartTheMatchPassesThroughWaitingInOneFrame) {
  GameStates& states = createMatch();
  std::vector<GameState> seen;
  // -1 means None has not been left yet; if it never is, the lower bound below fails.
  double leftNoneAt = -1;
  for (int i = 0; i < 40; ++i) {
    runFrames(1);
    if (states.state != GameState::None && leftNoneAt < 0) leftNoneAt = engine().time();
    seen.push_back(states.state);
  }
  ASSERT_GE(leftNoneAt, 0.5);
  EXPECT_LE(leftNoneAt, 0.56);
  int waitingFrames = 0;
  for (GameState s : seen) waitingFrames += s == GameState::Waiting;
  EXPECT_EQ(waitingFrames, 1);
  EXPECT_EQ(seen.back(), GameState::Game);
  EXPECT_TRUE(states.initialized);
}

TEST_F(GameStatesTest, SetStateWaitingClearsTheCountdownFlag) {
  GameStates& states = createMatch();
  states.battleRoyaleCountdownInited = true;
  states.setState(GameState::Waiting, false);
  EXPECT_EQ(states.state, GameState::Waiting);
  EXPECT_FALSE(states.battleRoyaleCountdownInited);
  states.battleRoyaleCountdownInited = true;
  states.setState(GameState::Game, false);
  EXPECT_TRUE(states.battleRoyaleCountdownInited) << "only Waiting clears it";
}

TEST_F(GameStatesTest, TheNumberOfBotsFollowsTheModeTheFirstLaunchAndTheDebugSwitch) {
  struct Case {
    GameMode mode;
    bool firstLaunch;
    bool withoutBots;
    int bots;
  };
  // The tutorial count 3 applies to a first launch in IO, while battle royale keeps 11 even then.
  // The debug switch beats both and gives 0.
  const Case cases[] = {
      {GameMode::IO, false, false, 7},
      {GameMode::IO, true, false, 3},
      {GameMode::Arena, false, false, 7},
      {GameMode::BossFight, false, false, 7},
      {GameMode::BattleRoyale, false, false, 11},
      {GameMode::BattleRoyale, true, false, 11},
      {GameMode::IO, false, true, 0},
      {GameMode::BattleRoyale, true, true, 0},
  };
  for (const Case& c : cases) {
    GameCore::TargetGameMode = c.mode;
    Core::FirstLaunch = c.firstLaunch;
    settings_.DebugWithoutBots = c.withoutBots;
    EXPECT_EQ(GameStates::BotsNumberForMatch(), c.bots)
        << static_cast<int>(c.mode) << " first=" << c.firstLaunch << " debug=" << c.withoutBots;
  }
  Core::GameSettings = nullptr;
  EXPECT_EQ(GameStates::BotsNumberForMatch(), 0);
}

TEST_F(GameStatesTest, LeavingNoneAsksForTheBotsOnceAndNoneWithoutBots) {
  GameStates& states = createMatch();
  runFrames(40);
  EXPECT_EQ(states.botsRequested, 7);

  GameStates& quiet = createMatch();
  // Switched after the match is created but before its frames run, so the count must be read on
  // leaving None.
  settings_.DebugWithoutBots = true;
  runFrames(40);
  EXPECT_EQ(quiet.state, GameState::Game);
  EXPECT_EQ(quiet.botsRequested, 0);
  EXPECT_EQ(states.botsRequested, 7);
}

TEST_F(GameStatesTest, ABattleRoyaleMatchAlsoReachesTheGameAfterOneWaitingFrame) {
  GameCore::TargetGameMode = GameMode::BattleRoyale;
  GameStates& states = createMatch();
  runFrames(40);
  EXPECT_EQ(states.state, GameState::Game);
  // Entering Waiting clears this flag, so finding it true means it was set after that entry.
  EXPECT_TRUE(states.battleRoyaleCountdownInited) << "the countdown was due in the waiting frame";
  EXPECT_EQ(states.botsRequested, 11);
}

}  // namespace
}  // namespace volley::testing
