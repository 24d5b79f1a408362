// Whole matches played headless, as `volley simulate` plays them: the speed in game seconds per
// wall second, and the share of the match's time spent in physics, navigation and bot logic.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Simulation.h"
#include "core/Core.h"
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

}  // namespace
