/*
 * Keeps references to two marker children, looked up by name, and reads their positions on each
 * call, so a marker that moves is followed.
 */
#include "combat/Corners.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace volley {

bool Corners::Resolve() {
  if (!leftBottom)
    if (engine::Transform* t = transform().findInDescendants(LeftBottomName)) leftBottom = t->gameObject().ref();
  if (!rightTop)
    if (engine::Transform* t = transform().findInDescendants(RightTopName)) rightTop = t->gameObject().ref();
  // Both lookups have run by now, so one missing marker does not stop the other being stored.
  return leftBottom && rightTop;
}

glm::vec3 Corners::LeftBottomPosition() const {
  const engine::GameObject* o = leftBottom.get();
  return o ? o->transform().position() : transform().position();
}

glm::vec3 Corners::RightTopPosition() const {
  const engine::GameObject* o = rightTop.get();
  return o ? o->transform().position() : transform().position();
}

}  // namespace volley
