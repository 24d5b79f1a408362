// PickupsTestSupport: an engine with physics and navigation, the pick-up templates and pools, and
// small maps built from scene text, for the pick-up tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "catalogues/GameSettings.h"
#include "combat/PickupComponents.h"
#include "combat/PickupTemplates.h"
#include "core/Core.h"
#include "core/PoolController.h"
#include "match/GameCore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineComponents.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Widgets.h"
#include "platform/navigation/NavigationComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"

namespace volley::testing {

// A 40 × 40 walkable floor centred on the origin with its navmesh built at the first frame.
inline std::string FloorObjects(float size = 40.0f) {
  const std::string s = std::to_string(size);
  return R"({"name": "Floor", "layer": "Ground", "scale": [)" + s + ", 1, " + s +
         R"(], "components": [{"type": "NavMeshSurface"}, {"type": "BoxCollider"}]},
  {"name": "NavMesh", "components": [{"type": "NavMeshBuilder"}]})";
}

// The bonus area of a map: a Corners object with its two markers.
inline std::string BonusAreaObject(float x0, float z0, float x1, float z1) {
  auto v = [](float x, float z) { return "[" + std::to_string(x) + ", 0, " + std::to_string(z) + "]"; };
  return R"({"name": "BonusArea", "components": [{"type": "Corners"}], "children": [
    {"name": "LeftBottom", "position": )" +
         v(x0, z0) + R"(}, {"name": "RightTop", "position": )" + v(x1, z1) + "}]}";
}

// A power-up stand as the maps write it: three kinds, their graphics and the countdown label.
inline std::string PowerUpObject(const std::string& name, float x, float z,
                                 const std::string& configs =
                                     R"([{"type": 1, "weight": 1, "duration": 20, "graphics": "QuadDamage"},
        {"type": 2, "weight": 1, "duration": 20, "graphics": "Regenerate"},
        {"type": 3, "weight": 1, "duration": 20, "graphics": "Haste"}])") {
  return R"({"name": ")" + name + R"(", "tag": "PowerUp", "layer": "Triggers", "position": [)" + std::to_string(x) +
         ", 0, " + std::to_string(z) + R"(],
     "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 0.8},
       {"type": "PowerUp", "restoreTime": 20, "restoreTimerField": "RestoreTimer", "configs": )" +
         configs + R"(}],
     "children": [{"name": "QuadDamage", "components": [{"type": "MeshRenderer"}]},
                  {"name": "Regenerate", "components": [{"type": "MeshRenderer"}]},
                  {"name": "Haste", "components": [{"type": "MeshRenderer"}]},
                  {"name": "RestoreTimer", "components": [{"type": "Text"}]}]})";
}

inline constexpr const char* BottleTemplate = "BottlePoint";
inline constexpr const char* HealthItemTemplate = "HealthItem";
inline constexpr const char* GemEffectTemplate = "GemPickUpFX";

// Every test gets an empty registry, a seeded engine with the physics world, game settings that
// name the pick-up templates, their pools, and no scene until it loads one.
class PickupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::setPrintLevel(engine::LogLevel::Error);
    Core::ResetRegistryForTests();
    engine::EngineConfig config;
    config.seed = 7;
    engine_ = std::make_unique<engine::Engine>(config);
    engine::Random::InitState(7);
    physics::PhysicsWorld::Install(*engine_);
    engine::RegisterEngineComponents();
    physics::RegisterPhysicsComponents();
    navigation::RegisterNavigationComponents();
    RegisterPickupComponents();
    if (!engine::Templates::FindComponent("Text"))
      engine::Templates::RegisterComponent("Text",
                                           [](engine::GameObject& obj, const engine::Params&) -> engine::Component& {
                                             return obj.addComponent<engine::Text>();
                                           });
    settings_ = std::make_unique<GameSettings>();
    settings_->Templates.pointTemplates = {BottleTemplate};
    settings_->Templates.healthItem = HealthItemTemplate;
    settings_->Templates.gemPickUpFX = GemEffectTemplate;
    Core::GameSettings = settings_.get();
    RegisterPickupTemplates();
    Core::CreatePool(BottleTemplate, 20);
    Core::CreatePool(HealthItemTemplate, 4);
    Core::CreatePool(GemEffectTemplate, 2);
  }

  void TearDown() override {
    Core::ResetRegistryForTests();
    engine_.reset();
    Core::ResetRegistryForTests();
    GameCore::Match.Bonuses = nullptr;
    GameCore::Match.Healths = nullptr;
    GameCore::Match.Me = nullptr;
    engine::Templates::Clear();
  }

  // Builds a scene of `objects` (comma-separated scene objects) and runs its first frame.
  void loadMap(const std::string& objects) {
    ASSERT_TRUE(engine_->scenes().LoadSceneFromText("PickupsMap", R"({"objects": [)" + objects + "]}"));
    runFrames(1);
  }

  void runFrames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) engine_->runFrame(dt);
  }

  static int freeInPool(const std::string& name) {
    PoolController* pool = Core::FindPool(name);
    return pool ? pool->freeCount() : -1;
  }

  engine::Engine& engine() { return *engine_; }

 private:
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<GameSettings> settings_;
};

}  // namespace volley::testing
