// FightTestSupport: a small arena with the shipped catalogues, a profile, every component and
// template registered, and helpers to create fighters and drive frames, for the fight's tests.
#pragma once

// Index
//   SmallArenaScene   the map every fight test plays on (text of a scene file)
//   FightTest         the fixture: engine with physics, catalogues, profile, arena, fighters
//   helpers           creating the player and bots, placing them, running frames and steps

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "ai/BotController.h"
#include "app/CataloguePools.h"
#include "app/GameComponents.h"
#include "app/StartUp.h"
#include "catalogues/Catalogues.h"
#include "catalogues/GameData.h"
#include "catalogues/GameSettings.h"
#include "catalogues/PerksData.h"
#include "combat/Character.h"
#include "combat/FighterTemplates.h"
#include "core/Core.h"
#include "core/GlobalEvents.h"
#include "match/GameCore.h"
#include "match/GameModeBase.h"
#include "match/GameStates.h"
#include "match/RoomConnection.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Templates.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/TemporaryFolder.h"
#include "profile/PlayerData.h"
#include "profile/ProfileStartUp.h"

namespace volley::testing {

// One frame of this length runs exactly one physics step (0.02 s).
inline constexpr float FightFrame = 0.02f;

// A 20 × 20 arena: floor, four walls, crates at (-3, 0, 6) and (-3, 0, -3); the match objects of
// every match scene; one trap (2 × 2 at (6, 0, 6)), one power-up stand (at (-6, 0, 6)), and a
// bonus area away from the spawn points (x 0 … 8, z 2 … 8; empty until a test fills it with
// BonusesSpawner::OnJoinedRoomCustom, as there is no room here). Spawn points sit at
// (-6, 0, -6), (0, 0, -2), (6, 0, -2) and (-6, 0, 0); the tutorial point at (0, 0, 2).
inline const char* const SmallArenaScene = R"({"objects": [
  {"name": "Floor", "layer": "Ground", "scale": [20, 1, 20],
   "components": [{"type": "NavMeshSurface"}, {"type": "BoxCollider"}]},
  {"name": "NavMesh", "components": [{"type": "NavMeshBuilder"}]},
  {"name": "Walls", "children": [
    {"name": "WallNorth", "layer": "Obstacles", "position": [0, 1, 10.5], "scale": [22, 2, 1], "components": [{"type": "BoxCollider"}]},
    {"name": "WallSouth", "layer": "Obstacles", "position": [0, 1, -10.5], "scale": [22, 2, 1], "components": [{"type": "BoxCollider"}]},
    {"name": "WallEast", "layer": "Obstacles", "position": [10.5, 1, 0], "scale": [1, 2, 22], "components": [{"type": "BoxCollider"}]},
    {"name": "WallWest", "layer": "Obstacles", "position": [-10.5, 1, 0], "scale": [1, 2, 22], "components": [{"type": "BoxCollider"}]}]},
  {"name": "Obstacles", "children": [
    {"name": "Crate0", "layer": "Obstacles", "position": [-3, 0.6, 6], "scale": [1.5, 1.2, 1.5], "components": [{"type": "BoxCollider"}]},
    {"name": "Crate1", "layer": "Obstacles", "position": [-3, 0.6, -3], "scale": [1.5, 1.2, 1.5], "components": [{"type": "BoxCollider"}]}]},
  {"name": "GameCore", "components": [{"type": "GameCore"}, {"type": "GameStates"}, {"type": "BonusesSpawner", "MaxBonuses": 3000}]},
  {"name": "SpawnPoints", "components": [{"type": "SpawnPoints", "tutorialPoints": "TutorialSpawnPoints"}], "children": [
    {"name": "Spawn0", "position": [-6, 0, -6]}, {"name": "Spawn1", "position": [0, 0, -2]},
    {"name": "Spawn2", "position": [6, 0, -2]}, {"name": "Spawn3", "position": [-6, 0, 0]}]},
  {"name": "TutorialSpawnPoints", "children": [{"name": "Tutorial0", "position": [0, 0, 2]}]},
  {"name": "WayPoints", "components": [{"type": "WayPoints"}], "children": [
    {"name": "Way0", "position": [0, 0, 0]}, {"name": "Way1", "position": [-7, 0, -7]}, {"name": "Way2", "position": [7, 0, -7]},
    {"name": "Way3", "position": [7, 0, 7]}, {"name": "Way4", "position": [-7, 0, 7]}]},
  {"name": "BonusArea", "components": [{"type": "Corners"}], "children": [
    {"name": "LeftBottom", "position": [0, 0, 2]}, {"name": "RightTop", "position": [8, 0, 8]}]},
  {"name": "ForwardDirection", "tag": "ForwardDirection", "rotation": [0, 0, 0]},
  {"name": "CameraRig", "components": [{"type": "CharCamera", "defailtCamSize": 9}], "children": [
    {"name": "Pivot", "rotation": [60, 0, 0], "children": [
      {"name": "Camera", "position": [0, 0, -30],
       "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 9, "aspect": 1.7778}]}]}]},
  {"name": "Blood", "components": [{"type": "BloodEffect"}], "children": [
    {"name": "Blood0", "components": [{"type": "ParticleSystem"}]},
    {"name": "Blood1", "components": [{"type": "ParticleSystem"}]},
    {"name": "Blood2", "components": [{"type": "ParticleSystem"}]}]},
  {"name": "PowerUps", "children": [
    {"name": "PowerUp0", "tag": "PowerUp", "layer": "Triggers", "position": [-6, 0, 6],
     "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 0.8},
       {"type": "PowerUp", "restoreTime": 20, "restoreTimerField": "RestoreTimer", "configs": [
         {"type": 1, "weight": 1, "duration": 20, "graphics": "QuadDamage"},
         {"type": 2, "weight": 1, "duration": 20, "graphics": "Regenerate"},
         {"type": 3, "weight": 1, "duration": 20, "graphics": "Haste"}]}],
     "children": [{"name": "QuadDamage", "components": [{"type": "MeshRenderer"}]},
                  {"name": "Regenerate", "components": [{"type": "MeshRenderer"}]},
                  {"name": "Haste", "components": [{"type": "MeshRenderer"}]},
                  {"name": "RestoreTimer", "components": [{"type": "Text"}]}]}]},
  {"name": "Traps", "children": [
    {"name": "Trap0", "tag": "Trap", "layer": "Triggers", "position": [6, 0, 6], "scale": [2, 1, 2],
     "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "Trap", "damage": 10}, {"type": "MeshRenderer"}]}]}
]})";

// A bot whose input only the test writes: the controller still attaches a logic at every spawn
// (name, loadout, look), but the logic never runs, so Move and Fire stay as the test left them,
// and the bot spawns only when the test says so.
class ScriptedBot : public BotController {
 public:
  using BotController::update;
  void update(float deltaTime) override { PlayerInput::update(deltaTime); }
};

// The fixture. Every test gets an empty registry, an in-memory preference store, its own data
// folder, a seeded engine with the physics world, the shipped catalogues loaded and initialised,
// a new profile in Core::Player, the global-event hub, and the arena (mode() and sceneText()
// may be overridden before SetUp runs). No fighter exists until a test makes one.
class FightTest : public ::testing::Test {
 protected:
  // The match mode the arena is created for (GameCore::TargetGameMode).
  virtual GameMode mode() const { return GameMode::IO; }
  virtual std::string sceneText() const { return SmallArenaScene; }
  // Set Core::FirstLaunch (the guided first game) before the arena is built.
  virtual bool firstLaunch() const { return false; }

  void SetUp() override {
    engine::Log::setPrintLevel(engine::LogLevel::Error);
    Core::ResetRegistryForTests();
    GameCore::ResetForTests();
    storage::PlayerPrefs::OpenInMemory();
    dataFolder_.emplace("volley-fight");
    ASSERT_TRUE(dataFolder_->valid());
    dataDir_ = dataFolder_->path();
    storage::DataFolder::SetPath(dataDir_);
    previousAssets_ = engine::Resources::assetsDir();
    const std::string assets = std::string(VOLLEY_TEST_FIXTURES) + "/../../assets";
    engine::Resources::setAssetsDir(assets);
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{.seed = 7, .assetsDir = assets});
    engine::Random::InitState(7);
    physics::PhysicsWorld::Install(*engine_);
    InstallGame();
    std::string error;
    ASSERT_TRUE(LoadCatalogues(&error)) << error;
    RegisterCatalogueTemplates();
    RegisterFightTestTemplates();
    InitCatalogues();
    CreateCataloguePools();
    player_ = &CreateRegistryProfile();
    player_->SetDefaults();
    player_->Init();
    player_->Equipment->CheckCurrentEquip();  // the default weapon and armour, as a first start gives
    Core::FirstLaunch = firstLaunch();
    GameCore::TargetGameMode = mode();
    GameCore::TutorialGame = firstLaunch();
    engine::GameObject& hub = engine_->createObject("GlobalEvents");
    hub.addComponent<GlobalEvents>();
    engine_->dontDestroyOnLoad(hub);
    ASSERT_TRUE(engine_->scenes().LoadSceneFromText("SmallArena", sceneText()));
    // The match states reach Game half a second in; with no local player yet nobody spawns.
    ASSERT_TRUE(
        runUntil([] { return GameCore::Match.States && GameCore::Match.States->state == GameState::Game; }, 3.0));
  }

  void TearDown() override {
    Character::meWaitingForAdsLife = false;
    Core::ResetRegistryForTests();
    engine_.reset();
    UnloadCatalogues();
    Core::ResetRegistryForTests();
    GameCore::ResetForTests();
    RoomConnection::GameEnded = false;
    Character::IsVideoReady = &MatchServices::IsRewardedVideoReady;
    engine::Templates::Clear();
    engine::Resources::setAssetsDir(previousAssets_);
    storage::PlayerPrefs::Close();
    dataFolder_.reset();
  }

  // The fighter templates of the tests: the game's fighters with inputs only the test writes
  // (Move, Fire): a plain PlayerInput for the player, a ScriptedBot for a bot.
  static constexpr const char* TestPlayerTemplate = "TestPlayerCharacter";
  static constexpr const char* TestBotTemplate = "TestBotCharacter";
  static void RegisterFightTestTemplates() {
    engine::Templates::Register(TestPlayerTemplate, [](engine::GameObject& obj) {
      BuildFighter(obj, FighterInput::None);
      obj.addComponent<PlayerInput>();
    });
    engine::Templates::Register(TestBotTemplate, [](engine::GameObject& obj) {
      BuildFighter(obj, FighterInput::None);
      obj.addComponent<ScriptedBot>();
    });
  }

  engine::Engine& engine() { return *engine_; }
  PlayerData& profile() { return *player_; }

  // The player's fighter, created (registered with the match) and, unless told otherwise,
  // spawned by SpawnRandom(true) as the match states would.
  Character& createPlayer(bool spawn = true) {
    engine::GameObject* obj = engine_->instantiate(TestPlayerTemplate);
    EXPECT_NE(obj, nullptr);
    Character* c = obj->getComponent<Character>();
    EXPECT_NE(c, nullptr);
    GameCore::SetMe(c);
    if (spawn) c->SpawnRandom(true);
    return *c;
  }
  // A bot fighter (the game's bot with a ScriptedBot for controller), spawned unless told
  // otherwise.
  Character& createBot(bool spawn = true) {
    engine::GameObject* obj = engine_->instantiate(TestBotTemplate);
    EXPECT_NE(obj, nullptr);
    Character* c = obj->getComponent<Character>();
    EXPECT_NE(c, nullptr);
    if (spawn) c->SpawnRandom(true);
    return *c;
  }
  // The input a test writes for this fighter (the player's PlayerInput, a bot's controller).
  static PlayerInput& inputOf(Character& c) { return *c.input; }

  // Puts the fighter at `p` at once: transform and body agree from the next step on.
  void placeAt(Character& c, const glm::vec3& p) {
    c.t->setPosition(p);
    c.lastPosition = p;
    c.prevPosition = p;
    physics::PhysicsWorld::Current()->SyncTransforms();
  }

  void runFrames(int n, float dt = FightFrame) {
    for (int i = 0; i < n; ++i) engine_->runFrame(dt);
  }
  void runSeconds(float seconds, float dt = FightFrame) {
    const double end = engine_->time() + seconds - dt * 0.5;
    while (engine_->time() < end) engine_->runFrame(dt);
  }
  // Frames of `dt` until `done` holds (checked after each frame) or `maxSeconds` have run.
  bool runUntil(const std::function<bool()>& done, double maxSeconds, float dt = FightFrame) {
    const double end = engine_->time() + maxSeconds;
    while (engine_->time() < end) {
      engine_->runFrame(dt);
      if (done()) return true;
    }
    return false;
  }

  // Runs frames of `dt` until the engine's running time reaches `seconds`.
  void runUntilTime(double seconds, float dt = FightFrame) {
    while (engine_->time() < seconds) engine_->runFrame(dt);
  }

  // Health and maximum health set directly (the fighter's next spawn recomputes them).
  static void setHealth(Character& c, int64_t health, int64_t maxHealth) {
    c.perksProgress->maxHealth = maxHealth;
    c.perksProgress->health = health;
  }
  // Kills `victim` with a hit from `killer` that no damage factor can soften.
  static void kill(Character& killer, Character& victim) {
    killer.ApplyHit(victim.viewID, Hit{.damage = victim.perksProgress->health * 1000 + 1000});
  }
  // Replaces the mode object of the match with a TestMode of `type` (see below).
  class TestMode;
  TestMode& installMode(GameMode type);

  std::string dataDir_;
  std::optional<storage::TemporaryFolder> dataFolder_;  // removed at tear-down
  std::string previousAssets_;

 private:
  std::unique_ptr<engine::Engine> engine_;
  PlayerData* player_ = nullptr;
};

// A mode object a test controls: its type, its players left and its ring; counts the calls the
// fighters make on it.
class FightTest::TestMode : public GameModeBase {
 public:
  GameMode type = GameMode::IO;
  std::optional<RingArea> ring;
  int spawned = 0;
  int fakeLeft = 0;
  GameMode Type() const override { return type; }
  void AddSpawnedPlayer() override { ++spawned; }
  void AddFakePlayerLeft() override { ++fakeLeft; }
  std::optional<RingArea> Ring() const override { return ring; }
};

inline FightTest::TestMode& FightTest::installMode(GameMode type) {
  engine::GameObject& obj = engine_->createObject("TestMode");
  auto& mode = obj.addComponent<TestMode>();
  mode.type = type;
  GameCore::Match.Mode = &mode;
  return mode;
}

// The same arena in the Arena mode (experience and levels count there once the arena manager
// holds world data).
class ArenaFightTest : public FightTest {
 protected:
  GameMode mode() const override { return GameMode::Arena; }
};

}  // namespace volley::testing
