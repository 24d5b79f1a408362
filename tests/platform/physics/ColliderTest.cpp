// Colliders: world bounds from the transform, and shapes that follow their object's scale.
#include <gtest/gtest.h>

#include "platform/physics/PhysicsTestSupport.h"

namespace volley::physics {
namespace {

using testing::PhysicsTest;

// The half sizes and the centre offset both take the object's scale: size (1, 3, 2) at scale 2
// gives extents (1, 3, 2), and the offset of 0.5 becomes 1, moving the centre from x = 1 to x = 2.
TEST_F(PhysicsTest, BoundsFollowTheTransformScaleAndTurn) {
  engine::GameObject& o = engine.createObject("Crate");
  o.transform().setPosition({1, 2, 3});
  o.transform().setLocalScale({2, 2, 2});
  auto& boxC = o.addComponent<BoxCollider>();
  boxC.setSize({1, 3, 2});
  boxC.setCenter({0.5f, 0, 0});
  Bounds b = boxC.bounds();
  EXPECT_NEAR(b.center.x, 2.0f, 1e-5f);
  EXPECT_NEAR(b.extents.x, 1.0f, 1e-5f);
  EXPECT_NEAR(b.extents.y, 3.0f, 1e-5f);
  EXPECT_NEAR(b.extents.z, 2.0f, 1e-5f);
  o.transform().setEulerAngles({0, 90, 0});
  // No step is needed between the turn and this call: the bounds already show it, with the x and z
  // extents swapped.
  b = boxC.bounds();
  EXPECT_NEAR(b.center.z, 2.0f, 1e-5f);  // the centre offset turned from +x to −z
  EXPECT_NEAR(b.extents.x, 2.0f, 1e-5f);
  EXPECT_NEAR(b.extents.z, 1.0f, 1e-5f);

  engine::GameObject& f = engine.createObject("Fighter");
  f.transform().setLocalScale({1, 3, 0.5f});
  auto& capsule = f.addComponent<CapsuleCollider>();
  capsule.setRadius(0.5f);
  capsule.setHeight(2);
  b = capsule.bounds();
  EXPECT_NEAR(b.extents.x, 0.5f, 1e-5f);  // the larger of the x and z scales
  // Half of height 2 × y scale 3.
  EXPECT_NEAR(b.extents.y, 3.0f, 1e-5f);
  EXPECT_TRUE(b.contains({0.4f, 2.9f, -0.4f}));
  EXPECT_TRUE(capsule.compareTag("Untagged"));
}

TEST_F(PhysicsTest, AScaledObjectIsHitAtItsScaledSurface) {
  engine::GameObject& pillar = engine.createObject("Pillar");
  pillar.transform().setPosition({5, 0, 0});
  pillar.addComponent<SphereCollider>().setRadius(0.5f);
  step();
  RaycastHit hit;
  ASSERT_TRUE(world->Raycast({0, 0, 0}, {1, 0, 0}, 10, 0xFFFFFFFFu, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  // The radius grows to 0.5 × 3 = 1.5, which brings the near side from x = 4.5 to 3.5. The step
  // comes before the ray so that the world has taken up the new scale.
  pillar.transform().setLocalScale({3, 1, 3});
  step();
  ASSERT_TRUE(world->Raycast({0, 0, 0}, {1, 0, 0}, 10, 0xFFFFFFFFu, hit));
  EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
  pillar.getComponent<SphereCollider>()->setEnabled(false);
  EXPECT_FALSE(world->Raycast({0, 0, 0}, {1, 0, 0}, 10, 0xFFFFFFFFu, hit));  // gone at once
  EXPECT_EQ(world->colliderCount(), 0);
}

}  // namespace
}  // namespace volley::physics
