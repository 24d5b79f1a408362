// The per-frame fighting of the universal bot logic: targets, throwing, flight, the ring,
// wandering and bumps, on the small test arena.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "../combat/FightTestSupport.h"
#include "ai/FightDecisions.h"
#include "combat/CharWeapon.h"
#include "match/WayPoints.h"
#include "platform/physics/Collision.h"

namespace volley::testing {
namespace {

// Drives FightDecisions directly, one step at a time, and reads its choices back from the
// fighter's input. decide() has to come first in a test: it binds a fresh state to one fighter and
// remembers that fighter for update(), which hands over its Move and Fire to be written. Tests
// then set timers, positions or weapon state by hand and look at target() or the input. Calling
// decide() again drops everything learned so far, which lets one test run several cases on the
// same bot.
class BotLogicUniversalFight : public FightTest {
 protected:
  // Decisions bound to `bot` with every setting explicit; the first target check is due. The
  // weapon's range is cut to 6 so that sight rays in this small arena end before the walls.
  FightDecisions& decide(Character& bot, FightSettings settings = {}) {
    bot.weapon->chosenSlot().distance = 6.0f;
    // Starting from a new object clears the target, path and timers of an earlier case. Settings
    // and the check timer are written last, so nothing done by Attach() or OnSpawned() can replace
    // them.
    decisions_ = FightDecisions{};
    decisions_.Attach(bot, engine::Random::generator());
    decisions_.OnSpawned();
    decisions_.settings = settings;
    decisions_.updateTargetTimer = FightDecisions::TargetCheckPeriod;
    owner_ = &bot;
    return decisions_;
  }
  void update(float dt = FightFrame) {
    decisions_.Update(dt, FightOutput{inputOf(*owner_).Move, inputOf(*owner_).Fire});
  }
  Character* target() const { return decisions_.targetPlayer.get(); }

  FightDecisions decisions_;
  Character* owner_ = nullptr;
};

TEST_F(BotLogicUniversalFight, TakesTheFirstFighterInReachInListOrderNotTheNearest) {
  Character& me = createPlayer();
  Character& self = createBot();
  Character& earlier = createBot();
  Character& nearer = createBot();
  // The player stands about 11.3 units from self, out of the reach of 6, while the bots at 4 and
  // 1.5 are both within it. The nearer bot also stands on the line to the earlier one, so a
  // fighter in between does not block the sight.
  placeAt(me, {8, 0, -8});
  placeAt(self, {0, 0, 0});
  placeAt(earlier, {4, 0, 0});
  placeAt(nearer, {1.5f, 0, 0});
  FightSettings s;
  s.maxChaseDistance = 6.0f;
  decide(self, s).CheckTarget(0.0f);
  EXPECT_EQ(target(), &earlier);
}

TEST_F(BotLogicUniversalFight, TheLocalPlayerIsTargetedOnlyWhenAllowed) {
  Character& me = createPlayer();
  Character& self = createBot();
  Character& other = createBot();
  placeAt(self, {0, 0, 0});
  placeAt(me, {2, 0, 0});
  placeAt(other, {0, 0, -1.5f});
  // The other bot is at 1.5 and the player at 2 in all three cases, so distance cannot explain why
  // the second case picks the player. Only the two flags change.
  FightSettings shy;
  shy.attackPlayer = false;
  shy.prioritizeLocalPlayer = true;  // needs attackPlayer to matter
  decide(self, shy).CheckTarget(0.0f);
  EXPECT_EQ(target(), &other) << "a skill −1 bot fights other bots only";

  FightSettings eager;
  eager.prioritizeLocalPlayer = true;
  decide(self, eager).CheckTarget(0.0f);
  EXPECT_EQ(target(), &me) << "the search starts at the local player";

  // The player is still allowed as a target here, but the search reaches the other bot first.
  decide(self, FightSettings{}).CheckTarget(0.0f);
  EXPECT_EQ(target(), &other) << "the search starts just after the local player";
}

TEST_F(BotLogicUniversalFight, NoTargetWhileTheSecondLifePopupIsOpen) {
  Character& me = createPlayer();
  Character& self = createBot();
  placeAt(self, {0, 0, 0});
  placeAt(me, {2, 0, 0});
  decide(self).CheckTarget(0.0f);
  ASSERT_EQ(target(), &me);
  // The target already held must go on the first update, not merely fail to be replaced. The flag
  // is static and would leak into later tests, so it is cleared at the end; EXPECT in the loop,
  // unlike ASSERT, lets that line run after a failure.
  Character::meWaitingForAdsLife = true;
  for (int i = 0; i < 50; ++i) {
    update();
    EXPECT_EQ(target(), nullptr);
  }
  Character::meWaitingForAdsLife = false;
}

TEST_F(BotLogicUniversalFight, AWallInTheWayHidesAFighter) {
  createPlayer();
  Character& self = createBot();
  Character& hidden = createBot();
  // The corner is about 17.8 units from self, which leaves the hidden bot as the only fighter
  // nearby.
  placeAt(*GameCore::Match.Me, {8, 0, 8});
  placeAt(self, {-3, 0, -6});
  placeAt(hidden, {-3, 0, -1});  // the crate at (-3, 0, -3) stands between
  decide(self).CheckTarget(0.0f);
  EXPECT_EQ(target(), nullptr);
  placeAt(hidden, {-1, 0, -6});
  // The first check used up the due timer, so a whole period is passed to make the next check
  // happen at once.
  decisions_.CheckTarget(FightDecisions::TargetCheckPeriod);
  EXPECT_EQ(target(), &hidden);
}

TEST_F(BotLogicUniversalFight, ThrowsOnlyAtTargetsInsideTheThrowRange) {
  Character& me = createPlayer();
  Character& self = createBot();
  placeAt(self, {0, 0, 0});
  self.weapon->chosenSlot().distance = 6.0f;
  FightSettings s;
  s.aimAngle = 180.0f;  // aiming is not what this test is about
  struct Case {
    float distance;
    bool fires;
  };
  // The range test is strict: a target exactly on the edge is not thrown at, one 0.05 closer is.
  const float edge = FightDecisions::ThrowRangeFactor * 6.0f;
  for (const Case c : {Case{edge, false}, Case{edge - 0.05f, true}, Case{2.0f, true}}) {
    placeAt(me, {0, 0, c.distance});
    decide(self, s);
    // Both timers are put in the state that permits a throw: long enough since the last one, and
    // the weapon back in hand. Distance is then the only thing that differs between the cases.
    decisions_.timerAfterShoot = 5.0f;
    self.weapon->chosenSlot().shotDelayCounter = 0.0f;
    update();
    // The target is held even at the edge distance, so a missing throw there is due to the range
    // and not to having nobody to aim at.
    ASSERT_EQ(target(), &me);
    EXPECT_EQ(inputOf(self).Fire, c.fires) << "target at " << c.distance;
  }
}

TEST_F(BotLogicUniversalFight, FleesWhileTheWeaponIsAwayAndChasesOnceItIsBack) {
  Character& me = createPlayer();
  Character& self = createBot();
  placeAt(self, {0, 0, 0});
  placeAt(me, {0, 0, 3});
  FightSettings s;
  s.aimAngle = 0.0f;  // never throws, so the timers stay the test's
  decide(self, s);
  decisions_.timerAfterShoot = 5.0f;
  // A large delay keeps the weapon away through all the flight steps below, until the test sets it
  // to 0.
  self.weapon->chosenSlot().shotDelayCounter = 100.0f;
  update();
  ASSERT_EQ(target(), &me);
  // The target is at +z, and Move.y follows world z, so fleeing gives a negative y.
  const glm::vec2 flight = inputOf(self).Move;
  EXPECT_LT(flight.y, -0.5f) << "runs away from the target";
  ASSERT_GE(decisions_.updateRunFromTargetTimer, 0.45f);

  // The target changes side while at least 0.45 s of the flight remain. The 0.4 s step stays
  // within that, so Move must be unchanged; the next 0.9 s run the timer out, and the new
  // direction points away from +x.
  placeAt(me, {3, 0, 0});
  update(0.4f);
  EXPECT_EQ(inputOf(self).Move, flight) << "the flight keeps its direction for at least 0.5 s";
  update(0.9f);
  EXPECT_LT(inputOf(self).Move.x, -0.5f) << "re-aimed away from the target's new side";

  self.weapon->chosenSlot().shotDelayCounter = 0.0f;
  update();
  EXPECT_GT(inputOf(self).Move.x, 0.9f) << "chases again";
}

TEST_F(BotLogicUniversalFight, RunsBackInsideTheRingBeyondItsSafeShare) {
  Character& me = createPlayer();
  Character& self = createBot();
  placeAt(me, {-8, 0, 8});
  GameCore::TargetGameMode = GameMode::BattleRoyale;
  installMode(GameMode::BattleRoyale).ring = RingArea{{0, 0, 0}, 9.0f};
  struct Case {
    float share;
    float runningInsideTime;
    bool runsInside;
  };
  // With a radius of 9 the shares put the bot at x = 8.1, 7.2 and 7.2. The last two differ only in
  // the timer: 7.2 does not start a run, but a run with time left goes on there.
  for (const Case c : {Case{0.9f, 0.0f, true}, Case{0.8f, 0.0f, false}, Case{0.8f, 1.0f, true}}) {
    placeAt(self, {9.0f * c.share, 0, 0});
    decide(self);
    decisions_.runningInsideTimer = c.runningInsideTime;
    update();
    EXPECT_EQ(decisions_.isRunningInside, c.runsInside) << c.share;
    if (!c.runsInside) continue;
    EXPECT_TRUE(decisions_.pathFound);
    // Move stays zero while the first corner is reached, so a few more updates are allowed. The
    // limit of four makes a bot that never sets off fail the check below instead of looping
    // forever.
    for (int i = 0; i < 4 && inputOf(self).Move == glm::vec2(0.0f); ++i)
      update();  // the first corner is where it stands
    EXPECT_LT(inputOf(self).Move.x, 0.0f) << "heads for the ring's inner area";
  }
}

TEST_F(BotLogicUniversalFight, WandersFourToFifteenUnitsFromTheLocalPlayer) {
  Character& me = createPlayer();
  Character& self = createBot();
  // With the player at the origin, the distance of a point from the player is simply hypot(x, z).
  // The chase reach of 0.5 keeps the bot, about 8.5 units away, from taking him as a target, so it
  // wanders.
  placeAt(me, {0, 0, 0});
  placeAt(self, {6, 0, -6});
  FightSettings s;
  s.maxChaseDistance = 0.5f;
  s.bonusChaseRange = 0.0f;
  decide(self, s);
  int roamed = 0;
  for (int i = 0; i < 30; ++i) {
    // Dropping the path makes each update choose a new point, which gives 30 separate draws.
    decisions_.ClearPath();
    update();
    const glm::vec3 p = decisions_.targetPoint;
    const float d = std::hypot(p.x, p.z);
    bool atWaypoint = false;  // after ten misses the bot heads for a waypoint instead
    for (const engine::GameObject* w : {engine().find("Way0"), engine().find("Way1"), engine().find("Way2"),
                                        engine().find("Way3"), engine().find("Way4")}) {
      atWaypoint |= w && glm::length(w->transform().position() - p) < 1e-4f;
    }
    if (!atWaypoint) {
      ++roamed;
      EXPECT_GE(d, 4.0f - 1e-3f);
      EXPECT_LE(d, 15.0f + 1e-3f);
    }
  }
  // Waypoints are exempt from the distance limits, so without this count the test could pass on
  // fallbacks alone.
  EXPECT_GT(roamed, 15);
}

TEST_F(BotLogicUniversalFight, ABumpAgainstAWallStepsAlongItsNormalForAMoment) {
  createPlayer();
  Character& self = createBot();
  placeAt(self, {8, 0, 0});
  placeAt(*GameCore::Match.Me, {-8, 0, 8});
  FightSettings s;
  s.maxChaseDistance = 0.5f;
  decide(self, s);
  physics::Collision bump;
  bump.collider = engine().find("WallEast")->getComponent<physics::Collider>();
  bump.contactCount = 1;
  bump.contacts[0].normal = {-1, 0, 0};

  // The copy keeps the wall collider and the normal, so the missing contact point is the only
  // reason to ignore it.
  physics::Collision touchless = bump;
  touchless.contactCount = 0;
  decisions_.CollisionWithObstacle(touchless, FightOutput{inputOf(self).Move, inputOf(self).Fire});
  EXPECT_LE(decisions_.inputOverrideByCollisionTimer, 0.0f);

  decisions_.CollisionWithObstacle(bump, FightOutput{inputOf(self).Move, inputOf(self).Fire});
  EXPECT_NEAR(inputOf(self).Move.x, -1.0f, 1e-5f);
  EXPECT_GE(decisions_.inputOverrideByCollisionTimer, 0.1f);
  EXPECT_LE(decisions_.inputOverrideByCollisionTimer, 0.2f);
  // 0.05 s is below the shortest hold of 0.1 s, so the bump's direction must still stand.
  update(0.05f);
  EXPECT_NEAR(inputOf(self).Move.x, -1.0f, 1e-5f) << "wandering leaves the bump's direction alone";
  // 0.05 + 0.2 = 0.25 s is past the longest hold of 0.2 s. The short update after it gives
  // wandering a further step to write its own Move.
  update(0.2f);
  update(0.02f);
  EXPECT_NE(inputOf(self).Move, glm::vec2(-1.0f, 0.0f)) << "then the bot walks its own way again";
}

}  // namespace
}  // namespace volley::testing
