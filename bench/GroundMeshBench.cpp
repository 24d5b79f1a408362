// Building the ground mesh of a map (the floors, their sides and the land around them): done once
// when a match's map appears, in the frame that first draws it, so it must stay well under a frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/desktop/ShapeMeshes.h"

namespace {

void BM_BuildGroundOfAMatchMap(benchmark::State& state) {
  // The IO map's floor and the strip of its rest area beside it.
  const std::vector<volley::desktop::GroundSlab> slabs = {{{-22.0f, -22.0f}, {22.0f, 22.0f}, 0.0f},
                                                          {{22.0f, -7.0f}, {34.0f, 7.0f}, 0.0f}};
  volley::desktop::GroundLook look;
  look.hills = 1.4f;
  volley::desktop::GroundMesh mesh;
  for (auto _ : state) {
    volley::desktop::BuildGround(slabs, look, mesh);
    benchmark::DoNotOptimize(mesh.vertices.data());
  }
  state.counters["vertices"] = static_cast<double>(mesh.vertices.size());
  state.counters["chunks"] = static_cast<double>(mesh.chunks.size() + mesh.farChunks.size());
}
BENCHMARK(BM_BuildGroundOfAMatchMap)->Unit(benchmark::kMillisecond);

}  // namespace
