// The room over the real start-up: a match started from the lobby, and the pause that abandons it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/StartUp.h"
#include "combat/Character.h"
#include "core/Core.h"
#include "core/CoreTestSupport.h"
#include "match/GameCore.h"
#include "match/GameStates.h"
#include "match/RoomConnection.h"
#include "profile/PlayerData.h"

namespace volley::testing {
namespace {

// Runs a match from the lobby through the real start-up and checks what a pause does to it. The
// fixture brings the game to the lobby and then replaces the match's clock with this variable.
// playIOMatch starts a match and waits for the Game state; pauseFor then moves the clock between
// pausing and resuming. The pause length is thus pure wall-clock time, and no test has to sleep.
double wallClock = 0.0;
double fakeWallClock() { return wallClock; }

class MatchRoomScenario : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    InstallGame();
    GameCore::ResetForTests();
    RoomConnection::GameEnded = false;
    RoomConnection::ForceDisconnect = false;
    startToLobby();
    GameCore::UtcNow = &fakeWallClock;
  }
  void TearDown() override {
    // The base tear-down goes first, so changes it makes to the static match state are cleared by
    // the resets after it.
    CoreTest::TearDown();
    GameCore::ResetForTests();
    RoomConnection::GameEnded = false;
    RoomConnection::ForceDisconnect = false;
  }

  // Starts an IO match from the lobby and runs until its states reach Game.
  void playIOMatch() {
    ASSERT_NE(Core::Connection, nullptr) << "start-up creates the room connection";
    GameCore::TargetGameMode = GameMode::IO;
    const int64_t playedBefore = Core::Player->NewBalance().Stats().GamesPlayed();
    Core::StartGame(false);
    // The player and the states are tested for null first, because the match is still being set up
    // while this polls.
    ASSERT_TRUE(runUntil(
        [] { return GameCore::Match.Me && GameCore::Match.States && GameCore::Match.States->state == GameState::Game; },
        5.0));
    EXPECT_FALSE(RoomConnection::GameEnded);
    EXPECT_EQ(Core::Player->NewBalance().Stats().GamesPlayed(), playedBefore + 1);
  }

  void pauseFor(double seconds) {
    wallClock = 5000.0;
    engine().setPaused(true);
    // No frame runs between the two calls, so a 4 second pause is seen only as the clock going
    // from 5000 to 5004.
    wallClock += seconds;
    engine().setPaused(false);
  }
};

TEST_F(MatchRoomScenario, AFourSecondPauseOffTheIslandEndsTheMatchAndGoesToTheLobby) {
  playIOMatch();
  pauseFor(4.0);
  // Checked before any further frame: resuming itself ends the match, while the return to the
  // lobby takes some frames more.
  EXPECT_TRUE(RoomConnection::GameEnded);
  ASSERT_TRUE(runUntil([this] { return activeScene() == "Lobby"; }, 3.0));
  EXPECT_FALSE(GameCore::IsHere);
  EXPECT_EQ(GameCore::Match.Me, nullptr);
}

TEST_F(MatchRoomScenario, TheSamePauseOnTheIslandKeepsTheMatch) {
  playIOMatch();
  const std::string scene = activeScene();
  // The only difference from the test above, so being on the island is what spares the match.
  GameCore::Match.Me->isCharOnIsland = true;
  pauseFor(4.0);
  // Leaves time for a delayed return to the lobby to show itself.
  runFrames(60);
  EXPECT_FALSE(RoomConnection::GameEnded);
  EXPECT_EQ(activeScene(), scene);
  EXPECT_TRUE(GameCore::IsHere);
}

}  // namespace
}  // namespace volley::testing
