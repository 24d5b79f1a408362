// Benchmarks of the application core: pool take/return, weighted choice, the event hub's frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/Core.h"
#include "core/GlobalEvents.h"
#include "core/WeightedRandomization.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"

namespace {

using namespace volley;

struct Spin : engine::Component {
  float angle = 0;
};

// One copy taken from a pool of 20 and given back: the per-throw cost of a thrown weapon.
void BM_PoolTakeAndReturn(benchmark::State& state) {
  engine::Log::setPrinting(false);
  Core::ResetRegistryForTests();
  engine::Engine engine;
  engine::Templates::Register("BenchCopy", [](engine::GameObject& obj) { obj.addComponent<Spin>(); });
  Core::CreatePool("BenchCopy", 20);
  for (auto _ : state) {
    engine::GameObject* copy = Core::GetFromPool("BenchCopy");
    Core::ReturnToPool(*copy);
    benchmark::DoNotOptimize(copy);
  }
  Core::ResetRegistryForTests();
}
BENCHMARK(BM_PoolTakeAndReturn);

struct Entry {
  int weight;
  int GetWeight() const { return weight; }
};

// A draw over a list the size of the perk catalogue.
void BM_WeightedChoose33(benchmark::State& state) {
  std::vector<Entry> list;
  for (int i = 0; i < 33; ++i) list.push_back({(i * 7) % 11});
  engine::Random::InitState(1);
  for (auto _ : state) benchmark::DoNotOptimize(WeightedRandomization::Choose(list));
}
BENCHMARK(BM_WeightedChoose33);

struct Subscriber {
  float total = 0;
  void onDelta(float dt) { total += dt; }
};

// One frame of the hub with 200 onUpdateDelta subscribers (a crowded match's fighters and UI).
void BM_GlobalEventsFrame200(benchmark::State& state) {
  engine::Log::setPrinting(false);
  Core::ResetRegistryForTests();
  engine::Engine engine;
  engine.createObject("GlobalEvents").addComponent<GlobalEvents>();
  std::vector<Subscriber> subscribers(200);
  for (Subscriber& s : subscribers) GlobalEvents::onUpdateDelta.add(&s, &Subscriber::onDelta);
  for (auto _ : state) engine.runFrame(1.0f / 60.0f);
  benchmark::DoNotOptimize(subscribers[0].total);
  Core::ResetRegistryForTests();
}
BENCHMARK(BM_GlobalEventsFrame200);

}  // namespace
