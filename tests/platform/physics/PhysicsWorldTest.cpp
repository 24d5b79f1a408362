// The physics world: walls stop bodies, triggers and contacts call back, layers filter, and
// queries see what the last step saw.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include <box2d/box2d.h>

#include <gtest/gtest.h>

#include "platform/engine/Application.h"
#include "platform/physics/PhysicsTestSupport.h"

namespace volley::physics {
namespace {

using testing::PhysicsTest;
using testing::Recorder;

// Sets the body's velocity, or moves it by MovePosition as the fighters do, every fixed step.
class Driver : public engine::Component {
 public:
  Driver(glm::vec3 velocity, bool byMove) : velocity_(velocity), byMove_(byMove) {}
  // Needs a Rigidbody on the same object, since the pointer is used unchecked.
  void fixedUpdate() override {
    auto* rb = gameObject().getComponent<Rigidbody>();
    if (!byMove_) {
      rb->setVelocity(velocity_);
      return;
    }
    // With the velocity at zero, the MovePosition below is the only thing that drives the body.
    rb->setVelocity(glm::vec3(0.0f));
    // 0.02 is the length of the fixed step that step() runs, so the target lies one step of travel
    // ahead: at 95 units per second, 1.9 units.
    rb->MovePosition(rb->position() + velocity_ * 0.02f);
  }

 private:
  glm::vec3 velocity_;
  bool byMove_;
};

// ---------------------------------------------------------------- walls

TEST_F(PhysicsTest, AWallStopsADynamicCircleHoweverFastItComes) {
  struct Case {
    float speed;  // units per second
    bool byMove;
    bool bullet;
  };
  // At 60 and 95 units per second the ball covers 1.2 and 1.9 units a step, more than its diameter
  // plus the wall's thickness (1.1), so a check of end positions alone could miss the wall. The
  // last case must be stopped without the bullet flag.
  const Case cases[] = {{4, false, false}, {4, true, false}, {60, false, true}, {95, true, true}, {95, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "speed " << c.speed << (c.byMove ? " by move" : " by velocity"));
    engine::GameObject& wall = box("Wall", {6, 0, 0}, {0.1f, 1, 10});
    engine::GameObject& b = ball("Ball", {0, 0, 0});
    b.getComponent<Rigidbody>()->setIsBullet(c.bullet);
    b.addComponent<Driver>(glm::vec3(c.speed, 0, 0), c.byMove);
    Recorder& rec = record(b, "ball");
    // The slowest ball moves 0.08 a step and needs about 68 steps to cover the 5.45 units to the
    // wall, so 100 are enough for every case.
    step(100);
    // The wall's face is at x = 5.95; the ball's radius is 0.5.
    EXPECT_LT(b.transform().position().x, 5.46f);
    // The lower bound shows that the ball did reach the wall and rests against it, rather than
    // stopping short or bouncing away.
    EXPECT_GT(b.transform().position().x, 5.3f);
    EXPECT_EQ(rec.collisions.size(), 1u);  // once, on the step they begin to touch
    engine::Engine::Destroy(wall);
    engine::Engine::Destroy(b);
    // Destroyed objects go at the end of a frame, so this step removes them before the next case
    // builds its own wall and ball; take() then drops the lines they left.
    step();
    take();
  }
}

TEST_F(PhysicsTest, ACollisionGivesBothSidesThePointAndTheirOwnNormal) {
  // A wall turned 45° about y: its face towards the ball has the outward normal (−0.71, 0, 0.71).
  engine::GameObject& wall = box("Wall", {5, 0, 0}, {1, 1, 10});
  wall.transform().setEulerAngles({0, 45, 0});
  // At height 1.5 the ball passes wholly above the wall, whose top is at 0.5, and still hits it:
  // contacts are found on the xz plane and heights play no part.
  engine::GameObject& b = ball("Ball", {0, 1.5f, 0});
  b.getComponent<Rigidbody>()->setVelocity({3, 0, 0});
  Recorder& ballRec = record(b, "ball");
  Recorder& wallRec = record(wall, "wall");
  // They touch when the centre is 1 unit from the wall's middle plane, at x = 5 − √2 ≈ 3.59, about
  // step 60 at 0.06 a step. The other 40 steps give the slide time to pass z = 1.
  step(100);
  ASSERT_EQ(ballRec.collisions.size(), 1u);
  ASSERT_EQ(wallRec.collisions.size(), 1u);
  const Collision& hit = ballRec.collisions[0];
  const float k = std::sqrt(0.5f);
  EXPECT_EQ(hit.collider, wall.getComponent<Collider>());
  EXPECT_EQ(hit.rigidbody, nullptr);
  ASSERT_GE(hit.contactCount, 1);
  // The normal points towards the object that receives the callback, so the wall's copy below has
  // the opposite signs.
  EXPECT_NEAR(hit.GetContact(0).normal.x, -k, 1e-3f);
  EXPECT_NEAR(hit.GetContact(0).normal.z, k, 1e-3f);
  EXPECT_EQ(hit.GetContact(0).normal.y, 0.0f);
  // The point lies on the face: half a unit in front of the centre along the wall's x axis.
  const glm::vec3 axis(k, 0, -k);
  const glm::vec3 p = hit.GetContact(0).point;
  // Projecting on the wall's own x axis gives the depth from its centre whatever the place along
  // the face; −0.5 is the side the ball comes from.
  EXPECT_NEAR(glm::dot(p - glm::vec3(5, p.y, 0), axis), -0.5f, 0.02f);
  EXPECT_FLOAT_EQ(p.y, 1.5f);
  // This is the speed before the impact: the solver's change to the ball's velocity does not show
  // in it.
  EXPECT_NEAR(hit.relativeVelocity.x, -3.0f, 1e-3f);  // the wall's velocity minus the ball's

  const Collision& seen = wallRec.collisions[0];
  EXPECT_EQ(seen.collider, b.getComponent<Collider>());
  EXPECT_EQ(seen.rigidbody, b.getComponent<Rigidbody>());
  EXPECT_NEAR(seen.GetContact(0).normal.x, k, 1e-3f);
  EXPECT_NEAR(seen.GetContact(0).normal.z, -k, 1e-3f);
  EXPECT_NEAR(seen.relativeVelocity.x, 3.0f, 1e-3f);
  // The ball slides along the face (no friction) instead of sticking.
  EXPECT_GT(b.transform().position().z, 1.0f);
}

// ---------------------------------------------------------------- triggers

TEST_F(PhysicsTest, TriggersReportEnterStayAndExitToBothSides) {
  engine::GameObject& trigger = box("Trigger", {5, 0, 0}, {2, 1, 2}, "Triggers", true);
  engine::GameObject& b = ball("Ball", {0, 0, 0});
  record(trigger, "t");
  record(b, "b");
  struct Step {
    float x;  // where the game puts the ball before the step
    const char* heard;
  };
  // The trigger spans x = 4 to 6 and the ball's radius is 0.5, so they overlap while the ball is
  // between 3.5 and 6.5. The first overlapping step gives only an enter, later ones a stay, and
  // the first step apart an exit. Going back in at the end must give a new enter, not a stay.
  const Step script[] = {
      {0, ""},
      {5, "t:enter:Ball b:enter:Trigger"},
      {5.5f, "t:stay:Ball b:stay:Trigger"},
      {4, "t:stay:Ball b:stay:Trigger"},
      {0, "t:exit:Ball b:exit:Trigger"},
      {0, ""},
      {6, "t:enter:Ball b:enter:Trigger"},
  };
  for (const Step& s : script) {
    SCOPED_TRACE(::testing::Message() << "x " << s.x);
    b.transform().setPosition({s.x, 0, 0});
    step();
    EXPECT_EQ(take(), s.heard);
  }
}

TEST_F(PhysicsTest, ABodyMovingThroughATriggerEntersAndLeavesOnce) {
  engine::GameObject& trigger = box("Trigger", {3, 0, 0}, {1, 1, 1}, "Triggers", true);
  engine::GameObject& b = ball("Ball", {0, 0, 0}, 0.25f);
  b.getComponent<Rigidbody>()->setVelocity({5, 0, 0});
  // Only the trigger records, so each step of overlap adds one line rather than two.
  record(trigger, "t");
  step(100);
  // 1 unit of trigger plus 0.5 of ball at 0.1 units per step: 15 steps of overlap.
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines.front(), "t:enter:Ball");
  EXPECT_EQ(lines.back(), "t:exit:Ball");
  // Of the 15 overlapping steps the first is the enter, which leaves 14 stays; the exit is the
  // sixteenth line, on the first step apart.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "t:stay:Ball"), 14);
}

TEST_F(PhysicsTest, ALeavingColliderSendsItsExitsAtOnce) {
  enum class How { Destroy, Deactivate, DisableCollider, DestroyTheTrigger };
  for (How how : {How::Destroy, How::Deactivate, How::DisableCollider, How::DestroyTheTrigger}) {
    SCOPED_TRACE(static_cast<int>(how));
    engine::GameObject& trigger = box("Trigger", {0, 0, 0}, {2, 1, 2}, "Triggers", true);
    engine::GameObject& b = ball("Ball", {0, 0, 0});
    record(trigger, "t");
    record(b, "b");
    // The first step gives the enter and the second a stay, so each way of leaving starts from a
    // settled overlap.
    step(2);
    EXPECT_EQ(take(), "t:enter:Ball b:enter:Trigger t:stay:Ball b:stay:Trigger");
    switch (how) {
      case How::Destroy:
        engine::Engine::Destroy(b);
        break;
      case How::Deactivate:
        b.setActive(false);
        break;
      case How::DisableCollider:
        b.getComponent<Collider>()->setEnabled(false);
        break;
      case How::DestroyTheTrigger:
        engine::Engine::Destroy(trigger);
        break;
    }
    engine.runFrame(0.0f);  // no step: destruction happens at the end of this frame
    // A leaving object's own components are off already and hear nothing; the ball's recorder
    // stays on when only its collider is disabled.
    const char* expected = how == How::DisableCollider     ? "t:exit:Ball b:exit:Trigger"
                           : how == How::DestroyTheTrigger ? "b:exit:Trigger"
                                                           : "t:exit:Ball";
    EXPECT_EQ(take(), expected);
    // Further steps must not send the exit a second time.
    step(2);
    EXPECT_EQ(take(), "");
    // Some of the cases have already removed one of the two, so only what can still be found is
    // destroyed before the next case reuses the names.
    for (engine::GameObject* o : {engine.find("Trigger"), engine.find("Ball")})
      if (o) engine::Engine::Destroy(*o);
    step();
    take();
  }
}

TEST_F(PhysicsTest, CallbacksMayDestroyAndDisableWhatTheyTouch) {
  // A pick-up that removes the fighter and itself on entry; the second pick-up the fighter also
  // touched this step hears nothing of it: no exit without an enter.
  engine::GameObject& first = box("First", {0, 0, 0}, {1, 1, 1}, "Triggers", true);
  engine::GameObject& second = box("Second", {0.2f, 0, 0}, {1, 1, 1}, "Triggers", true);
  engine::GameObject& b = ball("Ball", {0, 0, 0});
  Recorder& r = record(first, "first");
  record(second, "second");
  // Runs inside the enter callback, after the recorder has written its line. Destroy only marks
  // the fighter until the end of the frame, so it can still be used on the next line; switching it
  // off is what ends the overlap at once. Disabling the pick-up's own collider afterwards must not
  // send a second exit.
  r.onEnter = [&](Collider& other) {
    engine::Engine::Destroy(other.gameObject());
    other.gameObject().setActive(false);
    first.getComponent<Collider>()->setEnabled(false);
  };
  step();
  EXPECT_EQ(take(), "first:enter:Ball first:exit:Ball");
  step(3);
  EXPECT_EQ(take(), "");
  // The fighter was destroyed from inside a callback and is gone once the frame has ended.
  EXPECT_EQ(engine.find("Ball"), nullptr);
  (void)b;
}

TEST_F(PhysicsTest, ResizingATriggerKeepsTheOverlapAndEndsItWhenItNoLongerTouches) {
  engine::GameObject& trigger = box("Trigger", {0, 0, 0}, {2, 1, 2}, "Triggers", true);
  ball("Ball", {0.8f, 0, 0}, 0.1f);
  record(trigger, "t");
  step(2);
  EXPECT_EQ(take(), "t:enter:Ball t:stay:Ball");
  // The half width drops from 1 to 0.9 while the ball reaches in to x = 0.7, so they still touch.
  // The change must go unnoticed: a stay, not an exit and a new enter.
  trigger.getComponent<BoxCollider>()->setSize({1.8f, 1, 1.8f});
  step();
  EXPECT_EQ(take(), "t:stay:Ball");
  // Scale 0.5 brings the half width to 0.45, short of the ball's near side at 0.7.
  trigger.transform().setLocalScale({0.5f, 1, 0.5f});
  step();
  EXPECT_EQ(take(), "t:exit:Ball");
}

TEST_F(PhysicsTest, ColliderOnAChildTellsItsRigidbodysObjectToo) {
  engine::GameObject& trigger = box("Trigger", {0, 0, 0}, {2, 1, 2}, "Triggers", true);
  engine::GameObject& fighter = engine.createObject("Fighter");
  fighter.addComponent<Rigidbody>();
  // The child has the collider but no Rigidbody of its own, so its shape belongs to the parent's
  // body.
  engine::GameObject& body = engine.createObject("Body", &fighter);
  body.transform().setLocalPosition({0.5f, 0, 0});
  auto& capsule = body.addComponent<CapsuleCollider>();
  record(fighter, "fighter");
  record(body, "body");
  step();
  // The collider's own object hears first, then the object that holds the Rigidbody.
  EXPECT_EQ(take(), "body:enter:Trigger fighter:enter:Trigger");
  EXPECT_EQ(capsule.attachedRigidbody(), fighter.getComponent<Rigidbody>());
  fighter.getComponent<Rigidbody>()->setVelocity({10, 0, 0});
  step(10);
  // The parent moves 10 × 0.02 × 10 = 2 units and the child keeps its local offset of 0.5.
  EXPECT_NEAR(body.transform().position().x, 2.5f, 1e-3f);
  // The child moves on its parent: the shape goes with it at the next step.
  fighter.getComponent<Rigidbody>()->setVelocity({0, 0, 0});
  body.transform().setLocalPosition({0, 0, 3});
  step();
  RaycastHit hit;
  ASSERT_TRUE(world->Raycast({-5, 0, 3}, {1, 0, 0}, 20, mask({"Default"}), hit));
  // The child is now at (2, 0, 3) and the capsule's default radius is 0.5, so the ray along z = 3
  // meets it at x = 1.5.
  EXPECT_NEAR(hit.point.x, 1.5f, 1e-3f);
  EXPECT_EQ(hit.rigidbody, fighter.getComponent<Rigidbody>());
  (void)trigger;
}

// ---------------------------------------------------------------- layers

TEST_F(PhysicsTest, TheCollisionMatrixSwitchesAPairOff) {
  const int player = engine::Layers::NameToLayer("Player");
  const int obstacles = engine::Layers::NameToLayer("Obstacles");
  const int playerObstacles = engine::Layers::NameToLayer("PlayerObstacles");
  const int bullets = engine::Layers::NameToLayer("Bullets");
  world->SetLayerCollision(bullets, playerObstacles, false);
  // Asked with the layers the other way round: a pair has one setting, whichever layer is named
  // first.
  EXPECT_FALSE(world->GetLayerCollision(playerObstacles, bullets));
  EXPECT_TRUE(world->GetLayerCollision(bullets, obstacles));
  struct Case {
    const char* bodyLayer;
    const char* wallLayer;
    bool stopped;
  };
  const Case cases[] = {
      {"Bullets", "PlayerObstacles", false}, {"Bullets", "Obstacles", true}, {"Player", "PlayerObstacles", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.bodyLayer << " into " << c.wallLayer);
    engine::GameObject& wall = box("Wall", {3, 0, 0}, {0.5f, 1, 10}, c.wallLayer);
    engine::GameObject& b = ball("Ball", {0, 0, 0}, 0.5f, c.bodyLayer);
    b.getComponent<Rigidbody>()->setVelocity({5, 0, 0});
    // Unhindered, the ball travels 5 units in 50 steps and ends beyond the wall at x = 3; a wall
    // that stops it holds it near 2.25.
    step(50);
    EXPECT_EQ(b.transform().position().x < 3.0f, c.stopped);
    engine::Engine::Destroy(wall);
    engine::Engine::Destroy(b);
    step();
  }
  // A trigger on a switched-off pair stays silent, and switching a pair off mid-overlap ends it.
  engine::GameObject& trigger = box("Trigger", {0, 0, 0}, {2, 1, 2}, "Triggers", true);
  ball("Ball", {0, 0, 0});
  record(trigger, "t");
  step();
  EXPECT_EQ(take(), "t:enter:Ball");
  world->SetLayerCollision(engine::Layers::NameToLayer("Triggers"), player, false);
  // The second step shows that the exit is sent once only.
  step(2);
  EXPECT_EQ(take(), "t:exit:Ball");
  world->SetLayerCollision(-1, player, false);  // refused, no crash
}

TEST_F(PhysicsTest, MovingAnObjectToAnotherLayerRefiltersIt) {
  const int bullets = engine::Layers::NameToLayer("Bullets");
  world->SetLayerCollision(bullets, engine::Layers::NameToLayer("Triggers"), false);
  engine::GameObject& trigger = box("Trigger", {0, 0, 0}, {2, 1, 2}, "Triggers", true);
  engine::GameObject& b = ball("Ball", {0, 0, 0});
  record(trigger, "t");
  step();
  EXPECT_EQ(take(), "t:enter:Ball");
  // Only the object's layer changes, while the overlap is running; the collider must pick up the
  // new filter by itself and end the overlap.
  b.setLayer(bullets);
  step(2);
  EXPECT_EQ(take(), "t:exit:Ball");
}

// ---------------------------------------------------------------- queries

class RaycastTest : public PhysicsTest {
 protected:
  // Along the x axis the near faces stand at 0.75 (Fighter), 1.5 (Pickup), 3.5 (Near) and 5.5
  // (Far); the distances expected below follow from these. The step puts the boxes into the world
  // before a query runs.
  RaycastTest() {
    box("Fighter", {1, 0, 0}, {0.5f, 2, 0.5f}, "Player");
    box("Pickup", {2, 0, 0}, {1, 1, 1}, "Triggers", true);
    box("Near", {4, 0, 0}, {1, 1, 4}, "Obstacles");
    box("Far", {6, 0, 0}, {1, 1, 4}, "Obstacles");
    step();
  }
};

TEST_F(RaycastTest, HitsTheNearestColliderOnTheMask) {
  struct Case {
    std::initializer_list<std::string_view> layers;
    bool hitTriggers;
    float maxDistance;
    const char* expected;  // "" for no hit
    float distance;
  };
  // The nearer Fighter and Pickup are passed over when the mask or the trigger flag leaves them
  // out. The last case ends 0.1 short of the face at 3.5.
  const Case cases[] = {
      {{"Obstacles"}, false, 100, "Near", 3.5f},
      {{"Obstacles", "Triggers"}, false, 100, "Near", 3.5f},
      {{"Obstacles", "Triggers"}, true, 100, "Pickup", 1.5f},
      {{"Player", "Obstacles"}, false, 100, "Fighter", 0.75f},
      {{"Ground"}, true, 100, "", 0},
      {{"Obstacles"}, false, 3.4f, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    RaycastHit hit;
    // The direction has length 2 on purpose: distances are in world units, not in multiples of the
    // direction.
    const bool found = world->Raycast({0, 0.5f, 0}, {2, 0, 0}, c.maxDistance, mask(c.layers), hit, c.hitTriggers);
    ASSERT_EQ(found, std::string(c.expected) != "");
    if (!found) continue;
    EXPECT_EQ(hit.gameObject()->name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_NEAR(hit.point.x, c.distance, 1e-4f);
    EXPECT_FLOAT_EQ(hit.point.y, 0.5f);
    EXPECT_FLOAT_EQ(hit.normal.x, -1.0f);
    EXPECT_EQ(hit.rigidbody, nullptr);
  }
}

TEST_F(RaycastTest, ATiltedRayMeasuresAlongItselfAndAllHitsComeNearestFirst) {
  RaycastHit hits[8];
  const int n = world->RaycastAll({0, 3, 0}, {1, -1, 0}, 100, 0xFFFFFFFFu, hits, true);
  // All four count although the ray is above the Fighter's top when it gets there (y = 2.25 at x =
  // 0.75) and far below the last box (y = −2.5 at x = 5.5): height does not filter hits.
  ASSERT_EQ(n, 4);
  const char* order[] = {"Fighter", "Pickup", "Near", "Far"};
  for (int i = 0; i < n; ++i) EXPECT_EQ(hits[i].gameObject()->name(), order[i]);
  // The ray falls as fast as it advances, so 3.5 units along x are 3.5 × √2 ≈ 4.95 along the ray,
  // and its height there is 3 − 3.5 = −0.5.
  EXPECT_NEAR(hits[2].distance, 3.5f * std::sqrt(2.0f), 1e-3f);
  EXPECT_NEAR(hits[2].point.y, 3.0f - 3.5f, 1e-3f);
  // A buffer too small keeps the nearest.
  RaycastHit two[2];
  ASSERT_EQ(world->RaycastAll({0, 0, 0}, {1, 0, 0}, 100, 0xFFFFFFFFu, two, true), 2);
  EXPECT_EQ(two[1].gameObject()->name(), "Pickup");
}

TEST_F(RaycastTest, RaysThatCanFindNothingFindNothing) {
  RaycastHit hit;
  EXPECT_FALSE(world->Raycast({0, 0, 0}, {0, 0, 0}, 10, 0xFFFFFFFFu, hit));
  // A ray straight down has no length on the xz plane, so it counts as having no direction.
  EXPECT_FALSE(world->Raycast({0, 0, 0}, {0, -1, 0}, 10, 0xFFFFFFFFu, hit));
  EXPECT_FALSE(world->Raycast({0, 0, 0}, {1, 0, 0}, std::nanf(""), 0xFFFFFFFFu, hit));
  EXPECT_FALSE(world->Raycast({0, 0, 0}, {1, 0, 0}, -1, 0xFFFFFFFFu, hit));
  EXPECT_FALSE(world->Raycast({std::nanf(""), 0, 0}, {1, 0, 0}, 10, 0xFFFFFFFFu, hit));
  // Unlike NaN or a negative length, an infinite reach is valid.
  EXPECT_TRUE(world->Raycast({0, 0, 0}, {1, 0, 0}, INFINITY, mask({"Obstacles"}), hit));
  // With no room for results the count is 0, even though boxes lie in the way.
  EXPECT_EQ(world->RaycastAll({0, 0, 0}, {1, 0, 0}, 10, 0xFFFFFFFFu, {}), 0);
}

TEST_F(RaycastTest, OverlapCircleFindsWhatItTouchesInCreationOrder) {
  Collider* found[8];
  // The circle covers x = 1.4 to 4.6, which leaves out the Fighter (ends at 1.25) and Far (starts
  // at 5.5). Pickup and Near are both 0.5 from its centre, so distance cannot decide their order.
  const int n = world->OverlapCircle({3, 0, 0}, 1.6f, 0xFFFFFFFFu, found, true);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(found[0]->gameObject().name(), "Pickup");
  EXPECT_EQ(found[1]->gameObject().name(), "Near");
  EXPECT_EQ(world->OverlapCircle({3, 0, 0}, 1.6f, 0xFFFFFFFFu, found), 1);  // triggers skipped
  EXPECT_EQ(world->OverlapCircle({3, 0, 0}, 1.6f, mask({"Player"}), found, true), 0);
  EXPECT_EQ(world->OverlapCircle({3, 0, 0}, -1.0f, 0xFFFFFFFFu, found, true), 0);
}

TEST_F(PhysicsTest, AnObjectMovedByTheGameIsSeenByQueriesOnlyAfterTheNextStep) {
  // This setting is static and outlasts the engine, so the test sets it here and puts it back to
  // false at the end.
  engine::Application::setAutoSyncTransforms(false);
  engine::GameObject& wall = box("Wall", {5, 0, 0}, {1, 1, 1});
  RaycastHit hit;
  EXPECT_FALSE(world->Raycast({0, 0, 0}, {1, 0, 0}, 20, 0xFFFFFFFFu, hit));  // not stepped yet
  step();
  ASSERT_TRUE(world->Raycast({0, 0, 0}, {1, 0, 0}, 20, 0xFFFFFFFFu, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);

  wall.transform().setPosition({10, 0, 0});
  ASSERT_TRUE(world->Raycast({0, 0, 0}, {1, 0, 0}, 20, 0xFFFFFFFFu, hit));
  // The wall is already at x = 10, yet the ray still meets it where the last step left it.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  step();
  ASSERT_TRUE(world->Raycast({0, 0, 0}, {1, 0, 0}, 20, 0xFFFFFFFFu, hit));
  EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);

  wall.transform().setPosition({7, 0, 0});
  // Brings the moved wall into the world without running a step.
  world->SyncTransforms();
  ASSERT_TRUE(world->Raycast({0, 0, 0}, {1, 0, 0}, 20, 0xFFFFFFFFu, hit));
  EXPECT_NEAR(hit.distance, 6.5f, 1e-4f);

  engine::Application::setAutoSyncTransforms(true);
  wall.transform().setPosition({3, 0, 0});
  // With the setting on, the query itself takes up the move: no step and no SyncTransforms call
  // comes between.
  ASSERT_TRUE(world->Raycast({0, 0, 0}, {1, 0, 0}, 20, 0xFFFFFFFFu, hit));
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
  engine::Application::setAutoSyncTransforms(false);
}

// ---------------------------------------------------------------- determinism

// A small brawl: balls bouncing about a walled yard through triggers, for `steps` steps.
std::vector<float> playScript(int steps) {
  // Cleared before the engine is made, so that both runs start with the same layers.
  engine::Layers::Clear();
  engine::Engine engine;
  PhysicsWorld::Install(engine);
  std::vector<std::string> lines;
  // Each row is x, z, width and depth. The first four close a yard with inner faces at ±9.5; the
  // fifth is a block inside it.
  const float walls[][4] = {{0, 10, 20, 1}, {0, -10, 20, 1}, {10, 0, 1, 20}, {-10, 0, 1, 20}, {3, 2, 2, 2}};
  for (const auto& w : walls) {
    engine::GameObject& o = engine.createObject("Wall");
    o.transform().setPosition({w[0], 0, w[1]});
    o.addComponent<BoxCollider>().setSize({w[2], 1, w[3]});
  }
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 12; ++i) {
    engine::GameObject& o = engine.createObject("Ball");
    o.transform().setPosition({-6.0f + static_cast<float>(i), 0, static_cast<float>(i % 3) - 1.0f});
    auto& rb = o.addComponent<Rigidbody>();
    // Start values come from the index alone, with no random source, so two runs have identical
    // input.
    rb.setVelocity({std::sin(static_cast<float>(i)) * 9, 0, std::cos(static_cast<float>(i) * 1.7f) * 9});
    rb.setAngularVelocity(30.0f * static_cast<float>(i));
    o.addComponent<SphereCollider>().setRadius(0.3f + 0.05f * static_cast<float>(i % 4));
    o.addComponent<Recorder>(lines, "b");
    bodies.push_back(&rb);
  }
  for (int i = 0; i < 6; ++i) {
    engine::GameObject& o = engine.createObject("Trigger");
    o.transform().setPosition({static_cast<float>(i) * 3 - 7.5f, 0, 4});
    auto& c = o.addComponent<SphereCollider>();
    c.setIsTrigger(true);
  }
  for (int i = 0; i < steps; ++i) engine.runFrame(0.02f);
  std::vector<float> out;
  for (Rigidbody* rb : bodies) {
    const glm::vec3 p = rb->transform().position();
    out.insert(out.end(), {p.x, p.z, rb->velocity().x, rb->velocity().z, rb->transform().rotation().y});
  }
  // The number of recorded callbacks joins the five values per ball, so a run that differs only in
  // its events is caught too.
  out.push_back(static_cast<float>(lines.size()));
  return out;
}

TEST(PhysicsDeterminism, TheSameScriptEndsInTheSamePlacesBitForBit) {
  const std::vector<float> first = playScript(300);
  const std::vector<float> second = playScript(300);
  ASSERT_EQ(first.size(), second.size());
  // Compares the bytes, with no tolerance: a difference in the last bit of one float fails.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  EXPECT_GT(first.back(), 0.0f);  // the balls did meet triggers and each other
}

// The game's b2Timer stands in for the library's, so that a step reads no clock. Should the link
// change (Box2D linked statically, or bound to itself) the library's timers would come back
// silently, and a fifth of a busy match with them: a step that takes milliseconds reads 0.
TEST(PhysicsClock, Box2DStepsReadNoClock) {
  b2World world(b2Vec2(0.0f, 0.0f));
  b2CircleShape circle;
  circle.m_radius = 0.5f;
  for (int i = 0; i < 400; ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    // A 20 × 20 grid spaced 0.9 apart, while the circles are 1 across: neighbours overlap from the
    // start, which gives the solver real work in each step.
    def.position.Set(static_cast<float>(i % 20) * 0.9f, static_cast<float>(i / 20) * 0.9f);
    world.CreateBody(&def)->CreateFixture(&circle, 1.0f);
  }
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 20; ++i) world.Step(0.02f, 8, 3);
  // Makes sure the steps took measurable time; otherwise the zeros below could come from a working
  // timer that had too little to measure.
  ASSERT_GT(std::chrono::steady_clock::now() - start, std::chrono::microseconds(200));
  EXPECT_EQ(world.GetProfile().step, 0.0f);
  EXPECT_EQ(world.GetProfile().solve, 0.0f);
}

}  // namespace
}  // namespace volley::physics
