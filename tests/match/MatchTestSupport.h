// MatchTestSupport: a bare engine and hand-made match objects for the registry, spawn-point,
// waypoint and leaderboard tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "ai/BotController.h"
#include "combat/Character.h"
#include "core/Core.h"
#include "match/GameCore.h"
#include "match/GameModeBase.h"
#include "match/RoomConnection.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace volley::testing {

// A mode object whose type and ring the test chooses.
class RingTestMode : public GameModeBase {
 public:
  GameMode type = GameMode::IO;
  std::optional<RingArea> ring;
  GameMode Type() const override { return type; }
  std::optional<RingArea> Ring() const override { return ring; }
};

// Every test starts with an empty registry and a seeded engine without physics. Fighters are
// Character components on inactive objects: they stand where the test puts them and never run
// their own life cycle, so only the match's side of them is exercised.
class MatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::setPrintLevel(engine::LogLevel::Error);
    Core::ResetRegistryForTests();
    GameCore::ResetForTests();
    RoomConnection::GameEnded = false;
    RoomConnection::ForceDisconnect = false;
    engine_ =
        std::make_unique<engine::Engine>(engine::EngineConfig{.seed = 11, .assetsDir = {}, .maximumCatchUp = 1.0f / 3});
    engine::Random::InitState(11);
  }

  void TearDown() override {
    Core::ResetRegistryForTests();
    engine_.reset();
    GameCore::ResetForTests();
    RoomConnection::GameEnded = false;
    RoomConnection::ForceDisconnect = false;
  }

  engine::Engine& engine() { return *engine_; }

  // A registered-looking fighter at `position` (not registered: call GameCore::AddPlayer).
  Character& fighter(int viewId, const glm::vec3& position, bool initialized = true, bool bot = false,
                     const std::string& name = "") {
    engine::GameObject& obj = engine_->createObject(name.empty() ? "Fighter" + std::to_string(viewId) : name);
    obj.setActive(false);
    obj.transform().setPosition(position);
    Character& c = obj.addComponent<Character>();
    c.viewID = viewId;
    c.Initialized = initialized;
    c.playerName = name.empty() ? "F" + std::to_string(viewId) : name;
    if (bot) c.bot = &obj.addComponent<BotController>();
    return c;
  }
  // A fighter put straight into GameCore::PlayersInRoom.
  Character& inRoom(int viewId, const glm::vec3& position, bool initialized = true) {
    Character& c = fighter(viewId, position, initialized, true);
    GameCore::PlayersInRoom.push_back(c.ref());
    return c;
  }

  // An object `name` with one child per position, and then the component T.
  template <class T>
  T& pointSet(const std::string& name, const std::vector<glm::vec3>& positions) {
    engine::GameObject& obj = engine_->createObject(name);
    for (size_t i = 0; i < positions.size(); ++i) {
      engine::GameObject& child = engine_->createObject(name + std::to_string(i), &obj);
      child.transform().setPosition(positions[i]);
    }
    return obj.addComponent<T>();
  }

  // A mode object with a ring, installed as the match's mode.
  RingTestMode& ringMode(GameMode type, std::optional<RingArea> ring) {
    RingTestMode& mode = engine_->createObject("Mode").addComponent<RingTestMode>();
    mode.type = type;
    mode.ring = ring;
    GameCore::TargetGameMode = type;
    GameCore::Match.Mode = &mode;
    return mode;
  }

  void runFrames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) engine_->runFrame(dt);
  }

 private:
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace volley::testing
