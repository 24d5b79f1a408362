// NavMeshSurface: marks its object as a walkable floor box for the scene's navigation mesh.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/navigation/NavBuildInput.h"

namespace volley::navigation {

// The floor's top lies at the object's height (plus `center.y`); the box hangs `size.y` below it.
// Without an explicit size the object's scale is the size, so a floor object scaled 40 × 1 × 40
// is a 40 × 40 floor. An explicit size is in the object's own units and is scaled with it.
class NavMeshSurface : public engine::Component {
 public:
  bool hasSize = false;
  glm::vec3 size{1.0f};    // metres before the object's scale
  glm::vec3 center{0.0f};  // offset of the top's centre, in the object's own units

  NavBox box() const;

  // The enabled ones on active objects, in the order they were enabled.
  static const std::vector<NavMeshSurface*>& Active();

  void onEnable() override;
  void onDisable() override;
  ~NavMeshSurface() override;
};

}  // namespace volley::navigation
