// NavigationComponents: makes the navigation components nameable in scene files and gathers them.
#pragma once

namespace volley::engine {
class Engine;
}

namespace volley::navigation {

struct NavBuildInput;

// Registers with engine::Templates::RegisterComponent:
//   "NavMeshSurface"  {"size": [x, y, z], "center": [x, y, z]}   both optional
//   "NavMeshObstacle" {"shape": "Box"|"Cylinder", "size": [x, y, z], "center": [x, y, z],
//                      "radius": r, "height": h}   a "radius" without a shape means a cylinder
//   "NavMeshBuilder"  {"agentRadius", "agentHeight", "agentMaxClimb", "agentMaxSlope",
//                      "cellSize", "cellHeight"}   each optional, over NavSettings' defaults
void RegisterNavigationComponents();

// Every active, enabled NavMeshSurface and NavMeshObstacle, in the order they were enabled,
// appended to `input`.
void GatherSceneNavInput(engine::Engine& engine, NavBuildInput& input);

}  // namespace volley::navigation
