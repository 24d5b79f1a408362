// NavMeshBake: `volley bake-navmesh`, the baked navigation meshes of the shipped match scenes.
#pragma once

#include <string>
#include <vector>

namespace volley::app {

// Opens every match scene as the game opens it (the scenes of the asset check) and builds its
// navigation mesh, then writes "<assets>/NavMeshes/<scene>.navmesh" for each (and removes baked
// files of scenes that no longer have one). With `check` nothing is written: the exit code is 1
// and each file that differs from what would be written is named. 2 on bad arguments.
int RunBakeNavMeshCommand(const std::vector<std::string>& args);

}  // namespace volley::app
