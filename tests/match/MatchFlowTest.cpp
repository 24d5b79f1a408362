// A whole match on the small arena: joining the room, the first spawn by the match states, the
// arena manager's records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogues/GameData.h"
#include "combat/BonusesSpawner.h"
#include "combat/FightTestSupport.h"
#include "core/Utils.h"
#include "match/ArenaManager.h"
#include "match/GameStates.h"
#include "match/RoomConnection.h"
#include "match/SpawnPoints.h"
#include "profile/PlayerEquipmentItem.h"

namespace volley::testing {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// Runs the room, the match states and the player together on the arena that FightTest sets up. The
// fixture creates the room connection, keeps it across scene loads and puts it in the registry. A
// test either joins the room in the arena already there, or loads the arena afresh through
// startNewMatch to follow the states from None. Joining is not immediate: JoinRoom starts it, and
// the following frames create the player, who is spawned later by the match states.
class MatchFlowTest : public FightTest {
 protected:
  void SetUp() override {
    FightTest::SetUp();
    // Starting from true lets the tests tell a completed join, which sets it to false, from a
    // dropped one, which leaves it alone.
    RoomConnection::GameEnded = true;  // as the previous match left it
    RoomConnection::ForceDisconnect = false;
    room_ = Core::CreateInstance<RoomConnection>();
    // startNewMatch loads a scene, which would otherwise destroy this object and leave room_ and
    // Core::Connection dangling.
    engine().dontDestroyOnLoad(room_->gameObject());  // as under the Core object
    Core::Connection = room_;
  }
  void TearDown() override {
    // These flags are static and outlive the fixture, so they are put back for the next test.
    RoomConnection::GameEnded = false;
    RoomConnection::ForceDisconnect = false;
    FightTest::TearDown();
  }

  int64_t gamesPlayed() { return profile().NewBalance().Stats().GamesPlayed(); }
  // A new match on the arena, joined as the start-up driver joins it once the scene is in.
  void startNewMatch() {
    // A failed ASSERT in a helper returns only from the helper; the calling test goes on.
    ASSERT_TRUE(engine().scenes().LoadSceneFromText("SmallArena", sceneText()));
    ASSERT_EQ(GameCore::Match.States->state, GameState::None);
    room_->JoinRoom();
  }

  RoomConnection* room_ = nullptr;
};

TEST_F(MatchFlowTest, JoiningTheRoomSpawnsAndRegistersThePlayerAndCountsTheGame) {
  LogCapture log;
  const int64_t before = gamesPlayed();
  room_->JoinRoom();
  EXPECT_TRUE(log.contains(LogLevel::Info, "Enter waitAndStartGame JoinRoom"));
  runFrames(2);

  EXPECT_TRUE(log.contains(LogLevel::Info, "on joined to room"));
  ASSERT_NE(GameCore::Match.Me, nullptr);
  EXPECT_FALSE(GameCore::Match.Me->isBot());
  EXPECT_EQ(GameCore::Match.Me->gameObject().name(), Core::GameSettings->Templates.PlayerTemplate);
  EXPECT_EQ(GameCore::GetPlayer(GameCore::Match.Me->viewID), GameCore::Match.Me);
  ASSERT_NE(GameCore::MinePlayerStats, nullptr);
  EXPECT_FALSE(RoomConnection::GameEnded);
  EXPECT_TRUE(GameCore::Match.Bonuses->isEnabled) << "the bonus spawner heard of the join";
  EXPECT_EQ(gamesPlayed(), before + 1);
}

TEST_F(MatchFlowTest, BackingOutBeforeTheRoomAnswersDropsTheJoin) {
  LogCapture log;
  const int64_t before = gamesPlayed();
  room_->JoinRoom();
  // Set after JoinRoom but before any frame runs, so it falls between the request and the answer.
  RoomConnection::ForceDisconnect = true;  // the back action on the connecting screen
  runFrames(3);
  EXPECT_FALSE(log.containsText("on joined to room"));
  EXPECT_EQ(GameCore::Match.Me, nullptr);
  EXPECT_EQ(GameCore::PlayersInRoom.size(), 0u);
  EXPECT_EQ(gamesPlayed(), before);
  EXPECT_TRUE(RoomConnection::GameEnded);

  // The flag is still true here and the test does not reset it; the join has to do that itself.
  room_->JoinRoom();  // a new join clears the back-out
  runFrames(2);
  EXPECT_NE(GameCore::Match.Me, nullptr);
}

TEST_F(MatchFlowTest, HalfASecondInTheMatchStatesSpawnThePlayerAndTheMatchRuns) {
  startNewMatch();
  runFrames(2);
  ASSERT_NE(GameCore::Match.Me, nullptr);
  // Joining creates the player but does not place it; that waits for the states to leave None.
  EXPECT_FALSE(GameCore::Match.Me->Spawned);
  ASSERT_TRUE(runUntil([] { return GameCore::Match.States->state == GameState::Game; }, 1.0));
  EXPECT_TRUE(GameCore::Match.Me->Spawned);
  // Spawned on one of the map's spawn points.
  bool onPoint = false;
  for (const engine::ObjectRef& p : GameCore::Match.Spawns->Points())
    onPoint = onPoint ||
              Utils::GetPlanarDistance(p->transform().position(), GameCore::Match.Me->transform().position()) < 0.5f;
  EXPECT_TRUE(onPoint);
}

TEST_F(MatchFlowTest, WithoutBotsTheMatchRunsWithThePlayerAlone) {
  Core::GameSettings->DebugWithoutBots = true;
  startNewMatch();
  ASSERT_TRUE(runUntil([] { return GameCore::Match.States->state == GameState::Game; }, 1.0));
  // An extra second gives bots time to turn up if any had been asked for.
  runSeconds(1.0f);
  EXPECT_EQ(GameCore::Match.States->botsRequested, 0);
  EXPECT_EQ(GameCore::PlayersInRoom.size(), 1u);
  EXPECT_EQ(GameCore::PlayersStats.size(), 1u);
}

TEST_F(MatchFlowTest, TheBattleStartCarriesTheEquippedItems) {
  const PlayerEquipment& eq = *profile().Equipment;
  // Also guards the lookups below, which dereference the item found under this id.
  ASSERT_NE(eq.arm, 0) << "a first start wears the default armour";
  const std::vector<std::string> v = RoomConnection::BattleStartValues();
  ASSERT_EQ(v.size(), 13u);
  EXPECT_EQ(v[0], "IO");
  EXPECT_EQ(v[2], std::to_string(profile().CurrentWeapon()));
  EXPECT_EQ(v[5], eq.GetItem(eq.arm)->GetItemName());
  // Levels are stored from zero and sent from one: an item at level 0 goes out as "1". That keeps
  // "0" free for an empty place, as in v[11].
  EXPECT_EQ(v[10], std::to_string(eq.GetItem(eq.arm)->GetLevel() + 1));
  EXPECT_EQ(v[8], std::to_string(eq.GetItem(eq.wep)->GetLevel() + 1));
  EXPECT_EQ(v[6], "none");
  EXPECT_EQ(v[11], "0");
}

TEST_F(MatchFlowTest, TheArenaManagerTakesTheArenaButItsWorldOnlyInTheArenaMode) {
  const WorldData* world = Core::GameData->Worlds.GetWorld(1);
  ASSERT_NE(world, nullptr);
  ASSERT_FALSE(world->arenas.empty());
  // A pointer into the catalogue, so the checks below compare identity, not equal contents.
  GameCore::CurrentArenaData = &world->arenas[0];
  ArenaManager& manager = *GameCore::Match.ArenaManager;
  manager.Init();
  EXPECT_EQ(manager.arenaData, &world->arenas[0]);
  EXPECT_EQ(manager.worldData, nullptr);
  GameCore::TargetGameMode = GameMode::Arena;
  // The same arena is taken again with only the mode changed, so the mode alone decides whether
  // the world is filled in.
  manager.Init();
  EXPECT_EQ(manager.worldData, world);
}

}  // namespace
}  // namespace volley::testing
