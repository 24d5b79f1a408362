// Corners: the two marker children ("LeftBottom", "RightTop") that bound the bonus-point grid.
#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace volley {

class Corners : public engine::Component {
 public:
  static constexpr const char* LeftBottomName = "LeftBottom";
  static constexpr const char* RightTopName = "RightTop";

  engine::ObjectRef leftBottom;
  engine::ObjectRef rightTop;

  // Finds the marker children by name where they are not set yet; safe to call again (the bonus
  // spawner calls it, since it may awake first). False while either marker is missing.
  bool Resolve();
  // World positions of the markers; the object's own position for a missing one.
  glm::vec3 LeftBottomPosition() const;
  glm::vec3 RightTopPosition() const;

  void awake() override { Resolve(); }
};

}  // namespace volley
