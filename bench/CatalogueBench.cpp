// Benchmarks of loading the shipped catalogues (start-up step A3) and initialising them (B5).
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "catalogues/CatalogueLoader.h"
#include "catalogues/Catalogues.h"
#include "catalogues/GameData.h"
#include "core/Core.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace {

using namespace volley;

// The shipped assets are the build's default assets folder.
void quiet() { engine::Log::setPrinting(false); }

// Reading and parsing the four catalogues and checking the four parts.
void BM_LoadCatalogues(benchmark::State& state) {
  quiet();
  for (auto _ : state) {
    std::string error;
    if (!LoadCatalogues(&error)) state.SkipWithError(error.c_str());
  }
  UnloadCatalogues();
}
BENCHMARK(BM_LoadCatalogues)->Unit(benchmark::kMillisecond);

// Parsing the largest catalogue from text already in memory.
void BM_ParseGameData(benchmark::State& state) {
  quiet();
  const auto text = engine::Resources::LoadText("Data/GameData");
  if (!text) {
    state.SkipWithError("no Data/GameData");
    return;
  }
  for (auto _ : state) {
    GameData data;
    CatalogueErrors errors;
    benchmark::DoNotOptimize(ParseCatalogue(*text, "Data/GameData.json", data, errors));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text->size()));
}
BENCHMARK(BM_ParseGameData)->Unit(benchmark::kMillisecond);

// The four Init() calls of step B5 on freshly loaded catalogues, pools included (their copies
// are built from unregistered templates here, so only the pool bookkeeping is measured).
void BM_InitCatalogues(benchmark::State& state) {
  quiet();
  for (auto _ : state) {
    state.PauseTiming();
    Core::ResetRegistryForTests();
    engine::EngineConfig config;
    config.seed = 1;
    auto engine = std::make_unique<engine::Engine>(config);
    std::string error;
    if (!LoadCatalogues(&error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    state.ResumeTiming();
    InitCatalogues();
    state.PauseTiming();
    UnloadCatalogues();
    Core::ResetRegistryForTests();
    engine.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InitCatalogues)->Unit(benchmark::kMillisecond);

// One perk draw for a fresh fighter, as every level-up makes.
void BM_GetRandomPerk(benchmark::State& state) {
  quiet();
  GameData data;
  CatalogueErrors errors;
  if (!LoadCatalogueAsset("Data/PerksData", data.Perks, errors)) {
    state.SkipWithError("no Data/PerksData");
    return;
  }
  data.Perks.Init();
  const std::function<int(PerkType)> noPerks = [](PerkType) { return 0; };
  for (auto _ : state) benchmark::DoNotOptimize(data.Perks.GetRandomPerk(5, noPerks, {}));
}
BENCHMARK(BM_GetRandomPerk);

}  // namespace
