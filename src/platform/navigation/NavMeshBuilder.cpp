// NavMeshBuilder: the scene-load hook that makes the current navigation mesh.
#include "platform/navigation/NavMeshBuilder.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/navigation/NavBuildInput.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationComponents.h"

namespace volley::navigation {

namespace {
uint64_t lastGeneration = 0;  // of the build that made NavMesh::Current() what it is
// A function-local static is constructed on first use, so the sink exists whichever code asks for
// it first.
NavMeshBuilder::BakeSink& bakeSink() {
  static NavMeshBuilder::BakeSink sink;
  return sink;
}
}  // namespace

std::string NavMeshBuilder::BakedPath(const std::string& scene) { return "NavMeshes/" + scene + ".navmesh"; }

// While a sink is set, start() skips the lookup of existing meshes; an empty one turns that lookup
// back on.
void NavMeshBuilder::SetBakeSink(BakeSink baked) { bakeSink() = std::move(baked); }

// True only when the file's mesh was taken; each false sends start() on to Build.
bool NavMeshBuilder::fromBakedFile(NavMesh& mesh, const std::string& scene, const NavBuildInput& input) {
  // Scenes made from text (tests, tools) have no file to be baked beside.
  const std::string where = "NavMesh: the baked mesh of scene " + scene;
  if (engine::Resources::FullPath("Scenes/" + scene + ".json").empty()) return false;
  const std::optional<std::string> file = engine::Resources::LoadText(BakedPath(scene));
  if (!file) {
    engine::Log::warning(where + " is missing; building it (run `volley bake-navmesh`)");
    return false;
  }
  std::string why;
  switch (mesh.LoadBaked(*file, input, settings, &why)) {
    case NavMesh::BakedResult::Loaded:
      return true;
    case NavMesh::BakedResult::Stale:
      engine::Log::warning(where + " is stale (" + why + "); building it (run `volley bake-navmesh`)");
      return false;
    case NavMesh::BakedResult::Damaged:
      engine::Log::warning(where + " is damaged (" + why + "); building it");
      return false;
  }
  return false;
}

void NavMeshBuilder::start() {
  NavMesh& mesh = *NavMesh::Current();
  engine::Engine& engine = engine::Engine::current();
  const std::string& scene = engine.scenes().activeSceneName();
  NavBuildInput input;
  GatherSceneNavInput(engine, input);
  // Counts from 1, so a generation_ of 0 means start() never got here.
  generation_ = ++lastGeneration;
  const BakeSink& sink = bakeSink();
  // Short-circuiting tries the process's builds before any file is read. With a sink set both are
  // skipped, since returning here would never reach the sink call below.
  if (!sink && (mesh.UseBuilt(input, settings) || fromBakedFile(mesh, scene, input))) {
    built = true;
    return;
  }
  std::string error;
  built = mesh.Build(input, settings, &error);
  if (built) {
    const NavMeshStats stats = mesh.Stats();
    engine::Log::info("NavMesh: built " + std::to_string(stats.polygons) + " polygons");
    if (sink) sink(scene, mesh);
  }
}

void NavMeshBuilder::onDestroy() {
  // Clears only if no later builder has started. If the old scene's builder took 1 and the new
  // one's took 2 before the old is destroyed, 1 differs from 2 and the new mesh stays.
  if (generation_ != 0 && generation_ == lastGeneration) NavMesh::Current()->Clear();
}

}  // namespace volley::navigation
