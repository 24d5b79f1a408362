// CoreTestSupport: a fresh engine, preference store, data folder and registry for core tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/StartUp.h"
#include "core/Core.h"
#include "core/TimeManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/TemporaryFolder.h"

namespace volley::testing {

inline constexpr float Frame60 = 1.0f / 60.0f;

// Every test gets an empty registry, an in-memory preference store, its own data folder and an
// engine over the shipped assets. The registry is emptied again before the engine goes, so no
// slot outlives the objects it points at.
class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::setPrintLevel(engine::LogLevel::Warning);
    Core::ResetRegistryForTests();
    TimeManager::SetClockForTests({});
    storage::PlayerPrefs::OpenInMemory();
    dataFolder_.emplace("volley-core");
    ASSERT_TRUE(dataFolder_->valid());
    dataDir_ = dataFolder_->path();
    storage::DataFolder::SetPath(dataDir_);
    // The shipped assets: other suites may have pointed the process at a fixture folder.
    engine::Resources::setAssetsDir(std::string(VOLLEY_TEST_FIXTURES) + "/../../assets");
    engine_ = std::make_unique<engine::Engine>(config());
    // As the game starts: the match scenes' walls, floor and navigation mesh are real.
    physics::PhysicsWorld::Install(*engine_);
    InstallGame();
  }

  void TearDown() override {
    Core::ResetRegistryForTests();
    engine_.reset();
    Core::ResetRegistryForTests();
    TimeManager::SetClockForTests({});
    storage::PlayerPrefs::Close();
    dataFolder_.reset();
  }

  virtual engine::EngineConfig config() const { return {}; }

  engine::Engine& engine() { return *engine_; }
  const std::string& activeScene() { return engine_->scenes().activeSceneName(); }

  void runFrames(int n, float dt = Frame60) {
    for (int i = 0; i < n; ++i) engine_->runFrame(dt);
  }
  // Runs frames of `dt` until `done` holds (checked after each frame) or `maxSeconds` of game
  // time have run; true when `done` held.
  bool runUntil(const std::function<bool()>& done, double maxSeconds, float dt = Frame60) {
    const double end = engine_->time() + maxSeconds;
    while (engine_->time() < end) {
      engine_->runFrame(dt);
      if (done()) return true;
    }
    return false;
  }

  // Loads "First" as the engine's first scene, as the program does.
  void startFromFirst() { ASSERT_TRUE(engine_->scenes().LoadSceneNow("First")); }
  // A second launch: start-up runs through to the lobby.
  void startToLobby() {
    storage::PlayerPrefs::SetInt("fs", 1);
    startFromFirst();
    ASSERT_TRUE(runUntil([this] { return activeScene() == "Lobby"; }, 10.0));
  }

  std::string dataDir_;
  std::optional<storage::TemporaryFolder> dataFolder_;  // removed at tear-down

 private:
  std::unique_ptr<engine::Engine> engine_;
};

// Start-up has run through to the lobby (a second launch) before the test body.
class StartedCoreTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    startToLobby();
  }
};

// The "Start-up: …" lines of a capture, in order, with the step text only.
inline std::vector<std::string> startUpSteps(const engine::LogCapture& log) {
  std::vector<std::string> steps;
  const std::string prefix = "Start-up: ";
  for (const engine::LogEntry& e : log.entries())
    if (e.text.rfind(prefix, 0) == 0) steps.push_back(e.text.substr(prefix.size()));
  return steps;
}

}  // namespace volley::testing
