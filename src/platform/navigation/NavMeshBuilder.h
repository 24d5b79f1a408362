// NavMeshBuilder: builds the current navigation mesh from its scene once the scene has loaded.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/navigation/NavSettings.h"

namespace volley::navigation {

class NavMesh;
struct NavBuildInput;

// Placed once in a match scene. In start(), when every object of the scene is awake, it makes
// NavMesh::Current() the mesh of the scene's floors and obstacles, and clears it again when the
// scene goes (unless a later build replaced it). The mesh comes, in this order, from an earlier
// build of the same input in this process, from the map's baked file
// "NavMeshes/<scene>.navmesh" in the assets, or from a build (with one warning when a shipped
// scene's baked file is missing, stale or damaged).
class NavMeshBuilder : public engine::Component {
 public:
  NavSettings settings;
  bool built = false;  // the last attempt succeeded

  void start() override;
  void onDestroy() override;

  // The assets path of a scene's baked meshes.
  static std::string BakedPath(const std::string& scene);
  // While set, every scene's mesh is built (baked files are not read) and handed to `baked`
  // after the build: the bake command collects them so. Empty to end.
  using BakeSink = std::function<void(const std::string& scene, const NavMesh& mesh)>;
  static void SetBakeSink(BakeSink baked);

 private:
  bool fromBakedFile(NavMesh& mesh, const std::string& scene, const NavBuildInput& input);

  uint64_t generation_ = 0;  // of the build this builder made; 0 for none
};

}  // namespace volley::navigation
