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

// Appends to `input`, in this order:
//   - every active, enabled NavMeshSurface, in the order they were enabled, as a floor;
//   - every active, enabled NavMeshObstacle, in the order they were enabled;
//   - every static map obstacle of the physics, in creation order: an enabled, solid (not
//     trigger) collider with no Rigidbody on its object or a parent, on the layer "Obstacles" or
//     "PlayerObstacles". Boxes keep their world pose and scale (turned about y only); spheres and
//     capsules become upright cylinders. An object with an enabled NavMeshObstacle is described by
//     that alone, so its colliders are not added a second time.
// Map walls thus need only their collider.
void GatherSceneNavInput(engine::Engine& engine, NavBuildInput& input);

}  // namespace volley::navigation
