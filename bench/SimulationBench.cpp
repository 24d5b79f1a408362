// Whole matches played headless, as `volley simulate` plays them: the speed in game seconds per
// wall second, the share of the match's time spent in physics, navigation and bot logic, how the
// cost grows with the fighters, and the allocations of the steady frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "app/Simulation.h"
#include "combat/Bullet.h"
#include "combat/CharSkin.h"
#include "combat/Character.h"
#include "combat/PerksProgress.h"
#include "core/Core.h"
#include "match/GameCore.h"
#include "match/GameStates.h"
#include "match/RoomConnection.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/TimeShare.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/TemporaryFolder.h"

namespace {

using namespace volley;
namespace fs = std::filesystem;

void simulate(benchmark::State& state, GameMode mode, int bots, double seconds) {
  engine::Log::setPrinting(false);
  engine::TimeShare::SetMeasuring(true);
  double game = 0, wall = 0, physics = 0, navigation = 0, botLogic = 0;
  int fighters = 0;
  uint32_t seed = 100;
  for (auto _ : state) {
    storage::TemporaryFolder folder("volley-simbench");
    if (!folder.valid()) {
      state.SkipWithError("no temporary folder");
      return;
    }
    app::SimulateOptions options;
    options.mode = mode;
    options.bots = bots;
    options.seconds = seconds;
    const app::SimulationResult r = app::RunSimulation(options, seed++, folder.path());
    storage::PlayerPrefs::Close();
    Core::ResetRegistryForTests();
    if (!r.error.empty() || r.matches.empty()) {
      state.SkipWithError(r.error.c_str());
      return;
    }
    for (const MatchReport& m : r.matches) {
      game += m.gameSeconds;
      wall += m.wallSeconds;
      physics += m.physicsSeconds;
      navigation += m.navigationSeconds;
      botLogic += m.botLogicSeconds;
      fighters = static_cast<int>(m.fighters.size());
    }
  }
  engine::TimeShare::SetMeasuring(false);
  state.counters["game_s_per_wall_s"] = wall > 0 ? game / wall : 0;
  state.counters["fighters"] = fighters;
  state.counters["physics_share"] = wall > 0 ? physics / wall : 0;
  state.counters["navigation_share"] = wall > 0 ? navigation / wall : 0;
  state.counters["bot_logic_share"] = wall > 0 ? botLogic / wall : 0;
  state.counters["rest_share"] = wall > 0 ? (wall - physics - navigation - botLogic) / wall : 0;
}

// An IO match of two minutes with the game settings' bot count.
void BM_SimulateIO(benchmark::State& state) { simulate(state, GameMode::IO, -1, 120); }
BENCHMARK(BM_SimulateIO)->Unit(benchmark::kMillisecond)->Iterations(3);

// A Battle Royale of 20 fighters (19 bots and the player) to its end, at most five minutes.
void BM_SimulateBattleRoyale20(benchmark::State& state) { simulate(state, GameMode::BattleRoyale, 19, 300); }
BENCHMARK(BM_SimulateBattleRoyale20)->Unit(benchmark::kMillisecond)->Iterations(3);

// How busy a match of this size is, per fighter, sampled every frame of a match that is not
// timed: with more fighters on the same map each one meets more rivals, so it may throw, hit and
// take perks more often. That is the game, not the engine's walk; these figures tell the two
// apart when the cost per fighter rises.
struct Crowding {
  double fighterFrames = 0;  // fighters up (spawned, alive), summed over frames
  double frames = 0;
  double inFlight = 0;    // thrown weapons still flying, summed over frames
  double launched = 0;    // weapons that started to fly (one throw may launch several)
  double neighbours = 0;  // other fighters up within a bot's chase range, summed over fighters up
  double touching = 0;    // other fighters up within 1 m: pairs Box2D's broadphase holds, at least
  double perks = 0;       // perk upgrades the fighters up have taken, summed
  double hits = 0;        // from the match reports
  double kills = 0;
  double gameSeconds = 0;
  // Where the untimed match's wall time went (the scopes of engine::TimeShare), less the time of
  // this counting itself.
  double wall = 0, physics = 0, botLogic = 0, counting = 0;
  std::vector<const Bullet*> flying, before;
  std::vector<glm::vec3> up;

  void frame() {
    const auto start = std::chrono::steady_clock::now();
    before.swap(flying);
    flying.clear();
    up.clear();
    for (const auto& ref : GameCore::PlayersInRoom) {
      const Character* c = ref.get();
      if (!c) continue;
      if (c->Spawned && !c->isDead()) {
        up.push_back(c->position());
        if (c->perksProgress) perks += c->perksProgress->totalLevel;
      }
      if (c->skin)
        for (const auto& b : c->skin->spawnedBullets)
          if (const Bullet* w = b.get(); w && !w->IsStoped() && w->gameObject().activeInHierarchy())
            flying.push_back(w);
    }
    std::sort(flying.begin(), flying.end());
    flying.erase(std::unique(flying.begin(), flying.end()), flying.end());
    for (const Bullet* w : flying)
      if (!std::binary_search(before.begin(), before.end(), w)) ++launched;
    constexpr float ChaseRange = 10.0f;  // the middle of the bots' 8 … 12
    for (size_t i = 0; i < up.size(); ++i)
      for (size_t j = i + 1; j < up.size(); ++j) {
        const float dx = up[i].x - up[j].x, dz = up[i].z - up[j].z;
        const float d2 = dx * dx + dz * dz;
        if (d2 < ChaseRange * ChaseRange) neighbours += 2;
        if (d2 < 1.0f) touching += 2;
      }
    fighterFrames += static_cast<double>(up.size());
    inFlight += static_cast<double>(flying.size());
    ++frames;
    counting += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
};

// Cost growth: IO matches of one game minute with 8, 20, 50 and 100 fighters (the player and
// bots). The cost of one game second and its share per fighter; growth is linear when the
// per-fighter figure stays level and the difference of two sizes over their fighters matches it.
// One more match of the first seed, untimed, gives the crowding figures per fighter.
void BM_SimulateIOFighters(benchmark::State& state) {
  const int fighters = static_cast<int>(state.range(0));
  engine::Log::setPrinting(false);
  double game = 0, wall = 0;
  int played = 0;
  uint32_t seed = 300;
  Crowding crowd;
  auto play = [&](uint32_t matchSeed, bool count) {
    std::string pattern = (fs::temp_directory_path() / "volley-simbench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      state.SkipWithError("no temporary folder");
      return false;
    }
    app::SimulateOptions options;
    options.mode = GameMode::IO;
    options.bots = fighters - 1;
    options.seconds = 60;
    if (count) options.afterFrame = [&] { crowd.frame(); };
    engine::TimeShare::SetMeasuring(count);
    const app::SimulationResult r = app::RunSimulation(options, matchSeed, pattern);
    engine::TimeShare::SetMeasuring(false);
    storage::PlayerPrefs::Close();
    Core::ResetRegistryForTests();
    std::error_code ignored;
    fs::remove_all(pattern, ignored);
    if (!r.error.empty() || r.matches.empty()) {
      state.SkipWithError(r.error.c_str());
      return false;
    }
    for (const MatchReport& m : r.matches) {
      if (count) {
        crowd.gameSeconds += m.gameSeconds;
        crowd.wall += m.wallSeconds;
        crowd.physics += m.physicsSeconds;
        crowd.botLogic += m.botLogicSeconds;
        for (const FighterReport& f : m.fighters) {
          crowd.hits += f.hits;
          crowd.kills += f.kills;
        }
        continue;
      }
      game += m.gameSeconds;
      wall += m.wallSeconds;
      played = static_cast<int>(m.fighters.size());
    }
    return true;
  };
  for (auto _ : state)
    if (!play(seed++, false)) return;
  if (!play(300, true)) return;
  const double perGameSecond = game > 0 ? wall / game * 1e6 : 0;  // µs of wall time
  state.counters["fighters"] = played;
  state.counters["us_per_game_s"] = perGameSecond;
  state.counters["us_per_fighter_game_s"] = played > 0 ? perGameSecond / played : 0;
  state.counters["game_s_per_wall_s"] = wall > 0 ? game / wall : 0;
  auto per = [](double a, double b) { return b > 0 ? a / b : 0.0; };
  const double fighterSeconds = crowd.gameSeconds * played;
  state.counters["up_share"] = per(crowd.fighterFrames, crowd.frames * played);
  state.counters["launched_per_fighter_s"] = per(crowd.launched, fighterSeconds);
  state.counters["hits_per_fighter_s"] = per(crowd.hits, fighterSeconds);
  state.counters["kills_per_fighter_s"] = per(crowd.kills, fighterSeconds);
  state.counters["in_flight_per_fighter"] = per(crowd.inFlight, crowd.frames * played);
  state.counters["neighbours_in_chase_range"] = per(crowd.neighbours, crowd.fighterFrames);
  state.counters["neighbours_within_1m"] = per(crowd.touching, crowd.fighterFrames);
  state.counters["perks_taken"] = per(crowd.perks, crowd.fighterFrames);
  // µs per fighter per game second of the untimed match, split: the physics step (Box2D and the
  // pose copies), the bots' decisions (with their ray casts and paths), and all the rest.
  state.counters["physics_us_per_fighter_s"] = per(crowd.physics * 1e6, fighterSeconds);
  state.counters["bot_logic_us_per_fighter_s"] = per(crowd.botLogic * 1e6, fighterSeconds);
  state.counters["rest_us_per_fighter_s"] =
      per((crowd.wall - crowd.counting - crowd.physics - crowd.botLogic) * 1e6, fighterSeconds);
}
BENCHMARK(BM_SimulateIOFighters)->Arg(8)->Arg(20)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

// Whole real matches (IO with the catalogue's bots, a 20-fighter Battle Royale), real bots and
// the player on the autopilot, every frame counted: the steady frames (nobody spawned, died or
// changed perks, and no object was built) must allocate nothing on the main thread, which runs
// the frames. A profile save that was asked for before the match may still be serialising and
// writing on its worker thread while the match runs; that is not a frame's work, so it is counted
// apart (worker_allocs_during_steady_frames), never dropped: the two sums always add up to every
// allocation made during those frames.
void BM_WholeMatchAllocations(benchmark::State& state, GameMode mode, int bots, double seconds) {
  engine::Log::setPrinting(false);
  int64_t frames = 0, steadyFrames = 0, steadyAllocations = 0, allocatingSteadyFrames = 0, allocations = 0;
  int64_t workerSteadyAllocations = 0, workerAllocatingSteadyFrames = 0;
  std::vector<int64_t> marksBefore, marksAfter;
  marksBefore.reserve(128);
  marksAfter.reserve(128);
  // A frame that changes any of these is an event: the match's state, its end and the way out of
  // its scene, and each fighter's deaths, life and perk record.
  auto readMarks = [](std::vector<int64_t>& out) {
    out.clear();
    out.push_back(
        (GameCore::IsHere && GameCore::Match.States ? static_cast<int64_t>(GameCore::Match.States->state) << 2 : -4) |
        (RoomConnection::GameEnded ? 2 : 0) | (engine::Engine::current().scenes().loadPending() ? 1 : 0));
    for (const auto& ref : GameCore::PlayersInRoom)
      if (const Character* c = ref.get())
        out.push_back((static_cast<int64_t>(c->Deaths) << 3) | (c->Spawned ? 4 : 0) | (c->isDead() ? 2 : 0) |
                      (c->perksProgress ? 1 : 0));
  };
  int64_t allocationsBefore = 0, mainBefore = 0, objectsBefore = 0;
  const char* trace = std::getenv("VOLLEY_TRACE_ALLOCATIONS");
  uint32_t seed = 500;
  for (auto _ : state) {
    std::string pattern = (fs::temp_directory_path() / "volley-simbench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      state.SkipWithError("no temporary folder");
      return;
    }
    app::SimulateOptions options;
    options.mode = mode;
    options.bots = bots;
    options.seconds = seconds;
    options.beforeFrame = [&] {
      readMarks(marksBefore);
      objectsBefore = engine::Engine::current().objectsCreated();
      if (trace) bench::TraceNextAllocations(std::atoi(trace));
      allocationsBefore = bench::AllocationCount();
      mainBefore = bench::ThreadAllocationCount();
    };
    options.afterFrame = [&] {
      const int64_t made = bench::AllocationCount() - allocationsBefore;
      const int64_t onMain = bench::ThreadAllocationCount() - mainBefore;
      const int64_t onWorkers = made - onMain;
      bench::TraceNextAllocations(0);
      readMarks(marksAfter);
      const bool built = engine::Engine::current().objectsCreated() != objectsBefore;
      ++frames;
      allocations += made;
      if (built || marksBefore != marksAfter) {
        if (trace && made > 0) std::fprintf(stderr, "=== eventful frame\n");
        return;
      }
      if (trace && made > 0)
        std::fprintf(stderr, "=== steady frame %lld allocated %lld (%lld on the main thread)\n",
                     static_cast<long long>(frames), static_cast<long long>(made), static_cast<long long>(onMain));
      ++steadyFrames;
      steadyAllocations += onMain;
      allocatingSteadyFrames += onMain > 0 ? 1 : 0;
      workerSteadyAllocations += onWorkers;
      workerAllocatingSteadyFrames += onWorkers > 0 ? 1 : 0;
    };
    const app::SimulationResult r = app::RunSimulation(options, seed++, pattern);
    storage::PlayerPrefs::Close();
    Core::ResetRegistryForTests();
    std::error_code ignored;
    fs::remove_all(pattern, ignored);
    if (!r.error.empty() || r.matches.empty()) {
      state.SkipWithError(r.error.c_str());
      return;
    }
  }
  auto per = [](int64_t a, int64_t n) { return n ? static_cast<double>(a) / static_cast<double>(n) : 0.0; };
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["allocs_per_frame"] = per(allocations, frames);
  state.counters["steady_frames"] = static_cast<double>(steadyFrames);
  // Main thread: what the frames themselves allocate (the requirement: none).
  state.counters["main_allocs_per_steady_frame"] = per(steadyAllocations, steadyFrames);
  state.counters["main_allocating_steady_frames"] = static_cast<double>(allocatingSteadyFrames);
  // Worker threads (profile file saves) while those frames ran: reported, not a frame's.
  state.counters["worker_allocs_during_steady_frames"] = static_cast<double>(workerSteadyAllocations);
  state.counters["steady_frames_with_worker_allocs"] = static_cast<double>(workerAllocatingSteadyFrames);
}
BENCHMARK_CAPTURE(BM_WholeMatchAllocations, IO, GameMode::IO, -1, 120.0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_WholeMatchAllocations, BattleRoyale20, GameMode::BattleRoyale, 19, 300.0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
