// Starting matches and going back: the start-match routine, scene choice, lobby return, debug arena.
#include <gtest/gtest.h>

#include <string>

#include "catalogues/ArenaData.h"
#include "core/Core.h"
#include "core/CoreTestSupport.h"
#include "core/ScenesLoader.h"
#include "match/GameCore.h"

namespace volley::testing {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using MatchStart = StartedCoreTest;

// The argument and the match differ on purpose: true is kept in IsLastRequestedGameOnline, while
// the routine logs that it was entered with False.
TEST_F(MatchStart, StartGameOnlineStillStartsAnOfflineMatchAfterAThirdOfASecond) {
  LogCapture log;
  GameCore::TargetGameMode = GameMode::BattleRoyale;
  const double askedAt = engine().time();
  Core::StartGame(true);
  EXPECT_TRUE(Core::IsLastRequestedGameOnline) << "the request is kept as asked";
  EXPECT_TRUE(log.contains(LogLevel::Info, "Enter waitAndStartGame isOnline=False"));
  EXPECT_FALSE(log.containsText("isOnline=True"));

  // The fixture leaves "Lobby" active, so the first other scene is the match. The check follows
  // each frame of 1/60 s, which lets the time since askedAt serve as a lower bound on the delay.
  ASSERT_TRUE(runUntil([this] { return activeScene() != "Lobby"; }, 2.0));
  EXPECT_GE(engine().time() - askedAt, 0.3);
  // The choice is random, so any of the four scenes passes; the log check then ties the drawn name
  // to the scene that really became active.
  EXPECT_TRUE(activeScene() == "Level1" || activeScene() == "Level2" || activeScene() == "World1_Arena0" ||
              activeScene() == "World1_Arena1")
      << activeScene();
  EXPECT_TRUE(log.contains(LogLevel::Info, "Random level " + activeScene()));
}

// With two scenes listed, ending in "World1_Arena1" shows that index 0 is taken and no draw is
// made. CurrentArenaData holds only the address of this local, so the arena must live until the
// load is done.
TEST_F(MatchStart, TheArenaModeLoadsTheFirstSceneOfTheCurrentArena) {
  ArenaData arena;
  arena.id = 7;
  arena.availableScenes = {"World1_Arena1", "Level2"};
  GameCore::TargetGameMode = GameMode::Arena;
  GameCore::CurrentArenaData = &arena;
  Core::StartGame(false);
  ASSERT_TRUE(runUntil([this] { return activeScene() != "Lobby"; }, 2.0));
  EXPECT_EQ(activeScene(), "World1_Arena1");
}

// Each callback reads activeScene() at the moment it runs, so a call made before the switch would
// record the old scene; the counter catches a callback that runs twice.
TEST_F(MatchStart, LoadGameSceneAndLoadLobbySceneCallBackOnceTheSceneIsActive) {
  std::string sceneAtCallback;
  int calls = 0;
  Core::LoadGameScene("Level2", [&] {
    ++calls;
    sceneAtCallback = activeScene();
  });
  runFrames(30);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(sceneAtCallback, "Level2");

  // The counter is shared by both loads and starts again here.
  calls = 0;
  Core::LoadLobbyScene([&] {
    ++calls;
    sceneAtCallback = activeScene();
  });
  runFrames(30);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(sceneAtCallback, "Lobby");
}

// DebugStartArena sets the mode, arena and colour index inside the call, before any frame runs;
// only the scene load waits.
TEST_F(MatchStart, TheDebugArenaStartLoadsTheArenaSceneHalfASecondLater) {
  LogCapture log;
  ArenaData arena;
  arena.availableScenes = {"World1_Arena0"};
  const double askedAt = engine().time();
  Core::DebugStartArena(arena, 1);
  EXPECT_EQ(GameCore::TargetGameMode, GameMode::Arena);
  EXPECT_EQ(GameCore::CurrentArenaData, &arena);
  EXPECT_EQ(Core::DebugMapColorIndex, 1);
  EXPECT_TRUE(log.contains(LogLevel::Info, "Connected waitAndStartGame"));
  ASSERT_TRUE(runUntil([this] { return activeScene() != "Lobby"; }, 2.0));
  EXPECT_GE(engine().time() - askedAt, 0.5);
  EXPECT_EQ(activeScene(), "World1_Arena0");
}

TEST_F(MatchStart, TheDebugArenaStartWithNoArenaSetPlaysTheFirstArenaOfWorldThree) {
  LogCapture log;
  Core::DebugStartArena();
  EXPECT_TRUE(log.contains(LogLevel::Info, "Connected waitAndStartGame"));
  EXPECT_EQ(GameCore::TargetGameMode, GameMode::Arena);
  EXPECT_EQ(Core::DebugMapColorIndex, 1);
  ASSERT_NE(GameCore::CurrentArenaData, nullptr);
  // Guards the index 0 used below, where an empty list would be read out of bounds.
  ASSERT_FALSE(GameCore::CurrentArenaData->availableScenes.empty());
  // 60 frames are one second, enough for the half-second delay and the load.
  runFrames(60);
  EXPECT_EQ(activeScene(), GameCore::CurrentArenaData->availableScenes[0]);
}

// A failed lookup must schedule nothing: one second is twice the start delay, so a start that
// slipped through would have left the lobby by then.
TEST_F(MatchStart, TheDebugArenaStartOfAnArenaTheCatalogueLacksLogsAndStaysInTheLobby) {
  LogCapture log;
  Core::DebugStartArena(3, 99, 0);
  EXPECT_TRUE(log.contains(LogLevel::Error, "no arena 99 in world 3"));
  runFrames(60);
  EXPECT_EQ(activeScene(), "Lobby");
}

}  // namespace
}  // namespace volley::testing
