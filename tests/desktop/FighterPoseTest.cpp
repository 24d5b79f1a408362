// Fighter poses from animator parameters: clips blend over time and triggers play once.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/desktop/FighterPose.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Renderer.h"

namespace volley::desktop {
namespace {

constexpr float Frame = 1.0f / 60.0f;

engine::MeshPart limb(glm::vec3 position, float length) {
  engine::MeshPart p;
  p.shape = engine::MeshShape::Capsule;
  p.size = {0.18f, length, 0.18f};
  p.position = position;
  return p;
}

void run(PoseState& s, const engine::Animator& a, float seconds) {
  for (float t = 0; t < seconds; t += Frame) AdvancePose(s, a, Frame);
}

// Where the lower end of a limb goes (a foot, a hand) under the pose.
glm::vec3 lowerEnd(const PoseState& s, PartRole role, const engine::MeshPart& part) {
  const glm::vec3 end = part.position - glm::vec3(0.0f, part.size.y * 0.5f, 0.0f);
  return glm::vec3(RootPose(s) * PartPose(s, role, part) * glm::vec4(end, 1.0f));
}

TEST(FighterPoseTest, RunningBlendsInAndSwingsTheLegsInOpposition) {
  engine::Animator a;
  PoseState s;
  const engine::MeshPart left = limb({-0.18f, 0.3f, 0.0f}, 0.6f), right = limb({0.18f, 0.3f, 0.0f}, 0.6f);
  run(s, a, 0.5f);
  EXPECT_NEAR(lowerEnd(s, PartRole::LegLeft, left).z, 0.0f, 1e-4f) << "standing still leaves the feet in place";

  a.SetBool("Run", true);
  AdvancePose(s, a, Frame);
  EXPECT_GT(s.run, 0.0f);
  EXPECT_LT(s.run, 0.2f) << "the run cycle blends in instead of snapping";
  run(s, a, 0.5f);
  EXPECT_FLOAT_EQ(s.run, 1.0f);
  // Step until the cycle is well away from the crossing, then the feet stand apart.
  while (std::abs(std::sin(s.phase)) < 0.5f) AdvancePose(s, a, Frame);
  const float l = lowerEnd(s, PartRole::LegLeft, left).z, r = lowerEnd(s, PartRole::LegRight, right).z;
  EXPECT_GT(std::abs(l), 0.1f);
  EXPECT_LT(l * r, 0.0f) << "one foot forward, the other back";
}

TEST(FighterPoseTest, DeathLaysTheFigureDownAndARespawnStandsItUp) {
  engine::Animator a;
  PoseState s;
  const glm::vec4 head(0.0f, 1.6f, 0.0f, 1.0f);
  run(s, a, 0.2f);
  EXPECT_NEAR((RootPose(s) * head).y, 1.6f, 0.05f);
  a.SetBool("Dead", true);
  run(s, a, 1.0f);
  EXPECT_LT((RootPose(s) * head).y, 0.5f) << "the head is near the ground";
  a.SetBool("Run", true);  // a dead fighter does not run, whatever the flag says
  run(s, a, 0.2f);
  EXPECT_FLOAT_EQ(s.run, 0.0f);
  a.SetBool("Dead", false);
  a.SetBool("Run", false);
  run(s, a, 1.0f);
  EXPECT_NEAR((RootPose(s) * head).y, 1.6f, 0.05f);
}

TEST(FighterPoseTest, ATriggerPlaysOnceAndOnlyWhenItComesAfterTheModelIsSeen) {
  engine::Animator a;
  PoseState s;
  const engine::MeshPart arm = limb({0.45f, 1.05f, 0.0f}, 0.55f);
  const float rest = lowerEnd(s, PartRole::ArmRight, arm).y;
  a.SetTrigger("Throw");  // set before the renderer ever saw the model: an old throw
  run(s, a, 0.1f);
  EXPECT_NEAR(lowerEnd(s, PartRole::ArmRight, arm).y, rest, 0.02f);

  a.SetTrigger("Throw");
  run(s, a, 0.1f);
  EXPECT_GT(lowerEnd(s, PartRole::ArmRight, arm).y, rest + 0.2f) << "the throwing hand swings up";
  EXPECT_TRUE(a.GetTrigger("Throw")) << "the renderer reads the trigger without consuming it";
  run(s, a, 0.5f);
  EXPECT_NEAR(lowerEnd(s, PartRole::ArmRight, arm).y, rest, 0.02f) << "and comes back down";

  a.SetTrigger("Victory");
  float highest = 0.0f;
  for (float t = 0; t < 1.2f; t += Frame) {
    AdvancePose(s, a, Frame);
    highest = std::max(highest, (RootPose(s) * glm::vec4(0, 0, 0, 1)).y);
  }
  EXPECT_GT(highest, 0.3f) << "a victory jumps";
}

}  // namespace
}  // namespace volley::desktop
