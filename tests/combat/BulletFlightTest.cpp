// Tests of thrown weapons in flight: sticking, bouncing, passing fighters, explosions, the gift
// shower, the reload a hit ends, and what the thrower's death does to its weapons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/geometric.hpp>

#include "combat/WeaponTestSupport.h"
#include "core/Utils.h"
#include "match/CharacterStats.h"

namespace volley::testing {
namespace {

using BulletFlight = WeaponFightTest;

// The north wall's inner face is at z = 10; a thrown weapon's volume is a circle of radius 0.3.
constexpr float NorthFace = 10.0f;

// A bot throws at 5 units per second (its minimum), 0.1 units per physics step, north from
// z = 9.55: its volume first touches the wall after 0.2 units, when it may not stick yet, and
// sticks at the next step (0.3 units) because it still touches.
TEST_F(BulletFlight, AWeaponTouchingAWallEarlySticksAtTheFirstStepPastAQuarterUnit) {
  setPerkValues(PerkType::BulletSpeed, {0.1f});
  Character& bot = createBot();
  standAt(bot, {0, 0, 9.55f}, {0, 0, 1});
  inputOf(bot).Fire = true;
  runFrames(1);
  inputOf(bot).Fire = false;
  Bullet* b = nullptr;
  ASSERT_TRUE(runUntil(
      [&] {
        const auto out = bulletsOf(bot);
        b = out.empty() ? nullptr : out[0];
        return b != nullptr;
      },
      0.5));
  std::vector<std::pair<float, bool>> steps;  // flight and stuck after each step
  for (int i = 0; i < 5; ++i) {
    steps.emplace_back(b->flown(), b->IsStoped());
    runFrames(1);
  }
  ASSERT_NEAR(steps[0].first, 0.1f, 0.01f);
  EXPECT_FALSE(steps[0].second);
  EXPECT_NEAR(steps[1].first, 0.2f, 0.01f);
  EXPECT_FALSE(steps[1].second) << "touching after 0.2 units is too early to stick";
  EXPECT_NEAR(steps[2].first, 0.3f, 0.01f);
  EXPECT_TRUE(steps[2].second) << "still touching after 0.3 units: stuck";
  EXPECT_TRUE(steps[4].second);
  EXPECT_NEAR(b->t->position().z, 9.85f, 0.01f) << "a stuck weapon lies still";
  EXPECT_NEAR(b->returnTimer, Bullet::LieTime - 4 * FightFrame, 1e-4f) << "counted down since the stick";
}

// At the fastest throw (speed perk 1.45: 11.4 units per second, 0.23 per step) a weapon moves
// less per step than its own width, so it cannot jump over a wall's face, from any distance.
TEST_F(BulletFlight, AFastWeaponNeverPassesAWall) {
  setPerkValues(PerkType::BulletSpeed, {1.45f});
  Character& me = createPlayer();
  for (float gap = 0.45f; gap < 3.0f; gap += 0.13f) {
    standAt(me, {0, 0, NorthFace - 0.3f - gap}, {0, 0, 1});
    me.weapon->ResetShotDelay();
    throwOnce(me);
    Bullet* b = bulletsOf(me).at(0);
    ASSERT_TRUE(runUntil([b] { return b->IsStoped(); }, 1.0)) << "gap " << gap;
    EXPECT_LT(b->t->position().z, NorthFace + 0.3f) << "gap " << gap;
    b->DestroyBullet();
  }
}

TEST_F(BulletFlight, WithReboundAWeaponComesBackOffAWallAtTheSameSpeed) {
  Character& me = createPlayer();
  upgrade(me, PerkType::BulletObstaclesRebound);
  standAt(me, {6, 0, 0}, {1, 0, 0});  // the east wall faces -x at x = 10
  throwOnce(me);
  Bullet* b = bulletsOf(me).at(0);
  const float speed = speedOf(*b);
  ASSERT_GT(b->rb->velocity().x, 0.0f);
  ASSERT_TRUE(runUntil([b] { return b->rb->velocity().x < 0.0f; }, 1.0)) << "no bounce";
  EXPECT_GT(glm::dot(flatDirection(b->rb->velocity()), glm::vec3(-1, 0, 0)), 0.9999f);
  EXPECT_NEAR(speedOf(*b), speed, 1e-3f);
  EXPECT_GT(glm::dot(b->t->forward(), glm::vec3(-1, 0, 0)), 0.9999f) << "the weapon turns with its flight";
  EXPECT_FALSE(b->IsStoped());
  runFrames(20);
  EXPECT_LT(b->t->position().x, 9.0f) << "it flies back over the arena";
}

TEST_F(BulletFlight, PenetrationPassesThroughObstacles) {
  Character& me = createPlayer();
  upgrade(me, PerkType::BulletObstaclesPenetration);
  standAt(me, {3, 0, 0}, {0, 0, 1});  // the crate at (3, 3) is in the way
  throwOnce(me);
  Bullet* b = bulletsOf(me).at(0);
  ASSERT_TRUE(runUntil([b] { return b->t->position().z > 5.0f || b->IsStoped(); }, 1.0));
  EXPECT_FALSE(b->IsStoped());
}

// The reflection on the ground plane, and the degenerate normals a tilted or broken surface
// would give once flattened: those send the weapon back the way it came.
TEST(BulletReflect, ReflectionOnTheGroundPlaneNeverLosesItsDirection) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float s = std::sqrt(0.5f);
  const struct {
    glm::vec3 forward, normal, expected;
  } cases[] = {
      {{1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}},      {{s, 0, s}, {-1, 0, 0}, {-s, 0, s}},
      {{0, 0, 1}, {0, 0.3f, -1}, {0, 0, -1}},    // the height of the normal is dropped
      {{1, 0, 0}, {s, s, 0}, {-1, 0, 0}},        // flattened to half length: nothing left
      {{1, 0, 0}, {0.7f, 0.7f, 0}, {-1, 0, 0}},  // almost nothing left (2 % of the length)
      {{0, 0, 1}, {nan, 0, nan}, {0, 0, -1}},   {{0, 0, 1}, {0, 0, 0}, {0, 0, 1}},  // no surface: straight on
  };
  for (const auto& c : cases) {
    const glm::vec3 d = Bullet::ReflectFlat(c.forward, c.normal);
    EXPECT_TRUE(std::isfinite(d.x) && std::isfinite(d.z));
    EXPECT_NEAR(glm::length(d), 1.0f, 1e-4f);
    EXPECT_GT(glm::dot(d, c.expected), 0.9999f) << c.normal.x << " " << c.normal.y << " " << c.normal.z;
  }
}

// The player throws east at two bots in a row; the hits its statistics count, what the nearer
// bot lost and whether the farther one was hit.
struct RowResult {
  int hits = 0;
  int64_t lostNear = 0;
  bool farHit = false;
};

class BulletRow : public BulletFlight {
 protected:
  RowResult throwThroughARow(bool penetration) {
    Character& me = createPlayer();
    if (penetration) upgrade(me, PerkType::BulletPlayersPenetration);
    Character& near = createBot();
    Character& far = createBot();
    standAt(me, {-8, 0, -8}, {1, 0, 0});
    placeAt(near, {-5, 0, -8});
    placeAt(far, {-2, 0, -8});
    setHealth(near, 10000, 10000);
    setHealth(far, 10000, 10000);
    throwOnce(me);
    runSeconds(1.0f);
    RowResult r;
    if (const CharacterStats* stats = GameCore::StatsOf(me.viewID)) r.hits = stats->Hits;
    r.lostNear = 10000 - near.perksProgress->health;
    r.farHit = far.perksProgress->health < 10000;
    return r;
  }
};

TEST_F(BulletRow, WithPlayersPenetrationAWeaponHitsEveryFighterOnItsWayOnce) {
  const RowResult r = throwThroughARow(true);
  EXPECT_EQ(r.hits, 2);
  EXPECT_TRUE(r.lostNear == 100 || r.lostNear == 150) << "one hit, maybe critical: " << r.lostNear;
  EXPECT_TRUE(r.farHit);
}

TEST_F(BulletRow, WithoutPenetrationAWeaponStopsAtTheFirstFighter) {
  const RowResult r = throwThroughARow(false);
  EXPECT_EQ(r.hits, 1);
  EXPECT_TRUE(r.lostNear == 100 || r.lostNear == 150) << r.lostNear;
  EXPECT_FALSE(r.farHit);
}

TEST_F(BulletFlight, AHitMakesTheThrowersNextThrowReady) {
  Character& me = createPlayer();
  Character& bot = createBot();
  standAt(me, {-8, 0, -8}, {1, 0, 0});
  placeAt(bot, {-6, 0, -8});
  throwOnce(me);
  ASSERT_GT(me.weapon->chosenSlot().shotDelayCounter, 0.5f);
  ASSERT_TRUE(runUntil([&] { return bot.perksProgress->health < bot.perksProgress->maxHealth; }, 1.0));
  EXPECT_LE(me.weapon->chosenSlot().shotDelayCounter, 0.0f);
  EXPECT_TRUE(bulletsOf(me).empty()) << "without penetration the weapon goes back at the hit";
}

// The explosion hurts everyone within 1.5 units, the thrower too, as the thrower's own hit: the
// thrower's statistics count no damage to itself and nobody is credited with its death.
TEST_F(BulletFlight, AnExplosionHurtsTheThrowerTooWithoutCreditingItsOwnDeath) {
  Character& me = createPlayer();
  Character& bot = createBot();
  upgrade(me, PerkType::Explosion);  // factor 1 × 0.5
  standAt(me, {-8, 0, -8}, {1, 0, 0});
  placeAt(bot, {-7, 0, -8});
  setHealth(bot, 10000, 10000);
  setHealth(me, 50, 1000);
  const float blast = me.perksProgress->GetPerkValueFactor(PerkType::Explosion) * me.weapon->getFinalDamage();
  ASSERT_FLOAT_EQ(blast, 50.0f);
  throwOnce(me);
  ASSERT_TRUE(runUntil([&] { return bot.perksProgress->health < 10000; }, 1.0));
  const int64_t lost = 10000 - bot.perksProgress->health;
  EXPECT_TRUE(lost == 150 || lost == 200) << "the hit and the blast: " << lost;
  EXPECT_TRUE(me.isDead()) << "the thrower stood within the blast";
  runSeconds(0.2f);
  EXPECT_EQ(me.Kills, 0);
  EXPECT_EQ(me.Deaths, 0) << "no kill credit for a death by one's own blast";
  EXPECT_EQ(GameCore::StatsOf(me.viewID)->Damage, lost) << "only the bot's damage counts";
}

TEST_F(BulletFlight, TheGiftShowerSparesItsVictimAndEveryHitSendsFourMore) {
  Character& me = createPlayer();
  upgrade(me, PerkType::GiftForEveryone);
  Character& a = createBot();
  Character& b = createBot();
  standAt(me, {-8, 0, -8}, {1, 0, 0});
  placeAt(a, {-5, 0, -8});
  placeAt(b, {-5, 0, -4});  // north of A: A's +z weapon reaches it
  setHealth(a, 100000, 100000);
  setHealth(b, 100000, 100000);
  int hitsOnA = 0, hitsOnB = 0;
  int keyA = 0, keyB = 0;
  a.onChangeHealth.add(&keyA, [&](int64_t, int64_t) { ++hitsOnA; });
  b.onChangeHealth.add(&keyB, [&](int64_t, int64_t) { ++hitsOnB; });
  throwOnce(me);
  ASSERT_TRUE(runUntil([&] { return hitsOnA > 0; }, 1.0));
  std::vector<Bullet*> shower = bulletsOf(me);
  ASSERT_EQ(shower.size(), 4u) << "four from A";
  std::vector<glm::vec3> directions;
  for (Bullet* w : shower) {
    EXPECT_LT(Utils::GetPlanarDistance(w->t->position(), a.position()), 0.3f);
    EXPECT_EQ(w->dontTouchThisCharacter.get(), &a);
    EXPECT_FLOAT_EQ(w->damageFactor, 1.0f);
    directions.push_back(flatDirection(w->rb->velocity()));
  }
  for (const glm::vec3& d : {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)})
    EXPECT_EQ(std::count_if(directions.begin(), directions.end(),
                            [&d](const glm::vec3& x) { return glm::dot(x, d) > 0.9999f; }),
              1);
  runFrames(3);
  EXPECT_EQ(hitsOnA, 1) << "none of A's shower hits A";

  ASSERT_TRUE(runUntil([&] { return hitsOnB > 0; }, 1.0));
  EXPECT_EQ(hitsOnA, 1);
  int fromB = 0;
  for (Bullet* w : bulletsOf(me))
    if (w->dontTouchThisCharacter.get() == &b) {
      ++fromB;
      EXPECT_LT(Utils::GetPlanarDistance(w->t->position(), b.position()), 0.3f);
    }
  EXPECT_EQ(fromB, 4) << "a hit on B sends four more";
  a.onChangeHealth.remove(&keyA);
  b.onChangeHealth.remove(&keyB);
}

// A weapon stuck in the west wall and one in flight; the thrower (a bot) dies.
TEST_F(BulletFlight, TheThrowersDeathReturnsFlyingWeaponsAndLeavesStuckOnesTheirFourSeconds) {
  Character& me = createPlayer();
  placeAt(me, {0, 0, 0});
  Character& bot = createBot();
  standAt(bot, {-8.5f, 0, 0}, {-1, 0, 0});
  throwOnce(bot);
  Bullet* stuck = bulletsOf(bot).at(0);
  ASSERT_TRUE(runUntil([stuck] { return stuck->IsStoped(); }, 1.0));
  const double stuckAt = engine().time();
  face(bot, {1, 0, 0});
  bot.weapon->ResetShotDelay();
  throwOnce(bot);
  std::vector<Bullet*> out = bulletsOf(bot);
  ASSERT_EQ(out.size(), 2u);
  Bullet* flying = out[0] == stuck ? out[1] : out[0];
  ASSERT_FALSE(flying->IsStoped());

  kill(me, bot);
  ASSERT_TRUE(bot.isDead());
  EXPECT_FALSE(flying->gameObject().activeInHierarchy()) << "flying weapons go back at once";
  EXPECT_TRUE(stuck->gameObject().activeInHierarchy());
  ASSERT_TRUE(runUntil([stuck] { return !stuck->gameObject().activeInHierarchy(); }, 5.0));
  EXPECT_NEAR(engine().time() - stuckAt, Bullet::LieTime, 0.05);
}

TEST_F(BulletFlight, OutsideAMatchAWeaponGoesBackToItsPool) {
  Character& me = createPlayer();
  standAt(me, {0, 0, -8}, {0, 0, 1});
  throwOnce(me);
  Bullet* b = bulletsOf(me).at(0);
  GameCore::IsHere = false;
  runFrames(1);
  GameCore::IsHere = true;
  EXPECT_FALSE(b->gameObject().activeInHierarchy());
  EXPECT_TRUE(me.skin->spawnedBullets.empty()) << "the thrower's skin forgets it";
}

}  // namespace
}  // namespace volley::testing
