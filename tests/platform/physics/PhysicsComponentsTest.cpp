// Scene settings of the physics components.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/Params.h"
#include "platform/engine/Templates.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsTestSupport.h"

namespace volley::physics {
namespace {

using testing::PhysicsTest;

// Makes a component the way a scene does, through the factory registered under its type name. The
// parsed JSON lives only until this function returns, so the settings have to be read while the
// factory runs.
engine::Component& build(engine::GameObject& obj, const char* type, const char* settings) {
  const auto json = nlohmann::ordered_json::parse(settings);
  const engine::ComponentFactory* make = engine::Templates::FindComponent(type);
  EXPECT_NE(make, nullptr) << type;
  return (*make)(obj, engine::Params(&json));
}

TEST_F(PhysicsTest, SceneSettingsBuildThePhysicsComponents) {
  // Must come before the first build(), which finds its factories by name in Templates.
  RegisterPhysicsComponents();
  engine::GameObject& o = engine.createObject("Bullet");
  // A cast to a reference throws if the factory made another type, so a wrong registration ends
  // the test here.
  auto& rb = dynamic_cast<Rigidbody&>(
      build(o, "Rigidbody", R"({"isKinematic": true, "mass": 2.5, "isBullet": true, "freezeRotation": true})"));
  EXPECT_TRUE(rb.isKinematic());
  EXPECT_FLOAT_EQ(rb.mass(), 2.5f);
  EXPECT_TRUE(rb.isBullet());
  EXPECT_TRUE(rb.freezeRotation());
  auto& boxC = dynamic_cast<BoxCollider&>(
      build(o, "BoxCollider", R"({"size": [2, 1, 3], "center": [0, 0.5, 1], "isTrigger": true})"));
  EXPECT_EQ(boxC.size(), glm::vec3(2, 1, 3));
  EXPECT_EQ(boxC.center(), glm::vec3(0, 0.5f, 1));
  EXPECT_TRUE(boxC.isTrigger());
  auto& sphere = dynamic_cast<SphereCollider&>(build(o, "SphereCollider", R"({"radius": 0.25, "enabled": false})"));
  EXPECT_FLOAT_EQ(sphere.radius(), 0.25f);
  EXPECT_FALSE(sphere.enabled());
  // Empty settings show the defaults: radius 0.5, height 2, not a trigger.
  auto& capsule = dynamic_cast<CapsuleCollider&>(build(o, "CapsuleCollider", "{}"));
  EXPECT_FLOAT_EQ(capsule.radius(), 0.5f);
  EXPECT_FLOAT_EQ(capsule.height(), 2.0f);
  EXPECT_FALSE(capsule.isTrigger());

  engine::LogCapture log;
  // An unknown name and a value of the wrong type each leave the default in place. The object now
  // holds two Rigidbodies, so the checks use the returned reference.
  auto& odd = dynamic_cast<Rigidbody&>(build(o, "Rigidbody", R"({"bodyType": "Floating", "mass": "heavy"})"));
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "unknown bodyType 'Floating'"));
  EXPECT_EQ(odd.bodyType(), RigidbodyType::Dynamic);
  EXPECT_FLOAT_EQ(odd.mass(), 1.0f);
}

}  // namespace
}  // namespace volley::physics
