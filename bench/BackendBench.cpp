// Backend benchmarks: the leaderboard screen's two loads on a large board, and the daily upload.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/services/BackendEmbedded.h"
#include "platform/storage/TemporaryFolder.h"

namespace {

using volley::services::EmbeddedBackend;
using volley::services::LeaderboardEntry;
using volley::services::StatisticValue;

// A database file in a fresh temporary folder, removed at the end.
struct TempDatabase {
  std::string path() const { return folder / "backend.sqlite"; }
  volley::storage::TemporaryFolder folder{"volley-bench"};
};

// `players` accounts on the "Kills" board, each with a display name and two statistics; the last
// one stays logged in. No engine runs, so every answer comes with DeliverPending().
std::unique_ptr<EmbeddedBackend> boardOf(int players, const std::string& path) {
  volley::engine::Log::setPrinting(false);
  auto backend = std::make_unique<EmbeddedBackend>(EmbeddedBackend::Options{path, {}, {}});
  for (int i = 0; i < players; ++i) {
    backend->LoginWithDeviceId("device-" + std::to_string(i), true, {}, {});
    backend->UpdateDisplayName("Player#" + std::to_string(i), {}, {});
    backend->UpdateStatistics({{"Kills", (i * 7919) % 5000}, {"Weapon", 24}}, {}, {});
    backend->DeliverPending();
  }
  return backend;
}

void BM_BackendTop20Of10000(benchmark::State& state) {
  TempDatabase db;
  auto backend = boardOf(10000, db.path());
  size_t got = 0;
  for (auto _ : state) {
    backend->GetLeaderboard("Kills", 0, 20, [&](const std::vector<LeaderboardEntry>& e) { got = e.size(); }, {});
    backend->DeliverPending();
  }
  benchmark::DoNotOptimize(got);
}
BENCHMARK(BM_BackendTop20Of10000)->Unit(benchmark::kMicrosecond);

void BM_BackendOwnEntryOf10000(benchmark::State& state) {
  TempDatabase db;
  auto backend = boardOf(10000, db.path());
  int place = 0;
  for (auto _ : state) {
    backend->GetLeaderboardAroundPlayer("Kills", 1,
                                        [&](const std::vector<LeaderboardEntry>& e) { place = e[0].Position; }, {});
    backend->DeliverPending();
  }
  benchmark::DoNotOptimize(place);
}
BENCHMARK(BM_BackendOwnEntryOf10000)->Unit(benchmark::kMicrosecond);

// The twelve statistics of one daily upload, committed to the database file.
void BM_BackendDailyUpload(benchmark::State& state) {
  TempDatabase db;
  auto backend = boardOf(1000, db.path());
  const std::vector<StatisticValue> upload = {
      {"PlayerLevel", 7},      {"Weapon", 24},           {"Kills", 3},
      {"KillsDaily", 3},       {"KillsWeekly", 3},       {"MaxKills", 2},
      {"MaxKillsDaily", 2},    {"MaxKillsWeekly", 2},    {"BestScore", 400},
      {"BestScoreDaily", 400}, {"BestScoreWeekly", 400}, {"GamePlayed", 21},
  };
  for (auto _ : state) {
    backend->UpdateStatistics(upload, {}, {});
    backend->DeliverPending();
  }
}
BENCHMARK(BM_BackendDailyUpload)->Unit(benchmark::kMicrosecond);

}  // namespace
