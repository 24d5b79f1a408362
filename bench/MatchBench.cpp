// A busy match on a real map: 20 fighters running and throwing volleys (about 60 weapons in
// flight), the bonus spawner holding 3 000 points, and the per-map navmesh build. Reports the
// heap allocations of a steady-state frame, which the pools are there to keep at zero.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AllocationCounter.h"
#include "ai/BotController.h"
#include "ai/BotLogicEmpty.h"
#include "app/StartUp.h"
#include "catalogues/GameSettings.h"
#include "catalogues/PerkType.h"
#include "combat/BonusesSpawner.h"
#include "combat/CharSkin.h"
#include "combat/Character.h"
#include "core/Core.h"
#include "match/GameCore.h"
#include "match/GameStates.h"
#include "match/RoomConnection.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"

namespace {

using namespace volley;
namespace fs = std::filesystem;

constexpr float Frame = 1.0f / 60.0f;
constexpr int Fighters = 20;

bool runUntil(engine::Engine& e, const std::function<bool()>& done, double limit) {
  const double end = e.time() + limit;
  while (e.time() < end) {
    e.runFrame(Frame);
    if (done()) return true;
  }
  return false;
}

// "Level2" spread 3.6 times wider (115 × 115 units, the obstacles with it), so that its grid holds
// 3 000 bonus points: the stress map of the match benchmarks.
std::string bigArenaText() {
  constexpr float k = 3.6f;
  const auto text = engine::Resources::LoadText("Scenes/Level2");
  if (!text) return {};
  nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (!doc.is_object() || !doc.contains("objects")) return {};
  auto spread = [&](nlohmann::json& o, bool resize) {
    if (o.contains("position") && o["position"].size() == 3) {
      o["position"][0] = o["position"][0].get<float>() * k;
      o["position"][2] = o["position"][2].get<float>() * k;
    }
    if (resize && o.contains("scale") && o["scale"].size() == 3) {
      o["scale"][0] = o["scale"][0].get<float>() * k;
      o["scale"][2] = o["scale"][2].get<float>() * k;
    }
  };
  for (nlohmann::json& root : doc["objects"]) {
    const std::string name = root.value("name", "");
    spread(root, name == "Floor");
    if (name == "GameCore" && root.contains("components"))
      for (nlohmann::json& c : root["components"])
        if (c.value("type", "") == "BonusesSpawner") c["MaxBonuses"] = 3000;
    const bool solid = name == "Walls" || name == "Obstacles" || name == "TutorialWalls";
    if (root.contains("children"))
      for (nlohmann::json& child : root["children"]) spread(child, solid);
  }
  return doc.dump();
}

// The real start-up to the lobby, an IO match on the stress map, and 19 bots that circle the map's middle
// throwing three-weapon volleys without pause; dead ones come back once hidden.
class BusyMatch {
 public:
  BusyMatch() {
    engine::Log::setPrinting(false);
    std::string pattern = (fs::temp_directory_path() / "volley-bench-XXXXXX").string();
    dir_ = mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
    storage::DataFolder::SetPath(dir_);
    storage::PlayerPrefs::OpenInMemory();
    storage::PlayerPrefs::SetInt("fs", 1);
    engine::EngineConfig config;
    config.seed = 4242;
    engine_ = std::make_unique<engine::Engine>(config);
    physics::PhysicsWorld::Install(*engine_);
    InstallGame();
    if (!engine_->scenes().LoadSceneNow("First")) return;
    if (!runUntil(*engine_, [&] { return engine_->scenes().activeSceneName() == "Lobby"; }, 120)) return;
    GameCore::TargetGameMode = GameMode::IO;
    // The bench makes its own 19 bots and steers them; the match itself creates none.
    if (Core::GameSettings) Core::GameSettings->Bots.BotsNumber = 0;
    // What the start-match routine does with a scene file, with the stress map's text.
    const std::string arena = bigArenaText();
    if (arena.empty() || !engine_->scenes().LoadSceneFromText("BenchArena", arena) || !Core::Connection) return;
    Core::Connection->JoinRoom();
    if (!runUntil(*engine_, [] { return GameCore::IsHere && GameCore::Match.States && GameCore::Match.Me &&
                                        GameCore::Match.States->state == GameState::Game; }, 30))
      return;
    const std::string botTemplate = "BotCharacter";
    for (int i = 1; i < Fighters; ++i)
      if (engine::GameObject* o = engine_->instantiate(botTemplate))
        if (Character* c = o->getComponent<Character>()) bots_.push_back(c);
    engine_->runFrame(Frame);
    for (Character* c : bots_) spawn(*c, true);
    // Fill the flight and let the pools grow to what the match needs: five minutes of volleys
    // (bots change weapons at every life, and each weapon's thrown copies have their own pool).
    for (int i = 0; i < 18000; ++i) frame();
    ready_ = bots_.size() == Fighters - 1;
  }
  ~BusyMatch() {
    bots_.clear();
    engine_.reset();
    Core::ResetRegistryForTests();
    storage::PlayerPrefs::Close();
    std::error_code ignored;
    if (dir_ != "/tmp") fs::remove_all(dir_, ignored);
  }

  bool ready() const { return ready_; }
  engine::Engine& engine() { return *engine_; }

  // Spawns and deaths in the last frame (they subscribe, swap models and make records).
  int events() const { return events_; }

  void frame() {
    ++tick_;
    events_ = 0;
    int deathsBefore = 0, deadBefore = 0;
    for (Character* c : bots_) {
      deathsBefore += c->Deaths;
      deadBefore += c->isDead() ? 1 : 0;
    }
    for (size_t i = 0; i < bots_.size(); ++i) {
      Character& c = *bots_[i];
      if (c.isDead()) {
        if (!c.Spawned) {
          spawn(c, false);
          ++events_;
        }
        continue;
      }
      // Circle the middle, each bot at its own phase, always throwing.
      const float a = static_cast<float>(tick_) * 0.01f + static_cast<float>(i) * 0.33f;
      const glm::vec3 target(std::cos(a) * 9.0f, 0.0f, std::sin(a) * 9.0f);
      glm::vec3 d = target - c.position();
      d.y = 0;
      const float len = std::sqrt(d.x * d.x + d.z * d.z);
      c.bot->Move = len > 0.1f ? glm::vec2(d.x / len, d.z / len) : glm::vec2(0.0f);
      c.bot->Fire = true;
    }
    engine_->runFrame(Frame);
    // The bots' own logic would steer them: an empty one leaves the bench's input in place (a
    // spawn attaches a new logic; that frame counts as an event anyway).
    for (Character* c : bots_)
      if (auto* controller = dynamic_cast<BotController*>(c->bot);
          controller && !dynamic_cast<BotLogicEmpty*>(controller->botLogic.get())) {
        controller->botLogic = std::make_unique<BotLogicEmpty>();
        controller->botLogic->Init(*controller);
        if (c->perksProgress) toughen(*c);
        ++events_;
      }
    int deathsAfter = 0, deadAfter = 0;
    for (Character* c : bots_) {
      deathsAfter += c->Deaths;
      deadAfter += c->isDead() ? 1 : 0;
    }
    // A death shows on the frame health reaches 0 and again when the kill is credited.
    events_ += deathsAfter - deathsBefore + (deadAfter > deadBefore ? deadAfter - deadBefore : 0);
  }

  int alive() const {
    int n = 0;
    for (Character* c : bots_) n += c->Spawned && !c->isDead() ? 1 : 0;
    return n;
  }

  int weaponsInFlight() const {
    int n = 0;
    for (Character* c : bots_)
      if (c->skin) n += static_cast<int>(c->skin->spawnedBullets.size());
    if (GameCore::Match.Me && GameCore::Match.Me->skin) n += static_cast<int>(GameCore::Match.Me->skin->spawnedBullets.size());
    return n;
  }

 private:
  static void spawn(Character& c, bool first) {
    c.SpawnRandom(first);
    toughen(c);
  }
  // Three-weapon volleys.
  static void toughen(Character& c) {
    while (c.perksProgress->GetPerkLevel(PerkType::ExtraBullet) < 2) c.perksProgress->Upgrade(PerkType::ExtraBullet);
  }

  std::string dir_;
  std::unique_ptr<engine::Engine> engine_;
  std::vector<Character*> bots_;
  int64_t tick_ = 0;
  int events_ = 0;
  bool ready_ = false;
};

void BM_MatchFrame20Fighters(benchmark::State& state) {
  BusyMatch match;
  if (!match.ready()) {
    state.SkipWithError("the match did not start");
    return;
  }
  int64_t frames = 0, weapons = 0, quietFrames = 0, quietAllocations = 0, allocations = 0;
  int64_t steadyFrames = 0, steadyAllocations = 0, alive = 0;
  const char* trace = std::getenv("VOLLEY_TRACE_ALLOCATIONS");
  for (auto _ : state) {
    if (trace) bench::TraceNextAllocations(std::atoi(trace));
    const int64_t before = bench::AllocationCount();
    const int64_t objectsBefore = match.engine().objectsCreated();
    match.frame();
    const int64_t made = bench::AllocationCount() - before;
    const bool built = match.engine().objectsCreated() != objectsBefore;
    allocations += made;
    if (trace) std::fprintf(stderr, "=== frame %s\n", match.events() == 0 ? "quiet" : "eventful");
    if (match.events() == 0) {
      ++quietFrames;
      quietAllocations += made;
      if (!built) {
        ++steadyFrames;
        steadyAllocations += made;
      }
    }
    ++frames;
    weapons += match.weaponsInFlight();
    alive += match.alive();
  }
  bench::TraceNextAllocations(0);
  state.counters["bots_alive"] = static_cast<double>(alive) / static_cast<double>(frames);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  // Frames in which nobody spawned or died: running, turning, throwing, hitting, collecting.
  state.counters["allocs_per_quiet_frame"] =
      quietFrames ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : 0.0;
  state.counters["quiet_frames"] = static_cast<double>(quietFrames);
  // Quiet frames in which no pool grew either (a pool runs dry when a weapon of a new kind is
  // thrown by more fighters at once than ever before): the steady state, which must read 0.
  state.counters["allocs_per_steady_frame"] =
      steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0.0;
  state.counters["steady_frames"] = static_cast<double>(steadyFrames);
  state.counters["weapons"] = static_cast<double>(weapons) / static_cast<double>(frames);
  state.counters["bonus_points"] = GameCore::Match.Bonuses ? GameCore::Match.Bonuses->pointsNumber : 0;
}
BENCHMARK(BM_MatchFrame20Fighters)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The physics step alone, in the same busy match (0.02 s, contacts and triggers included).
void BM_MatchPhysicsStep20Fighters(benchmark::State& state) {
  BusyMatch match;
  if (!match.ready()) {
    state.SkipWithError("the match did not start");
    return;
  }
  engine::PhysicsSystem* physics = match.engine().physics();
  int64_t steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    match.frame();  // the game moves on between measured steps, as it does between real ones
    state.ResumeTiming();
    physics->step(0.02f);
    ++steps;
  }
  state.counters["weapons"] = match.weaponsInFlight();
}
BENCHMARK(BM_MatchPhysicsStep20Fighters)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// Building the navmesh of each shipped match scene from its floor and obstacles.
void BM_NavMeshBuildScene(benchmark::State& state, const std::string& scene) {
  engine::Log::setPrinting(false);
  engine::Engine e;
  physics::PhysicsWorld::Install(e);
  InstallGame();
  if (!e.scenes().LoadSceneNow(scene)) {
    state.SkipWithError("scene did not load");
    return;
  }
  navigation::NavMesh mesh;
  for (auto _ : state) benchmark::DoNotOptimize(mesh.BuildFromScene(e));
  state.counters["polygons"] = mesh.Stats().polygons;
}

const bool registered = [] {
  std::vector<std::string> scenes = {"Level1", "Level2", "Level3"};
  const int arenas[] = {3, 4, 4, 5, 5};
  for (int w = 1; w <= 5; ++w)
    for (int a = 0; a < arenas[w - 1]; ++a) scenes.push_back("World" + std::to_string(w) + "_Arena" + std::to_string(a));
  for (const std::string& s : scenes)
    benchmark::RegisterBenchmark(("BM_NavMeshBuildScene/" + s).c_str(), BM_NavMeshBuildScene, s)
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
