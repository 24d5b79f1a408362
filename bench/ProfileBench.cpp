// Profile benchmarks: a save (serialise + encipher) and a load (decipher + parse) of a profile
// with 200 inventory items, and the JSON steps alone.
#include <benchmark/benchmark.h>

#include <string>

#include "profile/PlayerData.h"
#include "profile/ProfileFile.h"
#include "profile/ProfileJson.h"

namespace {

// A long-played profile: 200 items, a full balance record, quests and timers.
volley::PlayerDataRecord bigProfile() {
  // Fixed values give every benchmark here the same input. Equipment and BalanceSave are
  // dereferenced without being assigned, so a new PlayerDataRecord must already hold both.
  volley::PlayerDataRecord profile;
  profile.PlayerName = "Player#12340567";
  for (int32_t k = 0; k < 200; ++k) {
    volley::PlayerEquipmentItem item;
    // The pair of t and c repeats after 120 items, but p differs for each: k = 0 and k = 120 share
    // t = 0 and c = 1, with p = 0 and p = 840.
    item.t = static_cast<volley::PlayerEquipmentItemType>(k % 3);
    item.c = 1 + k % 40;
    item.p = k * 7;
    profile.Equipment->AddItem(item);
  }
  profile.Equipment->wep = 1;
  profile.Equipment->r1 = 2;
  profile.Equipment->arm = 3;
  // b, and q further down, are references, so what is written through them lands in the profile
  // that is returned.
  volley::PlayerBalanceNew& b = *profile.BalanceSave;
  b.v = 123456;
  b.sm = 98765432;
  b.hm = 4321;
  b.lv = 37;
  b.ss = std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  b.a = std::vector<int32_t>{101, 102, 103};
  b.Timers().l = 2024075;
  b.Stats().g = 812;
  volley::QuestsProgress& q = b.QuestsProgress();
  for (int32_t id = 1; id <= 6; ++id) q.Add(id);
  b.vv = "0.1.0";
  return profile;
}

void BM_ProfileSave200Items(benchmark::State& state) {
  const volley::PlayerDataRecord profile = bigProfile();
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string content = volley::EncodeProfileFile(profile);
    // Keeps the size of the last encoding, which is reported once after the loop.
    bytes = content.size();
    benchmark::DoNotOptimize(content.data());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ProfileSave200Items)->Unit(benchmark::kMillisecond);

void BM_ProfileLoad200Items(benchmark::State& state) {
  // Encoded once before the loop, so only decoding is timed.
  const std::string content = volley::EncodeProfileFile(bigProfile());
  for (auto _ : state) {
    // A new record each time keeps one load from parsing into the results of another; building and
    // destroying it counts towards the time.
    volley::PlayerDataRecord read;
    const bool ok = volley::DecodeProfileFile(content, read);
    benchmark::DoNotOptimize(ok);
    // A failed decode is reported as an error, so its time is not taken for that of a full load.
    if (!ok) state.SkipWithError("the profile did not read back");
  }
}
BENCHMARK(BM_ProfileLoad200Items)->Unit(benchmark::kMillisecond);

// The JSON alone, without the key derivation that dominates the two above.
void BM_ProfileJsonWrite200Items(benchmark::State& state) {
  const volley::PlayerDataRecord profile = bigProfile();
  for (auto _ : state) {
    std::string json = volley::ToJson(profile);
    benchmark::DoNotOptimize(json.data());
  }
}
// The JSON pair reports microseconds and the whole-file pair milliseconds, so scale by 1000 before
// comparing them.
BENCHMARK(BM_ProfileJsonWrite200Items)->Unit(benchmark::kMicrosecond);

void BM_ProfileJsonRead200Items(benchmark::State& state) {
  // The text comes from ToJson on the same profile, so this parses what the write benchmark
  // produces.
  const std::string json = volley::ToJson(bigProfile());
  for (auto _ : state) {
    volley::PlayerDataRecord read;
    benchmark::DoNotOptimize(volley::FromJson(json, read));
  }
}
BENCHMARK(BM_ProfileJsonRead200Items)->Unit(benchmark::kMicrosecond);

}  // namespace
