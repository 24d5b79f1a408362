// Profile safety benchmarks: the de-duplication of owned skins (linear: a million entries once
// stalled start-up for minutes) and the bounds check of a large profile, both run at start-up.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "profile/PlayerData.h"
#include "profile/ProfileLimits.h"
#include "profile/ProfileStartUp.h"

namespace {

// n entries over n / 200 distinct ids, each repeated 200 times in a scattered order.
std::vector<int32_t> repeatedSkins(int64_t n) {
  std::vector<int32_t> skins;
  skins.reserve(static_cast<size_t>(n));
  const int64_t distinct = n / 200 > 0 ? n / 200 : 1;
  for (int64_t k = 0; k < n; ++k) skins.push_back(static_cast<int32_t>((k * 7919) % distinct + 1));
  return skins;
}

void BM_RemoveDuplicateSkins(benchmark::State& state) {
  const std::vector<int32_t> skins = repeatedSkins(state.range(0));
  for (auto _ : state) {
    std::vector<int32_t> copy = skins;
    volley::RemoveDuplicateSkins(copy);
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RemoveDuplicateSkins)
    ->RangeMultiplier(10)
    ->Range(10'000, 1'000'000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

// A profile with the inventory and the skin list full.
void BM_CheckProfileBoundsFullLists(benchmark::State& state) {
  volley::PlayerDataRecord profile;
  for (size_t k = 1; k <= volley::limits::MaxItems; ++k)
    profile.Equipment->itemsData->push_back({static_cast<int32_t>(k), 24, 0, 5});
  profile.BalanceSave->ss.emplace();
  for (size_t k = 1; k <= volley::limits::MaxSkins; ++k) profile.BalanceSave->ss->push_back(static_cast<int32_t>(k));
  for (auto _ : state) benchmark::DoNotOptimize(volley::CheckProfileBounds(profile).size());
}
BENCHMARK(BM_CheckProfileBoundsFullLists)->Unit(benchmark::kMillisecond);

}  // namespace
