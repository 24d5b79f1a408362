// Navigation benchmarks: building a map-sized mesh, and a thousand path queries over it.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/navigation/NavMesh.h"

namespace {

using volley::navigation::NavBox;
using volley::navigation::NavBuildInput;
using volley::navigation::NavCylinder;
using volley::navigation::NavMesh;
using volley::navigation::PathStatus;

// A 40 × 40 arena with 30 obstacles like our maps': walls of several lengths at several turns,
// crates, and pillars, placed from a fixed seed.
NavBuildInput arena() {
  NavBuildInput input;
  input.floors.push_back(NavBox{{0, -0.25f, 0}, {20, 0.25f, 20}, 0});
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(-17, 17), len(1, 6), turn(0, 180);
  for (int i = 0; i < 20; ++i)
    input.obstacleBoxes.push_back(NavBox{{pos(rng), 1, pos(rng)}, {0.4f, 1, len(rng)}, turn(rng)});
  for (int i = 0; i < 10; ++i) input.obstacleCylinders.push_back(NavCylinder{{pos(rng), 0, pos(rng)}, 0.8f, 2});
  return input;
}

void BM_NavMeshBuildMap(benchmark::State& state) {
  volley::engine::Log::setPrinting(false);
  const NavBuildInput input = arena();
  NavMesh mesh;
  for (auto _ : state) benchmark::DoNotOptimize(mesh.Build(input));
  state.counters["polygons"] = mesh.Stats().polygons;
}
BENCHMARK(BM_NavMeshBuildMap)->Unit(benchmark::kMillisecond);

// 1 000 start/end pairs drawn once from a seed and sampled onto the mesh; each iteration
// computes every path.
void BM_PathQueries1000(benchmark::State& state) {
  volley::engine::Log::setPrinting(false);
  NavMesh mesh;
  if (!mesh.Build(arena())) {
    state.SkipWithError("build failed");
    return;
  }
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> pos(-19, 19);
  std::vector<glm::vec3> points;
  while (points.size() < 2000) {
    glm::vec3 p;
    if (mesh.SamplePosition({pos(rng), 0, pos(rng)}, 2.0f, p)) points.push_back(p);
  }
  glm::vec3 corners[NavMesh::MaxCorners];
  int64_t total = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < points.size(); i += 2) {
      PathStatus status;
      total += mesh.CalculatePath(points[i], points[i + 1], corners, NavMesh::MaxCorners, &status);
    }
    benchmark::DoNotOptimize(total);
  }
  state.counters["cornersPerPath"] = static_cast<double>(total) / (static_cast<double>(state.iterations()) * 1000.0);
}
BENCHMARK(BM_PathQueries1000)->Unit(benchmark::kMillisecond);

}  // namespace
