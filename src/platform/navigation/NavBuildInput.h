// NavBuildInput: the walkable floors and the obstacles a navigation mesh is built from (plain data).
#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace volley::navigation {

// A box in world space, turned about the vertical axis only. Metres and degrees.
struct NavBox {
  glm::vec3 center{0.0f};
  glm::vec3 halfExtents{0.5f};
  float yawDegrees = 0.0f;  // about +y, as Transform's Euler y
};

// An upright cylinder: `base` is the centre of its bottom disc. Metres.
struct NavCylinder {
  glm::vec3 base{0.0f};
  float radius = 0.5f;
  float height = 2.0f;
};

// Floors are solid boxes whose tops (gentle enough slopes, enough headroom) are walked on; their
// sides and bottoms are not. Obstacles block whatever floor lies under them or less than an agent's
// height below them, and the agent keeps its radius away from them. Order matters for nothing but
// is kept, so the same input always builds the same mesh.
struct NavBuildInput {
  std::vector<NavBox> floors;
  std::vector<NavBox> obstacleBoxes;
  std::vector<NavCylinder> obstacleCylinders;

  bool empty() const { return floors.empty(); }
};

}  // namespace volley::navigation
