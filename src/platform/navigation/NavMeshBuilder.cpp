// NavMeshBuilder: the scene-load hook that builds the current navigation mesh.
#include "platform/navigation/NavMeshBuilder.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/navigation/NavMesh.h"

namespace volley::navigation {

namespace {
uint64_t lastGeneration = 0;  // of the build that made NavMesh::Current() what it is
}

void NavMeshBuilder::start() {
  NavMesh& mesh = *NavMesh::Current();
  std::string error;
  built = mesh.BuildFromScene(engine::Engine::current(), settings, &error);
  generation_ = ++lastGeneration;
  if (built) {
    const NavMeshStats stats = mesh.Stats();
    engine::Log::info("NavMesh: built " + std::to_string(stats.polygons) + " polygons");
  }
}

void NavMeshBuilder::onDestroy() {
  if (generation_ != 0 && generation_ == lastGeneration) NavMesh::Current()->Clear();
}

}  // namespace volley::navigation
