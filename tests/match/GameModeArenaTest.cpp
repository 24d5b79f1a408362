// The Arena mode: alive counts, end checks, places, the win with its world run and the stage strip.
#include <string>

#include <gtest/gtest.h>

#include "catalogues/ArenaData.h"
#include "catalogues/WorldData.h"
#include "combat/FightTestSupport.h"
#include "match/ArenaManager.h"
#include "match/BattleRoyaleRing.h"
#include "match/GameModeArena.h"
#include "match/UINextArenaAlert.h"
#include "platform/engine/Transform.h"

namespace volley::testing {
namespace {

// The small arena with a ring and the rest island's arrival point.
std::string arenaWithIsland() {
  // The ring has a single candidate centre, so its place does not depend on the random start.
  // ArrivalPoint at (8, 0, 8) is where the win test expects to find the player.
  std::string scene = SmallArenaScene;
  const std::string extra =
      R"({"name": "BattleRoyaleRing", "components": [{"type": "BattleRoyaleRing", "startScale": 200, "scaleSpeed": 1, "minScale": 20}],
   "children": [{"name": "Center0", "position": [0, 0, 0]}]},
  {"name": "ArrivalPoint", "position": [8, 0, 8], "components": [{"type": "PlayerTeleportPoint"}]},
  )";
  scene.insert(scene.find(R"({"name": "GameCore")"), extra);
  return scene;
}

class GameModeArenaTest : public FightTest {
 protected:
  GameMode mode() const override { return GameMode::Arena; }
  std::string sceneText() const override { return arenaWithIsland(); }

  // Plays a copy of the catalogue arena `index` of world 1 (its id finds its world), with
  // `targetBots` fighters; the mode's creation step runs again for it.
  void playArena(int index, int targetBots) {
    // A failing ASSERT in this helper returns only from the helper; the calling test goes on with
    // the arena that was set before.
    const WorldData* world = Core::GameData->Worlds.GetWorld(1);
    ASSERT_NE(world, nullptr);
    ASSERT_LT(static_cast<size_t>(index), world->arenas.size());
    // The arena is copied, so the changed bot target stays out of the shared catalogue. The copy
    // keeps its id, which is what later lookups of its world and of the next arena go by.
    arena_ = world->arenas[static_cast<size_t>(index)];
    arena_.targetBotsNumber = targetBots;
    // GameCore is handed a pointer to the fixture's member, so tests can recognise the current
    // arena by comparing with &arena_.
    GameCore::CurrentArenaData = &arena_;
    // Both steps come after CurrentArenaData is set, the manager first and then the mode, so that
    // the mode starts over with the new arena's numbers.
    GameCore::Match.ArenaManager->Init();
    arenaMode().OnCreate();
  }

  GameModeArena& arenaMode() { return *dynamic_cast<GameModeArena*>(GameCore::Match.Mode.get()); }
  int placeOf(const Character& c) { return GameCore::StatsOf(c.viewID)->BattleRoyalePlace; }

  ArenaData arena_;
};

TEST_F(GameModeArenaTest, DeathsCountDownFromTheTargetAndASecondLifeIsNotCounted) {
  playArena(0, 10);
  EXPECT_EQ(arenaMode().MaxPlayers, 10);
  EXPECT_EQ(arenaMode().LeftPlayers, 10);
  Character& me = createPlayer();
  Character* bots[5];
  for (Character*& b : bots) b = &createBot();
  runFrames(1);
  ASSERT_TRUE(arenaMode().inited);
  EXPECT_EQ(arenaMode().SpawnedPlayers, 6) << "every spawn counts, the player's included";

  // The alive count starts from the target of 10, not from the six that spawned: four deaths leave
  // 6, and the player's own death leaves 5.
  for (int i = 0; i < 4; ++i) kill(me, *bots[i]);
  EXPECT_EQ(arenaMode().AlivePlayersNumber(), 6);
  kill(*bots[4], me);
  EXPECT_EQ(arenaMode().AlivePlayersNumber(), 5);
  EXPECT_EQ(arenaMode().LeftPlayers, 5);

  // A second life takes one death back: Kills goes from 5 to 4, so the alive count is 10 - 4 = 6
  // again.
  arenaMode().AddFakePlayerLeft();
  EXPECT_EQ(arenaMode().Kills, 4);
  EXPECT_EQ(arenaMode().AlivePlayersNumber(), 6);
  EXPECT_EQ(arenaMode().LeftPlayers, 6);
}

TEST_F(GameModeArenaTest, WithThePlayerDeadTheArenaEndsAtTheTwelfthCheckAndClearsTheRun) {
  playArena(0, 10);
  Character& me = createPlayer();
  Character& bot1 = createBot();
  Character& bot2 = createBot();
  runFrames(1);
  // A world run is put in place so that its removal at the end can be seen.
  GameCore::WorldStats = std::make_unique<CharacterStats>();
  // The bot dies first and the player second, which leaves bot1 as the only fighter standing and
  // so the winner.
  kill(bot1, bot2);
  kill(bot1, me);

  // The checks are called by hand with no frames between them, so exactly eleven pass before the
  // one that finishes.
  for (int check = 1; check <= 11; ++check) {
    arenaMode().endCheck();
    EXPECT_FALSE(arenaMode().gameFinished) << "check " << check;
  }
  arenaMode().endCheck();
  EXPECT_TRUE(arenaMode().gameFinished);
  EXPECT_TRUE(bot1.isVictory);
  // Two deaths leave 10 - 2 = 8 counted as alive, so the player is placed 9th although only three
  // fighters were ever created.
  EXPECT_EQ(placeOf(me), 10 - 2 + 1) << "the alive count + 1";
  EXPECT_EQ(GameCore::WorldStats, nullptr);
  EXPECT_FALSE(RoomConnection::GameEnded);
}

TEST_F(GameModeArenaTest, AWinGoesToTheIslandTwoSecondsLaterWithTheRunCarried) {
  playArena(0, 3);
  const ArenaData* next = Core::GameData->Worlds.GetNextArena(arena_.id);
  ASSERT_NE(next, nullptr);
  Character& me = createPlayer();
  Character& bot = createBot();
  runFrames(1);
  // A level that can be recognised again in WorldProgress once the win has carried it over.
  me.perksProgress->gameLevel = 4;

  // Moves the death off the rhythm of the periodic checks, so the second check after it falls
  // between 0.5 and 1.0 s, plus frame steps.
  runSeconds(0.2f);
  kill(me, bot);
  const double died = engine().time();
  ASSERT_TRUE(runUntil([&] { return arenaMode().gameFinished; }, 2.0));
  EXPECT_GT(engine().time() - died, 0.5);
  EXPECT_LE(engine().time() - died, 1.05);
  EXPECT_TRUE(me.isVictory);
  EXPECT_TRUE(RoomConnection::GameEnded);
  EXPECT_FALSE(GameModeArena::WorldWin);
  EXPECT_EQ(GameModeArena::WorldUnlocked, 0);
  EXPECT_TRUE(profile().IsArenaComplete(arena_.id));
  ASSERT_NE(GameCore::WorldStats, nullptr);
  // The run held no earlier statistics, so the one kill of this arena is the whole total.
  EXPECT_EQ(GameCore::WorldStats->Kills, 1);
  ASSERT_NE(GameCore::WorldProgress, nullptr);
  EXPECT_EQ(GameCore::WorldProgress->gameLevel, 4);
  EXPECT_EQ(GameCore::CurrentArenaData, &arena_) << "the next arena is taken with the island step";

  // 1.9 s and then 0.2 s more lie on either side of the two-second delay: the arena is still the
  // old one at 1.9 s and the next one at 2.1 s.
  runSeconds(1.9f);
  EXPECT_EQ(GameCore::CurrentArenaData, &arena_);
  runSeconds(0.2f);
  EXPECT_EQ(GameCore::CurrentArenaData, next);
  EXPECT_EQ(GameCore::TargetGameMode, GameMode::Arena);
  // The island step also takes back the victory flag, hides the ring and moves the player to
  // ArrivalPoint.
  EXPECT_FALSE(me.isVictory);
  EXPECT_FALSE(GameModeArena::ring->shown);
  EXPECT_NEAR(me.transform().position().x, 8.0f, 0.01f);
  EXPECT_NEAR(me.transform().position().z, 8.0f, 0.01f);
}

// Winning the world's last arena is a world win; it unlocks a world only when newly complete.
TEST_F(GameModeArenaTest, OnlyANewlyCompletedLastArenaUnlocksAWorld) {
  const WorldData* world = Core::GameData->Worlds.GetWorld(1);
  const int last = static_cast<int>(world->arenas.size()) - 1;
  const WorldData* unlocks = Core::GameData->Worlds.GetUnlockedWorldByArena(world->arenas.back().id);
  ASSERT_NE(unlocks, nullptr);
  Character& me = createPlayer();
  // The order matters: winning the first pass may itself record the arena as complete, so the new
  // case has to run before the completed one.
  for (bool completeBefore : {false, true}) {
    SCOPED_TRACE(completeBefore ? "already complete" : "new");
    // A win sets GameEnded, and both passes share one match, so it is cleared before the arena is
    // played again.
    RoomConnection::GameEnded = false;
    playArena(last, 2);
    if (completeBefore) profile().CompleteArana(arena_.id);
    // The mode object is shared by both passes too; its finished flag and check count are put back
    // so that each pass needs its own two checks.
    arenaMode().gameFinished = false;
    arenaMode().finishCounter = 0;
    runFrames(1);
    // The target is 2 but only the player exists and nobody has died, so the win does not wait for
    // the alive count to come down to one.
    arenaMode().endCheck();
    arenaMode().endCheck();
    ASSERT_TRUE(arenaMode().gameFinished);
    EXPECT_TRUE(me.isVictory) << "the only fighter alive";
    EXPECT_TRUE(GameModeArena::WorldWin);
    // 0 stands for no world unlocked: the repeated win is still a world win but opens nothing new.
    EXPECT_EQ(GameModeArena::WorldUnlocked, completeBefore ? 0 : unlocks->id);
  }
}

TEST(UINextArenaAlert, ShowsTheStagesOfTheWorldAndFadesOut) {
  UINextArenaAlert alert(5, "Stage");
  // The first argument is the index of the completed stage, the second the number of stages. Stage
  // 0 is shown as complete, 1 as current, 2 as still to come, and the last two of the five items
  // are hidden.
  alert.Show(0, 3);
  const char* expected[] = {"NextStageComplete", "NextStageCurrent", "NextStageDefault"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(alert.items[static_cast<size_t>(i)].visible, i < 3) << i;
    if (i < 3) {
      EXPECT_EQ(alert.items[static_cast<size_t>(i)].animation, expected[i]) << i;
    }
  }
  // Labels count from one, so index 1 reads "Stage 2".
  EXPECT_EQ(alert.items[1].label, "Stage 2");
  // With stage 2 just completed, the stages before it take the static variant and index 3 becomes
  // the current one.
  alert.Show(2, 4);
  EXPECT_EQ(alert.items[0].animation, "NextStageCompleteStatic");
  EXPECT_EQ(alert.items[1].animation, "NextStageCompleteStatic");
  EXPECT_EQ(alert.items[3].animation, "NextStageCurrent");

  // 124 * 0.02 = 2.48 s, just before the fade begins. The two updates after it bring the time to
  // 2.52 s and the alpha to 0.95.
  for (int frame = 0; frame < 124; ++frame) alert.Update(0.02f);  // 2.48 s
  EXPECT_FLOAT_EQ(alert.alpha, 1.0f);
  alert.Update(0.02f);
  alert.Update(0.02f);
  EXPECT_NEAR(alert.alpha, 0.95f, 1e-5f);
  // At 0.05 a frame the remaining 0.95 needs about 19 updates, so 25 leave some room before the
  // strip must be hidden.
  for (int frame = 0; frame < 25; ++frame) alert.Update(0.02f);
  EXPECT_FALSE(alert.visible);
}

}  // namespace
}  // namespace volley::testing
