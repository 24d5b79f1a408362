#include "combat/Corners.h"

#include <string>

#include "platform/engine/Transform.h"

namespace volley {

namespace {

engine::GameObject* findDescendant(const engine::Transform& root, const std::string& name) {
  for (engine::Transform* child : root.children()) {
    if (child->gameObject().name() == name) return &child->gameObject();
    if (engine::GameObject* found = findDescendant(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

bool Corners::Resolve() {
  if (!leftBottom)
    if (engine::GameObject* o = findDescendant(transform(), LeftBottomName)) leftBottom = o->ref();
  if (!rightTop)
    if (engine::GameObject* o = findDescendant(transform(), RightTopName)) rightTop = o->ref();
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
