// Tests of the weapon handler and the volley: reload and fire, the volley's shape by perks, the
// damage of a hit, the throw speed and distance.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "combat/WeaponTestSupport.h"
#include "match/CharacterStats.h"

namespace volley::testing {
namespace {

using WeaponThrow = WeaponFightTest;

// The player at (0, 0, -8) looking along +z throws; each thrown weapon is described by its start
// across the thrower (along its right, +x), its direction and its damage factor.
struct Shot {
  float across;
  glm::vec3 direction;
  float factor;
};

// Compares the volley with the expected shots in any order. Each shot can be matched once and the
// counts are equal, so when every weapon finds a match no shot is left over.
void expectVolley(const std::vector<Bullet*>& bullets, const std::vector<Shot>& expected, const glm::vec3& from,
                  int level) {
  ASSERT_EQ(bullets.size(), expected.size()) << "ExtraBullet level " << level;
  std::vector<bool> matched(expected.size(), false);
  for (const Bullet* b : bullets) {
    const glm::vec3 dir = glm::normalize(b->rb->velocity());
    const glm::vec3 q = b->t->position() - from;
    bool found = false;
    for (size_t i = 0; i < expected.size() && !found; ++i) {
      if (matched[i]) continue;
      const Shot& s = expected[i];
      // On the line that starts `across` to the right of the thrower and runs along the direction.
      const glm::vec3 d = glm::normalize(s.direction);
      // Taking away the sideways start and then the part along d leaves the distance from the
      // line, height included. With across 0.35, d = +z and q = (0.35, 0, 1.2), rest is (0, 0,
      // 1.2) and offLine is 0, however far the weapon has flown.
      const glm::vec3 rest = q - glm::vec3(s.across, 0, 0);
      const float offLine = glm::length(rest - glm::dot(rest, d) * d);
      // A dot product above 0.9999 allows less than one degree between the two directions.
      if (glm::dot(dir, d) > 0.9999f && offLine < 0.02f && std::fabs(b->damageFactor - s.factor) < 1e-5f)
        matched[i] = found = true;
    }
    EXPECT_TRUE(found) << "level " << level << ": unexpected weapon along (" << dir.x << ", " << dir.z << ") at ("
                       << q.x << ", " << q.z << ") with factor " << b->damageFactor;
  }
}

TEST_F(WeaponThrow, ExtraBulletLevelsShapeTheVolleyAndItsDamageFactor) {
  const glm::vec3 f(0, 0, 1), r(1, 0, 0);
  // The outer weapons lean 0.2 sideways for each 1 forward, about 11 degrees.
  const glm::vec3 outerRight = glm::normalize(f + 0.2f * r), outerLeft = glm::normalize(f - 0.2f * r);
  // The index is the perk level. Level 4 throws the same four weapons as level 3 and raises only
  // the factor, from 3 to 4.
  const std::vector<std::vector<Shot>> volleys = {
      {{0.0f, f, 1.0f}},
      {{0.35f, f, 1.0f}, {-0.35f, f, 1.0f}},
      {{0.0f, f, 2.0f}, {0.4f, outerRight, 2.0f}, {-0.4f, outerLeft, 2.0f}},
      {{0.17f, f, 3.0f}, {-0.17f, f, 3.0f}, {0.4f, outerRight, 3.0f}, {-0.4f, outerLeft, 3.0f}},
      {{0.17f, f, 4.0f}, {-0.17f, f, 4.0f}, {0.4f, outerRight, 4.0f}, {-0.4f, outerLeft, 4.0f}},
  };
  Character& me = createPlayer();
  const glm::vec3 from(0, 0, -8);
  for (int level = 0; level < static_cast<int>(volleys.size()); ++level) {
    standAt(me, from, f);
    // throwOnce holds Fire for a single frame, so a reload left from the previous level could
    // swallow the throw.
    me.weapon->ResetShotDelay();
    throwOnce(me);
    expectVolley(bulletsOf(me), volleys[static_cast<size_t>(level)], from, level);
    // Clears the volley so that the next level counts only its own weapons. bulletsOf returns a
    // separate vector, so the loop does not depend on the skin's list staying unchanged.
    for (Bullet* b : bulletsOf(me)) b->DestroyBullet();
    upgrade(me, PerkType::ExtraBullet);
  }
}

TEST_F(WeaponThrow, SideAndBackPerksAddWeaponsWithTheirOwnFactors) {
  Character& me = createPlayer();
  upgrade(me, PerkType::FiremodeSides);    // values 0, 0.6, …
  upgrade(me, PerkType::FiremodeBack, 2);  // values 0, 0.6, 0.8, …
  const glm::vec3 from(0, 0, -2);
  standAt(me, from, {0, 0, 1});
  throwOnce(me);
  // All four weapons start on the thrower's centre, so across is 0. The final 0 is only the level
  // printed in failure messages.
  expectVolley(bulletsOf(me),
               {{0.0f, {0, 0, 1}, 1.0f}, {0.0f, {1, 0, 0}, 0.6f}, {0.0f, {-1, 0, 0}, 0.6f}, {0.0f, {0, 0, -1}, 0.8f}},
               from, 0);
}

TEST_F(WeaponThrow, ThrowsFollowTheReloadAndHasteHalvesIt) {
  setPerkValues(PerkType::ReloadSpeed, {1.0f, 0.8f});
  Character& me = createPlayer();
  upgrade(me, PerkType::ReloadSpeed);
  me.charConfigs.shotsPerSecond = 2.0f;
  // The slot is set up again after shotsPerSecond changes. Two shots per second give 0.5 s, and
  // the level 1 perk value 0.8 makes that 0.4 s.
  me.weapon->SetWeapon(me.weapon->chosenSlot().weaponId());
  ASSERT_FLOAT_EQ(me.weapon->chosenSlot().GetShotDelayWithPerk(*me.perksProgress), 0.4f);
  std::vector<double> throws;
  int key = 0;
  // The handler writes to a local vector and is registered under the address of key, so it has to
  // be removed before the test returns.
  me.weapon->onSlotsUpdated.add(&key, [&](WeaponInSlot&) { throws.push_back(engine().time()); });
  const auto intervals = [&](float seconds) {
    // Old times are dropped, or the pause between two runs would count as a gap.
    throws.clear();
    inputOf(me).Fire = true;
    runSeconds(seconds);
    inputOf(me).Fire = false;
    std::vector<double> gaps;
    for (size_t i = 1; i < throws.size(); ++i) gaps.push_back(throws[i] - throws[i - 1]);
    return gaps;
  };
  const std::vector<double> plain = intervals(2.0f);
  ASSERT_GE(plain.size(), 3u);
  for (double gap : plain) EXPECT_NEAR(gap, 0.4, 0.021);

  // The pause outlasts the 0.4 s reload, so the hasted run does not begin inside a plain one.
  runSeconds(0.5f);
  me.activePowerUps.push_back({PowerUpType::Haste, 100.0f, 100.0f});
  // The power-up is put straight into the list; the active flag is checked after a frame has run.
  runFrames(1);
  ASSERT_TRUE(me.isHastePowerUpActive);
  const std::vector<double> hasted = intervals(1.0f);
  ASSERT_GE(hasted.size(), 3u);
  for (double gap : hasted) EXPECT_NEAR(gap, 0.2, 0.021);
  me.weapon->onSlotsUpdated.remove(&key);
}

TEST_F(WeaponThrow, AFighterWithoutAWeaponOrDeadBeforeTheLaunchThrowsNothing) {
  Character& bot = createBot();
  standAt(bot, {0, 0, -8}, {0, 0, 1});
  inputOf(bot).Fire = true;
  runFrames(2);  // the throw animation is asked for; the volley is 0.075 s away
  inputOf(bot).Fire = false;
  // Makes sure the death falls between the request and the launch; without a pending request the
  // empty result would prove nothing.
  ASSERT_TRUE(bot.skin->spawnBulletRequest);
  // Damage equal to the remaining health kills with one hit.
  bot.ApplyDamage(Hit{.damage = bot.perksProgress->health, .source = Character::DamageSource::Trap}, nullptr);
  runSeconds(0.3f);
  EXPECT_TRUE(bulletsOf(bot).empty());

  Character& me = createPlayer();
  // Weapon id 0 leaves the slot without data, which is the unarmed case.
  me.weapon->SetWeapon(0);
  EXPECT_EQ(me.weapon->chosenSlot().data, nullptr);
  inputOf(me).Fire = true;
  runSeconds(0.3f);
  EXPECT_TRUE(bulletsOf(me).empty());
}

// d = final damage × (4 with quad) × the throw's factor, × 1.5 on a critical roll.
TEST_F(WeaponThrow, TheDamageOfAHitCountsPerksQuadDamageAndCriticalRolls) {
  setPerkValues(PerkType::Damage, {1.0f, 1.2f});
  Character& me = createPlayer();
  Character& bot = createBot();
  upgrade(me, PerkType::Damage);
  me.weapon->charWeapon.damage = 100.0f;
  ASSERT_FLOAT_EQ(me.weapon->getFinalDamage(), 120.0f);
  const struct {
    bool quad, crit;
    float factor;
    int64_t damage;
  } cases[] = {
      {false, false, 1.0f, 120}, {true, false, 1.0f, 480},  {true, true, 1.0f, 720},
      {false, true, 1.0f, 180},  {false, false, 2.0f, 240}, {false, false, 0.6f, 72},
  };
  for (const auto& c : cases) {
    me.isQuadDamagePowerUpActive = c.quad;
    setHealth(bot, 100000, 100000);
    // Must stay directly before the hit: it seeds the generator so that the next draw falls below
    // 0.1 for a critical hit or at least 0.1 otherwise, and another draw in between would use that
    // value up.
    nextRollFrom(0.1f, c.crit);
    me.weapon->CallHitNet(bot, c.factor);
    EXPECT_EQ(100000 - bot.perksProgress->health, c.damage)
        << "quad " << c.quad << " crit " << c.crit << " factor " << c.factor;
  }
}

TEST_F(WeaponThrow, CriticalHitsComeAtTenPercentPlusFivePerCritLevel) {
  Character& me = createPlayer();
  Character& bot = createBot();
  me.weapon->charWeapon.damage = 100.0f;
  // A fixed seed makes the measured shares the same on each run.
  engine::Random::InitState(99);
  for (const auto& [level, share] : {std::pair{0, 0.10}, std::pair{4, 0.30}}) {
    while (me.perksProgress->GetPerkLevel(PerkType::CritChance) < level) upgrade(me, PerkType::CritChance);
    int critical = 0;
    const int hits = 4000;
    for (int i = 0; i < hits; ++i) {
      // Health is refilled before each hit, so the loss read below belongs to that hit alone and
      // the bot survives all 4000.
      setHealth(bot, 100000, 100000);
      me.weapon->CallHitNet(bot, 1.0f);
      // A plain hit takes 100 and a critical one 150, so a loss above 100 marks a critical hit.
      if (100000 - bot.perksProgress->health > 100) ++critical;
    }
    // With 4000 hits the standard deviation is about 0.005 at 10% and 0.007 at 30%, so 0.025
    // leaves over three deviations.
    EXPECT_NEAR(static_cast<double>(critical) / hits, share, 0.025) << "CritChance level " << level;
  }
}

// The player's throw is 1.4 × the fighter's weapon speed (1.4 × run speed 4 = 5.6) × the speed
// perk; a bot's lacks the 1.4; neither goes below its minimum (7 and 5).
TEST_F(WeaponThrow, ThrowSpeedsComeFromTheRunSpeedWithAMinimum) {
  Character& me = createPlayer();
  Character& bot = createBot();
  const struct {
    Character* thrower;
    float perkValue;
    float speed;
  } cases[] = {{&me, 1.0f, 7.84f}, {&bot, 1.0f, 5.6f}, {&me, 0.5f, 7.0f}, {&bot, 0.5f, 5.0f}};
  for (const auto& c : cases) {
    // One value is enough because the perk is still at level 0. At 0.5 the player's 7.84 would
    // fall to 3.92 and the bot's 5.6 to 2.8, so the minimums 7 and 5 apply.
    setPerkValues(PerkType::BulletSpeed, {c.perkValue});
    Character& t = *c.thrower;
    t.charConfigs.moveSpeed = 4.0f;
    t.moveSpeed = 4.0f;
    // Player and bot throw along +x from lanes 2 apart.
    standAt(t, {-8, 0, &t == &me ? -8.5f : -6.5f}, {1, 0, 0});
    t.weapon->ResetShotDelay();
    throwOnce(t);
    std::vector<Bullet*> out = bulletsOf(t);
    ASSERT_EQ(out.size(), 1u);
    // Measured from a point already in flight, so the delay before the launch does not lower the
    // speed.
    const glm::vec3 start = out[0]->t->position();
    runFrames(10);
    const float travelled = glm::length(out[0]->t->position() - start);
    EXPECT_NEAR(travelled / (10 * FightFrame), c.speed, 0.02f)
        << (t.isBot() ? "bot" : "player") << " perk " << c.perkValue;
    out[0]->DestroyBullet();
  }
}

TEST_F(WeaponThrow, TheThrowDistancePerkStretchesTheFlight) {
  setPerkValues(PerkType::ThrowDistance, {1.2f});
  Character& me = createPlayer();
  standAt(me, {-9, 0, -8.5f}, {1, 0, 0});
  throwOnce(me);
  std::vector<Bullet*> out = bulletsOf(me);
  ASSERT_EQ(out.size(), 1u);
  Bullet& b = *out[0];
  EXPECT_FLOAT_EQ(b.maxDistance, 12.0f);
  const glm::vec3 from(-9, 0, -8.5f);
  float last = 0.0f;
  ASSERT_TRUE(runUntil(
      [&] {
        // The activity check comes first, so last keeps the final distance seen in flight and not
        // a position read after the weapon has gone.
        if (!b.gameObject().activeInHierarchy()) return true;
        last = glm::length(b.t->position() - from);
        return false;
      },
      3.0));
  // The bounds show that the weapon flies nearly the full 12 and does not overshoot it.
  EXPECT_GT(last, 11.8f);
  EXPECT_LE(last, 12.0f + 0.01f);
}

}  // namespace
}  // namespace volley::testing
