// NavMeshObstacle: marks its object as a box or an upright cylinder that agents walk around.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/navigation/NavBuildInput.h"

namespace volley::navigation {

enum class NavObstacleShape { Box = 0, Cylinder = 1 };

// Sizes are in the object's own units and scale with it; `center` is the shape's middle, in the
// object's own space. A cylinder's radius scales with the larger of the x and z scales.
class NavMeshObstacle : public engine::Component {
 public:
  NavObstacleShape shape = NavObstacleShape::Box;
  glm::vec3 size{1.0f};  // box: full extents
  glm::vec3 center{0.0f};
  float radius = 0.5f;  // cylinder
  float height = 2.0f;  // cylinder

  // Appends this obstacle, in world space, to `input`.
  void collect(NavBuildInput& input) const;

  // The enabled ones on active objects, in the order they were enabled.
  static const std::vector<NavMeshObstacle*>& Active();

  void onEnable() override;
  void onDisable() override;
  ~NavMeshObstacle() override;
};

}  // namespace volley::navigation
