// What a universal bot takes at a spawn: starting level per mode, starting health, move speed.
#include <gtest/gtest.h>

#include "../combat/FightTestSupport.h"
#include "ai/BotLogicUniversal.h"
#include "ai/BotTestSupport.h"

namespace volley::testing {
namespace {

// Follows one bot through repeated spawns and reads the level, health and speed it ends up with.
// spawnLogic() keeps the order the logic needs: respawn the fighter, set the mode, bind the logic,
// fill in the arena values, and only then call onSpawned(), which acts on them. A new logic is
// used for each spawn, while the fighter is shared within a test. Random outcomes are sampled in
// loops and held to bounds.
class BotLogicUniversalSpawn : public FightTest {
 protected:
  // A fresh logic on `bot`, spawned in `mode` with the given arena values.
  void spawnLogic(Character& bot, BotLogicUniversal& logic, GameMode mode, int startLevel = 0, int arenaIndex = 0,
                  bool firstSpawn = true, bool respawn = true) {
    if (respawn) bot.SpawnRandom(false);  // levels only grow within a life
    GameCore::TargetGameMode = mode;
    logic.Init(*controllerOf(bot));
    logic.arenaData.startLevel = startLevel;
    logic.arenaIndex = arenaIndex;
    logic.firstSpawn = firstSpawn;
    logic.onSpawned();
  }
  static int levelOf(const Character& c) { return c.perksProgress->gameLevel; }
};

TEST_F(BotLogicUniversalSpawn, StartingLevelFollowsTheMode) {
  Character& bot = createBot();
  {
    BotLogicUniversal logic;
    spawnLogic(bot, logic, GameMode::Arena, 1200);
    EXPECT_EQ(levelOf(bot), 999) << "an arena start level is capped at 999";
  }
  {
    BotLogicUniversal logic;
    spawnLogic(bot, logic, GameMode::Arena, -5);
    EXPECT_EQ(levelOf(bot), 0);
  }
  for (int i = 0; i < 20; ++i) {
    BotLogicUniversal logic;
    // Start level 10 with firstSpawn off may land from 8 to 12; the spawns above, with it on, give
    // an exact level.
    spawnLogic(bot, logic, GameMode::Arena, 10, 0, false);
    EXPECT_GE(levelOf(bot), 8) << "a later arena spawn varies the level by ±20%";
    EXPECT_LE(levelOf(bot), 12);
  }
  // The level is drawn as 0 or 1, so both have to turn up over the 40 spawns.
  bool sawZero = false, sawOne = false;
  for (int i = 0; i < 40; ++i) {
    BotLogicUniversal logic;
    spawnLogic(bot, logic, GameMode::BattleRoyale);
    sawZero |= levelOf(bot) == 0;
    sawOne |= levelOf(bot) == 1;
    EXPECT_LE(levelOf(bot), 1);
  }
  EXPECT_TRUE(sawZero && sawOne);
  bot.SpawnRandom(false);
  // Level 6 is set before the logic runs, and respawn is passed as false because the helper's own
  // respawn would start a new life and lose it.
  bot.SetGameLevel(6);
  BotLogicUniversal boss;
  spawnLogic(bot, boss, GameMode::BossFight, 0, 0, true, false);
  EXPECT_EQ(levelOf(bot), 6) << "a boss fight leaves the level alone";
}

TEST_F(BotLogicUniversalSpawn, IoBotsStartBelowTheLocalPlayer) {
  Character& bot = createBot();
  {
    BotLogicUniversal logic;
    // This has to run before createPlayer(), as it covers the case with no local player.
    spawnLogic(bot, logic, GameMode::IO);
    EXPECT_EQ(levelOf(bot), 0) << "no local player and skill 0";
  }
  Character& me = createPlayer();
  me.SetGameLevel(2);
  for (int i = 0; i < 10; ++i) {
    BotLogicUniversal logic;
    spawnLogic(bot, logic, GameMode::IO);
    EXPECT_EQ(levelOf(bot), 1) << "2 × a factor in [0.5, 0.7], truncated";
  }
  // At level 20 the accepted range is 0.9 to 1.2 times the player's level, so a bot may also start
  // above the player. The raise from 2 to 20 works within one life because it goes upward.
  me.SetGameLevel(20);
  for (int i = 0; i < 10; ++i) {
    BotLogicUniversal logic;
    spawnLogic(bot, logic, GameMode::IO);
    EXPECT_GE(levelOf(bot), 18);
    EXPECT_LE(levelOf(bot), 24);
  }
}

TEST_F(BotLogicUniversalSpawn, LaterArenasMaySendBotsInWounded) {
  Character& bot = createBot();
  int full = 0, wounded = 0;
  for (int i = 0; i < 40; ++i) {
    BotLogicUniversal logic;
    spawnLogic(bot, logic, GameMode::Arena, 0, 2);
    // Both values are converted first, since dividing whole numbers would give 0 for any wounded
    // bot. Equal values divide to exactly 1, which makes the == below reliable.
    const double share =
        static_cast<double>(bot.perksProgress->health) / static_cast<double>(bot.perksProgress->maxHealth);
    if (share == 1.0) {
      ++full;
    } else {
      ++wounded;
      EXPECT_GE(share, 0.29);
      EXPECT_LE(share, 0.95);
    }
  }
  // Being wounded is a matter of chance in arena index 2, so both outcomes must appear among the
  // 40 spawns.
  EXPECT_GT(full, 0);
  EXPECT_GT(wounded, 0);

  BotLogicUniversal first;
  spawnLogic(bot, first, GameMode::Arena, 0, 0);
  EXPECT_EQ(bot.perksProgress->health, bot.perksProgress->maxHealth) << "the first arena of a world";
}

TEST_F(BotLogicUniversalSpawn, SkillSetsTheMoveSpeedFactor) {
  Character& bot = createBot();
  BotLogicUniversal logic;
  // The skill is set before the helper binds the logic and has to survive that, since onSpawned()
  // takes the speed and the fight settings from it.
  logic.skillLevel = -1;
  spawnLogic(bot, logic, GameMode::IO);
  EXPECT_FLOAT_EQ(bot.GetMoveSpeedFactor(), 0.75f);
  EXPECT_FALSE(logic.fight.settings.attackPlayer);
}

}  // namespace
}  // namespace volley::testing
