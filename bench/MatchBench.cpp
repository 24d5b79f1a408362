// A busy match on a real map: 20 fighters with their own bot logic, kept alive by the mode's
// respawns, throwing volleys (about 60 weapons in flight), the bonus spawner holding 3 000 points,
// and the per-map navmesh build. Reports the heap allocations of a steady-state frame, which the
// pools are there to keep at zero.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "AllocationCounter.h"
#include "ai/Autopilot.h"
#include "ai/BotController.h"
#include "app/StartUp.h"
#include "catalogues/GameSettings.h"
#include "catalogues/PerkType.h"
#include "combat/BonusesSpawner.h"
#include "combat/Bullet.h"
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
#include "platform/storage/TemporaryFolder.h"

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

// "Level2" spread 1.5 times wider (48 × 48 units, the obstacles with it) and the bonus spawner let
// up to 3 000 points (the grid holds about 400): the stress map of the match benchmarks. Wider
// maps spread 20 fighters so thin that their own logic seldom finds anyone to throw at.
std::string bigArenaText() {
  constexpr float k = 1.5f;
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

// The fighters of the match, bots and player.
template <class F>
void forEachFighter(F&& f) {
  for (const auto& ref : GameCore::PlayersInRoom)
    if (Character* c = ref.get()) f(*c);
}

// Weapons thrown and still flying: not lying stuck in an obstacle, not back in the pool. Counted
// once each, though a weapon may still be listed by a fighter who threw it in an earlier life.
int weaponsInFlight() {
  static std::vector<const Bullet*> seen;
  seen.clear();
  forEachFighter([&](Character& c) {
    if (!c.skin) return;
    for (const auto& ref : c.skin->spawnedBullets)
      if (const Bullet* b = ref.get(); b && !b->IsStoped() && b->gameObject().activeInHierarchy()) seen.push_back(b);
  });
  std::sort(seen.begin(), seen.end());
  return static_cast<int>(std::unique(seen.begin(), seen.end()) - seen.begin());
}

// What the frame's spawns and deaths change: one mark per fighter, compared frame to frame, and
// the perk record each fighter had when last seen.
struct FighterMarks {
  std::vector<int64_t> marks;
  std::vector<const PerksProgress*> records;
};

// The real start-up to the lobby, then an IO match on the stress map with 19 bots of the match's
// own making, playing with their own logic, and the player on the autopilot. Fighters that die
// come back as the mode brings them back (a death shows for a moment first, so about 14 of the 20
// are up at any time). At every life the bots take wide-volley perks, so that about 60 weapons
// are in flight.
class BusyMatch {
 public:
  // The perks every bot holds at every life: wide volleys, so that the flight fills.
  static constexpr std::pair<PerkType, int> kVolleyPerks[] = {
      {PerkType::ExtraBullet, 2}, {PerkType::FiremodeSides, 1}, {PerkType::FiremodeBack, 1},
      {PerkType::ReloadSpeed, 2}, {PerkType::ThrowDistance, 2}, {PerkType::BulletPlayersPenetration, 1},
      {PerkType::MaxHealth, 3}};

  BusyMatch() : autopilot_(4242) {
    engine::Log::setPrinting(false);
    storage::DataFolder::SetPath(dir_.path());
    storage::PlayerPrefs::OpenInMemory();
    storage::PlayerPrefs::SetInt("fs", 1);
    engine::EngineConfig config;
    config.seed = 4242;
    engine_ = std::make_unique<engine::Engine>(config);
    physics::PhysicsWorld::Install(*engine_);
    InstallGame();
    if (!engine_->scenes().LoadSceneNow("First")) return;
    if (!runUntil(
            *engine_, [&] { return engine_->scenes().activeSceneName() == "Lobby"; }, 120))
      return;
    GameCore::TargetGameMode = GameMode::IO;
    if (Core::GameSettings) Core::GameSettings->Bots.BotsNumber = Fighters - 1;
    // What the start-match routine does with a scene file, with the stress map's text.
    const std::string arena = bigArenaText();
    if (arena.empty() || !engine_->scenes().LoadSceneFromText("BenchArena", arena) || !Core::Connection) return;
    Core::Connection->JoinRoom();
    if (!runUntil(
            *engine_,
            [] {
              return GameCore::IsHere && GameCore::Match.States && GameCore::Match.Me &&
                     GameCore::Match.States->state == GameState::Game;
            },
            30))
      return;
    // Fill the flight and let the pools grow to what the match needs: five minutes of volleys
    // (fighters change weapons at every life, and each weapon's thrown copies have their own pool).
    for (int i = 0; i < 18000; ++i) frame();
    int fighters = 0;
    forEachFighter([&](Character&) { ++fighters; });
    ready_ = fighters == Fighters;
  }
  ~BusyMatch() {
    engine_.reset();
    Core::ResetRegistryForTests();
    storage::PlayerPrefs::Close();
  }

  bool ready() const { return ready_; }
  engine::Engine& engine() { return *engine_; }

  // Spawns, deaths and perk changes in the last frame (they swap models and make records).
  bool eventful() const { return eventful_; }

  void frame() {
    std::swap(before_, after_);  // nothing changes them between frames
    // The player is one of the twenty the bench keeps fighting: every second life it is offered
    // is granted, as a watched video would (a real player runs out of them and the match ends).
    // Granted at the start of the next frame, so that the frame of the death shows it.
    if (Character::meWaitingForAdsLife && GameCore::Match.Me) GameCore::Match.Me->AdsForLife(true);
    autopilot_.step(Frame);
    engine_->runFrame(Frame);
    after_.marks.clear();
    after_.records.clear();
    bool toughened = false;
    size_t i = 0;
    forEachFighter([&](Character& c) {
      const int64_t mark = (static_cast<int64_t>(c.Deaths) << 2) | (c.Spawned ? 2 : 0) | (c.isDead() ? 1 : 0);
      const PerksProgress* record = c.perksProgress.get();
      // Perks are taken at each new life (a new record, or a change of the fighter's state).
      const bool fresh = i >= before_.marks.size() || before_.marks[i] != mark || before_.records[i] != record;
      if (fresh && c.bot && c.perksProgress)
        for (const auto& [perk, level] : kVolleyPerks)
          for (int guard = 0; guard < 8 && c.perksProgress->GetPerkLevel(perk) < level; ++guard) {
            c.perksProgress->Upgrade(perk);
            toughened = true;
          }
      after_.marks.push_back(mark);
      after_.records.push_back(record);
      ++i;
    });
    eventful_ = toughened || before_.marks != after_.marks;
  }

  int alive() const {
    int n = 0;
    forEachFighter([&](Character& c) { n += c.Spawned && !c.isDead() ? 1 : 0; });
    return n;
  }

 private:
  storage::TemporaryFolder dir_{"volley-bench"};
  std::unique_ptr<engine::Engine> engine_;
  Autopilot autopilot_;
  FighterMarks before_, after_;
  bool eventful_ = false;
  bool ready_ = false;
};

// Frames sorted by what happened in them, and the allocations of each kind.
struct FrameTally {
  int64_t frames = 0, allocations = 0;
  int64_t quietFrames = 0, quietAllocations = 0;    // nobody spawned or died
  int64_t steadyFrames = 0, steadyAllocations = 0;  // and no object was built either
  int64_t allocatingSteadyFrames = 0;

  void add(int64_t made, bool eventful, bool built) {
    ++frames;
    allocations += made;
    if (eventful) return;
    ++quietFrames;
    quietAllocations += made;
    if (built) return;
    ++steadyFrames;
    steadyAllocations += made;
    allocatingSteadyFrames += made > 0 ? 1 : 0;
  }
  void report(benchmark::State& state) const {
    auto per = [](int64_t a, int64_t n) { return n ? static_cast<double>(a) / static_cast<double>(n) : 0.0; };
    state.counters["allocs_per_frame"] = per(allocations, frames);
    // Frames in which nobody spawned or died: running, turning, throwing, hitting, collecting.
    state.counters["allocs_per_quiet_frame"] = per(quietAllocations, quietFrames);
    state.counters["quiet_frames"] = static_cast<double>(quietFrames);
    // Quiet frames in which no object was built either (a pool runs dry when a weapon of a new
    // kind is thrown by more fighters at once than ever before): the steady state, which must
    // read 0.
    state.counters["allocs_per_steady_frame"] = per(steadyAllocations, steadyFrames);
    state.counters["steady_frames"] = static_cast<double>(steadyFrames);
    state.counters["allocating_steady_frames"] = static_cast<double>(allocatingSteadyFrames);
  }
};

void BM_MatchFrame20Fighters(benchmark::State& state) {
  BusyMatch match;
  if (!match.ready()) {
    state.SkipWithError("the match did not start");
    return;
  }
  FrameTally tally;
  int64_t weapons = 0, alive = 0, samples = 0;
  const char* trace = std::getenv("VOLLEY_TRACE_ALLOCATIONS");
  double wall = 0;  // seconds inside match.frame()
  for (auto _ : state) {
    if (trace) bench::TraceNextAllocations(std::atoi(trace));
    const int64_t before = bench::AllocationCount();
    const int64_t objectsBefore = match.engine().objectsCreated();
    const auto start = std::chrono::steady_clock::now();
    match.frame();
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int64_t made = bench::AllocationCount() - before;
    tally.add(made, match.eventful(), match.engine().objectsCreated() != objectsBefore);
    if (trace) std::fprintf(stderr, "=== frame %s\n", match.eventful() ? "eventful" : "quiet");
    // Sampled: reading every weapon's handle costs a few per cent of a frame.
    if (tally.frames % 8 == 0) {
      weapons += weaponsInFlight();
      alive += match.alive();
      ++samples;
    }
  }
  bench::TraceNextAllocations(0);
  const double frames = static_cast<double>(tally.frames);
  state.counters["fighters_alive"] = static_cast<double>(alive) / static_cast<double>(samples);
  state.counters["weapons_in_flight"] = static_cast<double>(weapons) / static_cast<double>(samples);
  state.counters["bonus_points"] = GameCore::Match.Bonuses ? GameCore::Match.Bonuses->pointsNumber : 0;
  // A frame is 1/60 s of game: the cost of one game second, to set beside the library floor's.
  state.counters["ms_per_game_s"] = wall / frames * 60.0 * 1e3;
  tally.report(state);
}
BENCHMARK(BM_MatchFrame20Fighters)->Unit(benchmark::kMicrosecond)->Iterations(3000)->UseRealTime();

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
  state.counters["weapons_in_flight"] = weaponsInFlight();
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
    for (int a = 0; a < arenas[w - 1]; ++a)
      scenes.push_back("World" + std::to_string(w) + "_Arena" + std::to_string(a));
  for (const std::string& s : scenes)
    benchmark::RegisterBenchmark(("BM_NavMeshBuildScene/" + s).c_str(), BM_NavMeshBuildScene, s)
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
