// Tests of the fighter's effects over time and on contact: poisonings, ring poison, traps,
// power-ups, healing and bottles.
#include <gtest/gtest.h>

#include <vector>

#include "combat/BonusesSpawner.h"
#include "combat/FightTestSupport.h"
#include "combat/HealthItem.h"
#include "combat/HealthsItemsManager.h"
#include "combat/PowerUp.h"
#include "match/IslandMarkers.h"
#include "platform/engine/Layers.h"

namespace volley::testing {
namespace {

// Every drop of the fighter's health from now on.
struct HealthDrops {
  std::vector<int64_t> drops;
  int64_t last = 0;
  // Takes the present health as the starting point, so set the health before calling this; a later
  // setHealth that lowers it could be recorded as a drop.
  void watch(Character& c) {
    last = c.perksProgress->health;
    c.onChangeHealth.add(this, [this](int64_t health, int64_t) {
      // Healing and hits of 0 leave no entry, but last follows every change. For example 1000 to
      // 990 records 10, and a return to 1000 records nothing.
      if (health < last) drops.push_back(last - health);
      last = health;
    });
  }
};

using CharacterEffects = FightTest;

TEST_F(CharacterEffects, BulletPoisonOf40TicksTenAndCandyPoisonElevenAQuarterSecondApart) {
  Character& me = createPlayer();
  me.perksProgress->Upgrade(PerkType::BulletPoison);
  ASSERT_FLOAT_EQ(me.perksProgress->GetPerkValue(PerkType::BulletPoison), 40.0f);
  const struct {
    bool poison, candy;
    int64_t tick;
  } cases[] = {{true, false, 10}, {false, true, 11}};
  for (const auto& c : cases) {
    // A fresh bot for each row matters, because it is a fighter's very first tick that deals
    // nothing; a reused bot would give a different count.
    Character& bot = createBot();
    setHealth(bot, 1000, 1000);
    HealthDrops seen;
    seen.watch(bot);
    // The hit itself deals 0, so the recorded drops are ticks of poison. Bullet poison of 40 is
    // spread over four ticks a second: 40 / 4 = 10.
    me.ApplyHit(bot.viewID, Hit{.damage = 0, .poison = c.poison, .candyPoison = c.candy});
    // Bullet poison records who poisoned the bot, while candy poison leaves the poisoner null.
    EXPECT_EQ(bot.poisonAttacker.get(), c.poison ? &me : nullptr);
    runSeconds(3.0f);
    // The hit itself (0) and then the ticks; a fighter's very first tick deals nothing.
    ASSERT_FALSE(seen.drops.empty());
    for (int64_t d : seen.drops) EXPECT_EQ(d, c.tick);
    // A tick each quarter of a second for two seconds makes 8, and 8 less the empty one is 7, so
    // bullet poison takes 70 in all.
    EXPECT_EQ(seen.drops.size(), 7u) << "eight ticks in two seconds, the first one empty";
  }
}

TEST_F(CharacterEffects, ANewPoisonedHitRestartsThePoisoningWithTheNewPoisoner) {
  Character& me = createPlayer();
  Character& other = createBot();
  Character& bot = createBot();
  me.perksProgress->Upgrade(PerkType::BulletPoison);
  // One upgrade gives the player a poison of 40 and two give the other fighter 60, so poisonDamage
  // tells whose poison is running.
  other.perksProgress->Upgrade(PerkType::BulletPoison);
  other.perksProgress->Upgrade(PerkType::BulletPoison);
  setHealth(bot, 1000, 1000);
  me.ApplyHit(bot.viewID, Hit{.damage = 0, .poison = true});
  runSeconds(1.0f);
  other.ApplyHit(bot.viewID, Hit{.damage = 0, .poison = true});
  // The first poisoning was halfway through. The timer returns to its full length and does not add
  // the new time to what was left.
  EXPECT_FLOAT_EQ(bot.poisonTimer, bot.timeBeforePoison);
  EXPECT_EQ(bot.poisonAttacker.get(), &other);
  EXPECT_EQ(bot.poisonDamage, 60);
}

TEST_F(CharacterEffects, APoisonKillIsCreditedToThePoisoner) {
  Character& me = createPlayer();
  Character& bot = createBot();
  me.perksProgress->Upgrade(PerkType::BulletPoison);
  // Ticks of 10 need three to take 25 health, and with the empty first one the fourth kills: 25,
  // 15, 5, 0. That fits in the second below together with the delayed credit.
  setHealth(bot, 25, 100);
  me.ApplyHit(bot.viewID, Hit{.damage = 0, .poison = true});
  runSeconds(1.0f);
  EXPECT_TRUE(bot.isDead());
  EXPECT_EQ(me.Kills, 1);
}

TEST_F(CharacterEffects, OutsideTheRingAFighterIsPoisonedFor30PercentOfItsMaximumHealth) {
  TestMode& mode = installMode(GameMode::BattleRoyale);
  // A ring of radius 5 this far off leaves the whole fighting ground outside it.
  mode.ring = RingArea{{100, 0, 100}, 5.0f};
  Character& bot = createBot();
  setHealth(bot, 250, 250);
  HealthDrops seen;
  seen.watch(bot);
  runSeconds(1.05f);
  // 250 * 0.3 = 75, and a quarter of that is 18.75, which is cut to the ticks of 18 checked below.
  // The ring has no poisoner.
  EXPECT_EQ(bot.poisonDamage, 75);
  EXPECT_EQ(bot.poisonAttacker.get(), nullptr);
  // Inside the ring nothing new starts; the running poisoning plays out.
  mode.ring = RingArea{bot.position(), 50.0f};
  runSeconds(2.0f);
  ASSERT_FALSE(seen.drops.empty());
  for (int64_t d : seen.drops) EXPECT_EQ(d, 18);
  // The count is kept so that two further seconds inside the ring can prove that no new poisoning
  // began.
  const size_t ticks = seen.drops.size();
  runSeconds(2.0f);
  EXPECT_LE(bot.poisonTimer, 0.0f);
  EXPECT_EQ(seen.drops.size(), ticks);
}

TEST_F(CharacterEffects, ATrapHurtsAtOnceThenEverySecondByItsShareOfMaximumHealth) {
  // The share is a tenth of the maximum health, so 100 gives 10. The two halves are chosen to
  // catch plain truncation and rounding up.
  const struct { int64_t maxHealth, tick; } cases[] = {{125, 12}, {135, 14}, {100, 10}};  // 12.5 and 13.5 round to even
  for (const auto& c : cases) {
    Character& bot = createBot();
    setHealth(bot, c.maxHealth, c.maxHealth);
    placeAt(bot, {6, 0, 6});
    runFrames(2);
    EXPECT_EQ(bot.perksProgress->health, c.maxHealth - c.tick) << c.maxHealth;
    // The 0.9 and 0.2 seconds lie on both sides of the one-second interval: still one loss after
    // the first, exactly two after both.
    runSeconds(0.9f);
    EXPECT_EQ(bot.perksProgress->health, c.maxHealth - c.tick) << "nothing within the second";
    runSeconds(0.2f);
    EXPECT_EQ(bot.perksProgress->health, c.maxHealth - 2 * c.tick);
    // Leaving must remove the trap from activeTraps, or the loss would go on from a distance. Two
    // seconds would be time enough for it to show.
    placeAt(bot, {6, 0, -6});
    runSeconds(2.0f);
    EXPECT_EQ(bot.perksProgress->health, c.maxHealth - 2 * c.tick) << "leaving the trap ends it";
    EXPECT_TRUE(bot.activeTraps.empty());
    // The old bot goes before the next one is put on the same spot, and a frame is run so that the
    // destruction can take effect.
    engine::Engine::Destroy(bot.gameObject());
    runFrames(1);
  }
}

TEST_F(CharacterEffects, ATrapKillCountsNoKillAndLeavesHealthAtZero) {
  Character& bot = createBot();
  // A tick takes 10 of 100, more than the 5 left. The bot stays on the trap for two seconds, so
  // later ticks must not push its health below 0.
  setHealth(bot, 5, 100);
  placeAt(bot, {6, 0, 6});
  runSeconds(2.0f);
  EXPECT_EQ(bot.perksProgress->health, 0);
  EXPECT_EQ(bot.Deaths, 0);
}

TEST_F(CharacterEffects, StandingInAReadyStandTakesItsPowerUpOnceUntilItIsReadyAgain) {
  Character& me = createPlayer();
  engine::GameObject* obj = engine().find("PowerUp0");
  ASSERT_NE(obj, nullptr);
  PowerUp& stand = *obj->getComponent<PowerUp>();
  ASSERT_TRUE(stand.isReady);
  // The kind is read before the pickup, because the stand may offer another one when it is ready
  // again.
  const PowerUpType type = stand.GetPowerUpType();
  placeAt(me, {-6, 0, 6});
  runFrames(3);
  EXPECT_TRUE(me.IsPowerUpActive(type));
  EXPECT_FALSE(stand.isReady);
  EXPECT_EQ(me.activePowerUps.size(), 1u);
  EXPECT_GT(me.GetPowerUpTimeLeft(type), 0.95f);
  runSeconds(10.0f);
  // The time left is a share of the whole duration, not seconds: 10 of 20 seconds gives about 0.5.
  EXPECT_NEAR(me.GetPowerUpTimeLeft(type), 0.5f, 0.02f);
  EXPECT_EQ(me.activePowerUps.size(), 1u) << "a stand counting down gives nothing";
  runSeconds(10.5f);
  // Ready again after 20 s: taken at once, which restarts the running one of the same kind.
  EXPECT_FALSE(stand.isReady);
  // The stand is asked for its kind anew, since the power-up taken just now need not be the one
  // taken first.
  EXPECT_GT(me.GetPowerUpTimeLeft(stand.GetPowerUpType()), 0.9f);
}

TEST_F(CharacterEffects, ActivatingARunningPowerUpRestartsItAndDifferentKindsRunSideBySide) {
  Character& me = createPlayer();
  PowerUp& stand = *engine().find("PowerUp0")->getComponent<PowerUp>();
  stand.currentConfig = &stand.configs[2];  // Haste, 20 s
  me.activatePowerUp(stand);
  // Shortening the time to 3 tells a restart from the alternatives: restarting gives 20, adding
  // would give 23 and ignoring the second one would leave 3.
  me.activePowerUps[0].timeLeft = 3.0f;
  me.activatePowerUp(stand);
  ASSERT_EQ(me.activePowerUps.size(), 1u);
  EXPECT_FLOAT_EQ(me.activePowerUps[0].timeLeft, 20.0f);
  stand.currentConfig = &stand.configs[1];  // Regenerate
  me.activatePowerUp(stand);
  EXPECT_EQ(me.activePowerUps.size(), 2u);
  // A stand without a config gives nothing: the call must neither crash nor add an entry.
  stand.currentConfig = nullptr;
  me.activatePowerUp(stand);
  EXPECT_EQ(me.activePowerUps.size(), 2u);
  EXPECT_FLOAT_EQ(me.GetPowerUpTimeLeft(PowerUpType::QuadDamage), 0.0f);
}

TEST_F(CharacterEffects, HasteAddsOneAndAHalfToTheRunSpeedAndRegenerationHealsFiveEveryThirdOfASecond) {
  Character& me = createPlayer();
  me.activePowerUps.push_back({PowerUpType::Haste, 20.0f, 20.0f});
  me.activePowerUps.push_back({PowerUpType::Regenerate, 20.0f, 20.0f});
  setHealth(me, 50, me.perksProgress->maxHealth);
  placeAt(me, {-8, 0, -8});
  inputOf(me).Move = {0, 1};
  // The power-ups were put straight into the list, so the flags and the haste effect follow from
  // the update of the fighter and need frames to appear.
  runFrames(2);
  EXPECT_TRUE(me.isHastePowerUpActive);
  EXPECT_TRUE(me.isRegenPowerUpActive);
  EXPECT_TRUE(me.powerUpHasteEffect->activeSelf());
  EXPECT_NEAR(glm::length(me.velocity), me.moveSpeed + 1.5f, 1e-4f);
  // One second holds three heals a third of a second apart: 50 + 3 * 5 = 65.
  runUntilTime(engine().time() + 1.0);
  EXPECT_EQ(me.perksProgress->health, 65);
}

TEST_F(CharacterEffects, HealOverTimeHealsThePerkValueOnceASecondAndNeverAboveMaximumHealth) {
  Character& me = createPlayer();
  me.perksProgress->Upgrade(PerkType::HealOverTime);
  const int n = static_cast<int>(me.perksProgress->GetPerkValue(PerkType::HealOverTime));
  ASSERT_GT(n, 0);
  const int64_t max = me.perksProgress->maxHealth;
  // Two heals leave the health 1 short, so the third has to be cut to 1. With n = 5 and a maximum
  // of 100 it would go 89, 94, 99, 100.
  setHealth(me, max - 2 * n - 1, max);
  runSeconds(2.1f);
  EXPECT_EQ(me.perksProgress->health, max - 1);
  runSeconds(1.0f);
  EXPECT_EQ(me.perksProgress->health, max);
  me.addHealth(100);
  EXPECT_EQ(me.perksProgress->health, max);
}

TEST_F(CharacterEffects, WalkingIntoAHealthItemHealsAHundredAndRemovesItASecondAndAHalfLater) {
  Character& me = createPlayer();
  setHealth(me, 40, 300);
  placeAt(me, {-8, 0, -8});
  ASSERT_NE(GameCore::Match.Healths, nullptr);
  GameCore::Match.Healths->SpawnHealthItem({-8, 1, -6.5f}, 1);
  ASSERT_EQ(GameCore::Match.Healths->healthOnBoard.size(), 1u);
  // The board owns the item, so this plain pointer is good until the item is removed; it is not
  // used after the pickup.
  HealthItem* item = GameCore::Match.Healths->healthOnBoard[0].get();
  runFrames(20);  // the item's pop-out push settles
  // The start is measured from where the item came to rest, not from where it was spawned, so that
  // walking along +z leads straight into it.
  placeAt(me, item->transform().position() - glm::vec3(0, 0, 1.5f));
  inputOf(me).Move = {0, 1};
  ASSERT_TRUE(runUntil([&] { return item->taken; }, 2.0));
  inputOf(me).Move = {0, 0};
  EXPECT_EQ(me.perksProgress->health, 140);
  // 1.4 and then 0.2 seconds enclose the second and a half: the taken item is still on the board
  // after the first and gone after both.
  runSeconds(1.4f);
  EXPECT_EQ(GameCore::Match.Healths->healthOnBoard.size(), 1u);
  runSeconds(0.2f);
  EXPECT_TRUE(GameCore::Match.Healths->healthOnBoard.empty());
}

TEST_F(CharacterEffects, TheNextArenaTeleportIsTakenOnceAndHealsNothing) {
  engine::GameObject& marker = engine().createObject("NextArenaTeleport");
  // The marker is built by hand as a trigger on the Triggers layer, so that the fighter meets it
  // by standing in it and is not blocked.
  marker.setLayer(engine::Layers::NameToLayer("Triggers"));
  marker.transform().setPosition({-8, 0, -8});
  marker.addComponent<physics::SphereCollider>().setIsTrigger(true);
  marker.addComponent<NextArenaTeleport>();
  Character& me = createPlayer();
  // Half health leaves room for healing, so an unwanted island heal would change the 50.
  setHealth(me, 50, 100);
  placeAt(me, {-8, 0, -8});
  runFrames(2);
  EXPECT_TRUE(me.teleportTaken);
  EXPECT_EQ(me.perksProgress->health, 50);
  EXPECT_FALSE(me.islandBonusHealTaken);
}

TEST_F(CharacterEffects, DustPuffsComeOnlyInTheFirstThirdOfASecondOfARunAndAfterASharpTurn) {
  Character& me = createPlayer();
  placeAt(me, {-8, 0, -8});
  // The particle system counts all it has emitted, so the checks compare differences from the
  // count taken at rest.
  const auto puffs = [&] { return me.cloudParticles->emittedCount(); };
  runSeconds(0.5f);
  const int64_t still = puffs();
  runSeconds(0.5f);
  EXPECT_EQ(puffs(), still) << "standing still makes no dust";
  inputOf(me).Move = {0, 1};
  runSeconds(0.3f);
  EXPECT_EQ(puffs() - still, 4) << "0.07 s apart from the first step of the run";
  runSeconds(0.5f);
  EXPECT_EQ(puffs() - still, 4) << "then none while running straight";
  inputOf(me).Move = {1, 0};  // 90 degrees
  runSeconds(0.3f);
  // The turn starts a new burst of at least 3 puffs on top of the 4 from the start of the run.
  EXPECT_GE(puffs() - still, 7);
}

// Bottles in the grid of the bonus area (x 0 … 8, z 2 … 8).
class Bottles : public FightTest {
 protected:
  // Call this after the player is created and before placing it, as the test does, so that a
  // missing bottle can be put down to the walk.
  void fill() {
    GameCore::Match.Bonuses->OnJoinedRoomCustom();
    GameCore::Match.Bonuses->isEnabled = false;  // no refilling behind the test's back
  }
  bool has(int x, int z) const { return GameCore::Match.Bonuses->PointAt(x, z) != nullptr; }
};

TEST_F(Bottles, TheGridWalkCollectsTheBottleWithinOneUnitAndLeavesTheNeighbours) {
  Character& me = createPlayer();
  fill();
  // Bottles lie on even cells. From (2.9, 4.2) the walk starts at (2, 4) (0.94 away: taken) and
  // goes on through (3, 4), (2, 5), (3, 5) and the next ring; from (3.5, 4.2) it starts at (4, 4),
  // an odd 3 moving one further from zero.
  const struct {
    glm::vec3 at;
    std::pair<int, int> taken;
    std::vector<std::pair<int, int>> left;
  } cases[] = {
      {{2.9f, 0, 4.2f}, {2, 4}, {{4, 4}, {2, 6}, {4, 6}, {0, 4}}},
      {{5.5f, 0, 2.5f}, {6, 2}, {{4, 2}, {8, 2}, {6, 4}}},
  };
  // The number runs on over the rows because the statistics and the particle count are not reset:
  // 1 after the first row and 2 after the second.
  int taken = 0;
  for (const auto& c : cases) {
    // The bottles are checked before the fighter is placed; a cell that was empty from the start
    // would otherwise pass as collected.
    ASSERT_TRUE(has(c.taken.first, c.taken.second));
    for (auto [x, z] : c.left) ASSERT_TRUE(has(x, z)) << x << "," << z;
    // In the first row the bottle at (4, 4) is 1.12 away and stays. In the second, (6, 2) is 0.71
    // away and is taken, while (4, 2) and (6, 4) are 1.58 away.
    placeAt(me, c.at);
    runFrames(3);
    EXPECT_FALSE(has(c.taken.first, c.taken.second)) << c.at.x << "," << c.at.z;
    for (auto [x, z] : c.left) EXPECT_TRUE(has(x, z)) << x << "," << z;
    EXPECT_EQ(GameCore::StatsOf(me.viewID)->TakenBottles, ++taken);
    EXPECT_EQ(me.collectParticles->playCount(), taken);
  }
  EXPECT_EQ(me.perksProgress->gameExp, 0) << "no experience outside the Arena mode";
}

}  // namespace
}  // namespace volley::testing
