// The pick-up templates: what the pooled copies carry and how the pick-up effect comes and goes.
#include <gtest/gtest.h>

#include "combat/PickupsTestSupport.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Renderer.h"
#include "platform/physics/Collider.h"

namespace volley::testing {
namespace {

using PickupTemplatesTest = PickupsTest;

TEST_F(PickupTemplatesTest, TheGemEffectPlaysEachTimeItIsTakenAndGoesBackToItsPoolByItself) {
  loadMap(FloorObjects());
  const int freeBefore = freeInPool(GemEffectTemplate);
  engine::GameObject* fx = Core::GetFromPool(GemEffectTemplate);
  ASSERT_NE(fx, nullptr);
  auto* particles = fx->getComponent<engine::ParticleSystem>();
  ASSERT_NE(particles, nullptr);
  EXPECT_TRUE(particles->isPlaying());
  const int64_t plays = particles->playCount();
  runFrames(60);  // 1.2 s
  EXPECT_FALSE(fx->activeSelf());
  EXPECT_EQ(freeInPool(GemEffectTemplate), freeBefore);

  // The highest free copy is handed out first: the same one comes back and plays again.
  ASSERT_EQ(Core::GetFromPool(GemEffectTemplate), fx);
  EXPECT_EQ(particles->playCount(), plays + 1);
}

TEST_F(PickupTemplatesTest, BottlesAreDrawnOnlyAndHealthItemsAreSolidBodies) {
  loadMap(FloorObjects());
  engine::GameObject* bottle = Core::GetFromPool(BottleTemplate);
  ASSERT_NE(bottle, nullptr);
  EXPECT_NE(bottle->getComponentInChildren<engine::MeshRenderer>(), nullptr);
  // Collected by the fighter's walk over the grid: a collider would only cost contacts.
  EXPECT_EQ(bottle->getComponentInChildren<physics::Collider>(true), nullptr);

  engine::GameObject* item = Core::GetFromPool(HealthItemTemplate);
  ASSERT_NE(item, nullptr);
  auto* collider = item->getComponent<physics::Collider>();
  ASSERT_NE(collider, nullptr);
  EXPECT_FALSE(collider->isTrigger());
  EXPECT_TRUE(collider->compareTag("HealthItem"));
  EXPECT_NE(collider->attachedRigidbody(), nullptr);
}

}  // namespace
}  // namespace volley::testing
