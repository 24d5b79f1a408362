// Outside-service benchmarks: one analytics event through the JSON-lines file, and the world
// sounds of a busy match (allocations per sound once the sources are warm).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <glm/vec3.hpp>

#include "AllocationCounter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/EventSink.h"
#include "services/AudioManager.h"

namespace {

using volley::services::EventParams;
using volley::services::JsonLinesEventSink;

struct TempFolder {
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "volley-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

// A "player_battle_finish"-sized event (19 parameters), written through and rotated at 4 MiB.
void BM_AnalyticsEventToFile(benchmark::State& state) {
  TempFolder dir;
  JsonLinesEventSink sink({dir.path + "/analytics.jsonl", 4 * 1024 * 1024, nullptr});
  EventParams params;
  for (const char* key : {"game_mode", "online_mode", "weapon", "skin", "armor", "ring1", "ring2", "ab_group"})
    params.Set(key, std::string("value"));
  for (const char* key : {"time", "ingame_level", "kills", "place", "weapon_level", "skin_level", "armor_level",
                          "ring1_level", "ring2_level", "account_level"})
    params.Set(key, int32_t{7});
  params.Set("battle_count", int64_t{123456});
  bool ok = true;
  for (auto _ : state) ok = sink.Send("player_battle_finish", params, false, nullptr) && ok;
  if (!ok) state.SkipWithError("the sink refused an event");
}
BENCHMARK(BM_AnalyticsEventToFile)->Unit(benchmark::kMicrosecond);

// PlayWorldAudio over the recording mixer with catalogue-length clip names. The manager itself
// allocates nothing; the counter is what the recording mixer's record of plays costs (a copy of
// the clip name per play), cleared outside timing.
void BM_WorldSoundRoundRobin(benchmark::State& state) {
  volley::engine::Log::setPrinting(false);
  volley::engine::Engine engine;
  auto& audio = engine.createObject("AudioManager").addComponent<volley::AudioManager>();
  audio.Init();
  const std::string clip = "weapon_hit_body_03";
  const glm::vec3 at(1.0f, 0.0f, 2.0f);
  for (int i = 0; i < 20; ++i) audio.PlayWorldAudio(clip, at);
  int64_t sounds = 0;
  const int64_t before = volley::bench::AllocationCount();
  for (auto _ : state) {
    audio.PlayWorldAudio(clip, at);
    ++sounds;
    if ((sounds & 1023) == 0) {
      state.PauseTiming();
      audio.Recording()->ClearPlays();
      state.ResumeTiming();
    }
  }
  state.counters["allocs_per_sound_recorded"] =
      static_cast<double>(volley::bench::AllocationCount() - before) / static_cast<double>(sounds ? sounds : 1);
}
BENCHMARK(BM_WorldSoundRoundRobin);

}  // namespace
