// Rigidbody: kinematic moves, turning, type changes and refused bad input.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/physics/PhysicsTestSupport.h"

namespace volley::physics {
namespace {

using testing::PhysicsTest;

// One step is 0.02 s: elsewhere in this file 50 steps at 90 degrees a second turn a body by 90.
// The move target's y is 7 while the box stands at y 2, so the test also shows that height never
// comes from the physics side.
TEST_F(PhysicsTest, AKinematicBodyEndsExactlyAtItsMoveTargetAndPushesDynamicOnesAside) {
  engine::GameObject& pusher = engine.createObject("Pusher");
  pusher.transform().setPosition({0, 2, 0});
  auto& rb = pusher.addComponent<Rigidbody>();
  rb.setIsKinematic(true);
  pusher.addComponent<BoxCollider>().setSize({1, 1, 1});
  // The box reaches x 0.5 and the ball starts at 1.5 - 0.4 = 1.1, so the first few moves cross a
  // gap of 0.6 before the two touch.
  engine::GameObject& b = ball("Ball", {1.5f, 0, 0}, 0.4f);
  step();
  for (int i = 1; i <= 20; ++i) {
    rb.MovePosition({0.1f * static_cast<float>(i), 7, 0.05f * static_cast<float>(i)});
    step();
    // The expected value repeats the expression that made the target. Summing 0.1 step by step
    // would gather rounding error and break an exact comparison.
    EXPECT_EQ(pusher.transform().position(), glm::vec3(0.1f * static_cast<float>(i), 2, 0.05f * static_cast<float>(i)))
        << "step " << i;  // exact; y is the transform's, not the target's
  }
  EXPECT_EQ(rb.velocity(), glm::vec3(0.0f));  // the move's velocity lasts one step
  // The box ends at x 2 with half width 0.5, so a ball of radius 0.4 must be pushed to about 2.9.
  // The 0.05 leaves room for slight overlap in the contact.
  EXPECT_GT(b.transform().position().x, 2.0f + 0.5f + 0.4f - 0.05f);
  EXPECT_EQ(rb.position(), pusher.transform().position());
}

// Angular velocity is in degrees a second, so 50 steps of 0.02 s at 90 give a quarter turn.
TEST_F(PhysicsTest, AngularVelocityTurnsTheTransformAboutY) {
  engine::GameObject& spinner = ball("Spinner", {0, 1, 0});
  engine::GameObject& frozen = ball("Frozen", {5, 1, 0});
  spinner.getComponent<Rigidbody>()->setAngularVelocity(90);
  frozen.getComponent<Rigidbody>()->setFreezeRotation(true);
  // The spin is set after the freeze, so the freeze has to hold against later calls too. The
  // identity rotation checked below shows that no step turned this body.
  frozen.getComponent<Rigidbody>()->setAngularVelocity(90);
  step(50);
  EXPECT_NEAR(spinner.transform().eulerAngles().y, 90.0f, 0.01f);
  EXPECT_NEAR(spinner.getComponent<Rigidbody>()->angularVelocity(), 90.0f, 1e-3f);
  EXPECT_EQ(frozen.transform().rotation(), glm::quat(1, 0, 0, 0));
  // MoveRotation turns at the next step.
  spinner.getComponent<Rigidbody>()->setAngularVelocity(0);
  // The rotation is an absolute target: the body already stands at 90 degrees and must end at 30,
  // not at 120. The spin is zeroed first so that it adds nothing to the result.
  spinner.getComponent<Rigidbody>()->MoveRotation(engine::Transform::eulerToRotation({0, 30, 0}));
  step();
  EXPECT_NEAR(spinner.transform().eulerAngles().y, 30.0f, 0.01f);
}

TEST_F(PhysicsTest, AThrownBodyKeepsItsVelocityAndAGameMovedBodyStartsFromThere) {
  engine::GameObject& thrown = ball("Thrown", {0, 0.5f, 0}, 0.2f, "Bullets");
  auto& rb = *thrown.getComponent<Rigidbody>();
  rb.setIsBullet(true);
  rb.setVelocity({0, 3, 8});  // y is ignored
  EXPECT_EQ(rb.velocity(), glm::vec3(0, 0, 8));
  // 50 steps of 0.02 s at speed 8 cover 8 units, which holds only if nothing slows the body on the
  // way.
  step(50);
  EXPECT_NEAR(thrown.transform().position().z, 8.0f, 1e-3f);
  EXPECT_FLOAT_EQ(thrown.transform().position().y, 0.5f);
  EXPECT_EQ(rb.velocity(), glm::vec3(0, 0, 8));
  // Writing the transform directly moves the body as well. The next 5 steps add 8 * 0.1 s = 0.8 to
  // the new z of 0, and the velocity survives the jump.
  thrown.transform().setPosition({-3, 0.5f, 0});
  step(5);
  EXPECT_NEAR(thrown.transform().position().x, -3.0f, 1e-5f);
  EXPECT_NEAR(thrown.transform().position().z, 0.8f, 1e-4f);
  // VelocityChange adds straight to the velocity, with no step needed, so x goes from 0 to 2 while
  // z keeps its 8.
  rb.AddForce({2, 0, 0}, ForceMode::VelocityChange);
  EXPECT_EQ(rb.velocity(), glm::vec3(2, 0, 8));
}

TEST_F(PhysicsTest, ABodyTurnedKinematicStopsAndLeavesStaticTriggers) {
  engine::GameObject& trap = box("Trap", {0, 0, 0}, {2, 1, 2}, "Triggers", true);
  engine::GameObject& fighter = ball("Fighter", {0, 0, 0});
  record(trap, "trap");
  // Two steps are needed to see both events: the first reports the enter, and the stay begins only
  // on the step after it.
  step(2);
  EXPECT_EQ(take(), "trap:enter:Fighter trap:stay:Fighter");
  fighter.getComponent<Rigidbody>()->setIsKinematic(true);  // as on a fighter's death
  step();
  EXPECT_EQ(take(), "trap:exit:Fighter");  // kinematic and static bodies never meet
  // Turning dynamic again makes the overlap a new one, so the trap reports an enter rather than
  // carrying on with a stay.
  fighter.getComponent<Rigidbody>()->setIsKinematic(false);
  step();
  EXPECT_EQ(take(), "trap:enter:Fighter");
}

TEST_F(PhysicsTest, RemovingTheRigidbodyLeavesAStaticCollider) {
  engine::GameObject& trap = box("Trap", {0, 0, 0}, {2, 1, 2}, "Triggers", true);
  engine::GameObject& fighter = ball("Fighter", {0, 0, 0});
  record(trap, "trap");
  step();
  EXPECT_EQ(take(), "trap:enter:Fighter");
  // Disabling the component is enough to detach the collider, though the component itself still
  // exists. The trap then sees an exit, since two static colliders make no trigger pair.
  fighter.getComponent<Rigidbody>()->setEnabled(false);
  EXPECT_EQ(fighter.getComponent<Collider>()->attachedRigidbody(), nullptr);
  step();
  EXPECT_EQ(take(), "trap:exit:Fighter");
  RaycastHit hit;
  // The mask leaves out the trap's layer, so a hit on this ray proves that the fighter's collider
  // is still in the world, now without a body.
  ASSERT_TRUE(world->Raycast({-5, 0, 0}, {1, 0, 0}, 10, mask({"Player"}), hit));
  EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(PhysicsTest, BadNumbersAreRefusedWithAWarning) {
  engine::GameObject& b = ball("Ball", {0, 0, 0});
  auto& rb = *b.getComponent<Rigidbody>();
  auto& sphere = *b.getComponent<SphereCollider>();
  // Capture starts before the first setter so that the count covers them all. The five warnings
  // are the NaN velocity, the infinite move, the zero quaternion, the NaN radius and the NaN
  // centre.
  engine::LogCapture log;
  rb.setVelocity({1, 0, 0});
  rb.setVelocity({NAN, 0, 0});
  rb.MovePosition({0, INFINITY, 0});
  // A quaternion of length zero cannot be normalised, so it stands for no rotation at all.
  rb.MoveRotation(glm::quat(0, 0, 0, 0));
  sphere.setRadius(NAN);
  sphere.setCenter({NAN, 0, 0});
  sphere.setRadius(-2);  // a negative size counts as positive
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 5);
  EXPECT_EQ(rb.velocity(), glm::vec3(1, 0, 0));
  EXPECT_EQ(sphere.radius(), 2.0f);
  // This call comes after the warnings are counted, so the test asks only that the mass stays
  // positive, not that a warning is logged.
  rb.setMass(-1);
  EXPECT_GT(rb.mass(), 0.0f);
  step(10);
  // 10 steps at the last accepted velocity of 1 cover 0.2, so the refused calls left the
  // simulation running as before.
  EXPECT_NEAR(b.transform().position().x, 0.2f, 1e-4f);
}

}  // namespace
}  // namespace volley::physics
