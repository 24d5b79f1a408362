// Tests of experience, levels, kills and kill streaks.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "catalogues/WorldData.h"
#include "combat/BonusesSpawner.h"
#include "combat/FightTestSupport.h"
#include "match/ArenaManager.h"

namespace volley::testing {
namespace {

// The Arena mode in a world whose level curve is linear (targets 100, 150, 200, …).
class CharacterExperience : public ArenaFightTest {
 protected:
  void SetUp() override {
    // The base set-up has to run first, because it provides the ArenaManager that receives the
    // world below.
    ArenaFightTest::SetUp();
    world.expModificator = 1.0f;
    ASSERT_NE(GameCore::Match.ArenaManager, nullptr);
    GameCore::Match.ArenaManager->worldData = &world;
  }
  WorldData world;
};

TEST_F(CharacterExperience, ExperienceLevelsUpAndRaisesMaximumHealthKeepingTheShare) {
  Character& me = createPlayer();
  setHealth(me, 50, 100);
  // A base of 100 makes the growth easy to follow: level 1 raises the maximum to 110, and half of
  // it, 55, is kept as health.
  me.perksProgress->charConfig.baseHealth = 100;
  std::vector<std::tuple<int, int, int>> exp;
  int levelUps = 0;
  me.onChangeExp.add(this, [&exp](int e, int target, int level) { exp.emplace_back(e, target, level); });
  me.onLevelUp.add(this, [&levelUps] { ++levelUps; });

  // Level 0 needs 100, so 120 reaches level 1 with 20 left over.
  me.AddExp(120);
  EXPECT_EQ(me.perksProgress->gameLevel, 1);
  EXPECT_EQ(me.perksProgress->gameExp, 20);
  EXPECT_EQ(me.perksProgress->maxHealth, 110);
  EXPECT_EQ(me.perksProgress->health, 55);
  EXPECT_EQ(GameCore::StatsOf(me.viewID)->Level, 1);

  me.AddExp(390);  // 410: leaves level 1 (150) and level 2 (200) with 60 over
  EXPECT_EQ(me.perksProgress->gameLevel, 3);
  EXPECT_EQ(me.perksProgress->gameExp, 60);
  EXPECT_EQ(levelUps, 2) << "once per call, however many levels";
  // The event carries the final state of a call: the experience left, the target of the new level
  // and that level. The levels passed on the way raise no event of their own.
  EXPECT_EQ(exp, (std::vector<std::tuple<int, int, int>>{{20, 150, 1}, {60, 250, 3}}));
}

TEST_F(CharacterExperience, AKillGivesExperienceByTheLevelsOfVictimAndKiller) {
  // The four values fit 100 * sqrt((victim + 1) / (own + 1)), cut to a whole number: levels 3 and
  // 0 give 200, 0 and 3 give 50, and 1 and 0 give 141 from 141.4.
  const struct { int victimLevel, ownLevel, exp; } cases[] = {{0, 0, 100}, {3, 0, 200}, {0, 3, 50}, {1, 0, 141}};
  for (const auto& c : cases) {
    Character& bot = createBot();
    bot.perksProgress->gameLevel = c.ownLevel;
    bot.perksProgress->gameExp = 0;
    world.expModificator = 0.0f;  // every target 150: no level-up gets in the way below 150
    bot.AddKillExp(c.victimLevel, false);
    // Only the row worth 200 passes the target of 150, which ends at level 1 with 50 over.
    const int level = c.exp >= 150 ? c.ownLevel + 1 : c.ownLevel;
    EXPECT_EQ(bot.perksProgress->gameLevel, level) << c.victimLevel << " by " << c.ownLevel;
    EXPECT_EQ(bot.perksProgress->gameExp, c.exp >= 150 ? c.exp - 150 : c.exp) << c.victimLevel << " by " << c.ownLevel;
  }
}

TEST_F(CharacterExperience, AKillCreditedToADeadKillerGivesExperienceButNoKill) {
  Character& me = createPlayer();
  Character& bot = createBot();
  Character& other = createBot();
  me.perksProgress->Upgrade(PerkType::BulletPoison);
  // After the empty first tick, ticks of 10 take 15 health in two more, so the bot outlives the
  // killing of its poisoner and dies within the second that follows.
  setHealth(bot, 15, 100);
  me.ApplyHit(bot.viewID, Hit{.damage = 0, .poison = true});
  kill(other, me);
  runSeconds(1.0f);
  ASSERT_TRUE(bot.isDead());
  EXPECT_EQ(me.Kills, 0);
  EXPECT_EQ(me.perksProgress->gameLevel, 1) << "100 for a kill of the same level: level 1 reached";
  EXPECT_EQ(bot.Deaths, 1);
  EXPECT_EQ(GameCore::StatsOf(me.viewID)->Kills, 1) << "the registry still counts it";
}

TEST_F(CharacterExperience, ABottleGivesFiveExperienceInTheArenaMode) {
  Character& me = createPlayer();
  GameCore::Match.Bonuses->OnJoinedRoomCustom();
  GameCore::Match.Bonuses->isEnabled = false;
  ASSERT_NE(GameCore::Match.Bonuses->PointAt(2, 4), nullptr);
  // The spot is about 0.22 from the bottle at (2, 4), well within the one unit of reach.
  placeAt(me, {2.2f, 0, 4.1f});
  runFrames(3);
  EXPECT_EQ(me.perksProgress->gameExp, 5);
}

TEST_F(CharacterExperience, SetGameLevelRaisesLevelAndHealthWithoutExperience) {
  Character& bot = createBot();
  const int64_t base = bot.perksProgress->charConfig.baseHealth;
  bot.SetGameLevel(2);
  EXPECT_EQ(bot.perksProgress->gameLevel, 2);
  EXPECT_EQ(bot.perksProgress->gameExp, 0);
  // Two levels add at least 10 each to the base, and a bot at full health stays at full health.
  EXPECT_GE(bot.perksProgress->maxHealth, base + 20);
  EXPECT_EQ(bot.perksProgress->health, bot.perksProgress->maxHealth);
  EXPECT_EQ(GameCore::StatsOf(bot.viewID)->Level, 2);
}

using NoExperience = FightTest;

TEST_F(NoExperience, OutsideTheArenaModeNobodyGainsExperience) {
  Character& me = createPlayer();
  Character& bot = createBot();
  int expEvents = 0;
  me.onChangeExp.add(this, [&expEvents](int e, int target, int level) {
    ++expEvents;
    // The event still comes, but with unchanged numbers: no experience, the first target of 100
    // and level 0.
    EXPECT_EQ(std::make_tuple(e, target, level), std::make_tuple(0, 100, 0));
  });
  kill(me, bot);
  runFrames(2);
  me.AddExp(500);
  EXPECT_EQ(me.Kills, 1);
  EXPECT_EQ(me.perksProgress->gameLevel, 0);
  EXPECT_EQ(me.perksProgress->gameExp, 0);
  // One event comes from the kill and one from AddExp.
  EXPECT_EQ(expEvents, 2) << "the display still refreshes";
}

// Kill streaks: the running time of each kill decides.
class KillStreak : public FightTest {
 protected:
  // The player kills a fresh bot at engine time `at`; returns the streak counter after.
  int killAt(Character& me, double at) {
    // Large steps of 0.25 cover the long wait quickly and stop just short; the second call does
    // the last millisecond in the default step. The kill falls 0.01 before the wanted time because
    // its credit comes that much later.
    runUntilTime(at - 0.011, 0.25f);
    runUntilTime(at - 0.01);
    Character& bot = createBot();
    kill(me, bot);
    // The streak counter moves with the credit and not with the death, so one frame must pass
    // before it is read.
    runFrames(1);
    return me.killStreakCounter;
  }
};

// The gaps are 5, 5.5 and 9.5 seconds: the first two continue the streak and the last starts it
// again at 0, while Kills goes on counting.
TEST_F(KillStreak, KillsAt10_15_20_5And30MakeADoubleATripleAndThenStartAgain) {
  Character& me = createPlayer();
  EXPECT_EQ(killAt(me, 10.0), 0);
  EXPECT_EQ(killAt(me, 15.0), 1);
  EXPECT_EQ(killAt(me, 20.5), 2);
  EXPECT_EQ(killAt(me, 30.0), 0);
  EXPECT_EQ(me.Kills, 4);
}

TEST_F(KillStreak, AFightersFirstKillIsNeverAStreakEvenInTheFirstSixSeconds) {
  Character& me = createPlayer();
  // The test means something only this early: if a missing earlier kill were taken as one at time
  // 0, the first kill would look like part of a streak.
  ASSERT_LT(engine().time(), 5.0);
  EXPECT_EQ(killAt(me, engine().time() + 0.1), 0);
  EXPECT_EQ(killAt(me, engine().time() + 2.0), 1);
}

TEST_F(KillStreak, FourQuickKillsAndMoreKeepTheButcherCounterGrowingAcrossTheKillersDeath) {
  Character& me = createPlayer();
  Character& enemy = createBot();
  int at = 8;
  // The kills are a second apart, from 8 to 12, so the counter gains 1 each time after the first.
  for (int expected : {0, 1, 2, 3, 4}) EXPECT_EQ(killAt(me, at++), expected);
  kill(enemy, me);
  runFrames(2);
  // The health is restored before the respawn so that the killer is fit to fight. The next kill at
  // 13 is still close to the one at 12, so the streak could break only through the death.
  me.perksProgress->health = me.perksProgress->maxHealth;
  me.SpawnRandom(false);
  EXPECT_EQ(killAt(me, at), 5) << "the streak survives the killer's own death";
}

}  // namespace
}  // namespace volley::testing
