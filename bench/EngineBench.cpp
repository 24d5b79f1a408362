// Engine frame cost: 1 000 objects with one small component each, one frame of 1/60 s.
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace {

using namespace volley::engine;

// A little arithmetic on the transform, as a spinning pick-up would do.
class Spinner : public Component {
 public:
  void update() override {
    Transform& t = transform();
    glm::vec3 p = t.localPosition();
    p.y = 0.5f + 0.25f * p.x * Time::deltaTime();
    t.setLocalPosition(p);
  }
};

void BM_EngineFrame1000Objects(benchmark::State& state) {
  Log::setPrinting(false);
  Engine engine;
  for (int i = 0; i < 1000; ++i) {
    GameObject& obj = engine.createObject("Pickup");
    obj.transform().setLocalPosition({static_cast<float>(i % 40), 0, static_cast<float>(i / 40)});
    obj.addComponent<Spinner>();
  }
  engine.runFrame(1.0f / 60);  // starts every component
  for (auto _ : state) engine.runFrame(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * 1000);
  Log::setPrinting(true);
}
BENCHMARK(BM_EngineFrame1000Objects);

}  // namespace
