// NavMeshSurface: a floor box from its object's transform.
#include "platform/navigation/NavMeshSurface.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"

namespace volley::navigation {

namespace {
// Keeps the process-wide list of enabled floors, joined on enable and left on disable or
// destruction, and derives each floor's world-space box from the transform when asked.
std::vector<NavMeshSurface*>& active() {
  static std::vector<NavMeshSurface*> list;
  return list;
}
void forget(NavMeshSurface* s) {
  auto& list = active();
  list.erase(std::remove(list.begin(), list.end(), s), list.end());
}
}  // namespace

const std::vector<NavMeshSurface*>& NavMeshSurface::Active() { return active(); }

NavBox NavMeshSurface::box() const {
  const engine::Transform& t = transform();
  const glm::vec3 scale = glm::abs(t.lossyScale());
  const glm::vec3 full = hasSize ? glm::abs(size) * scale : scale;
  const glm::vec3 top = t.transformPoint(center);
  NavBox b;
  b.halfExtents = full * 0.5f;
  // The transformed point is the walkable top, so the box centre sits half a thickness lower. A 40
  // × 1 × 40 scale at height 0 without a size gives half extents 20, 0.5, 20 and a centre at y
  // -0.5.
  b.center = top - glm::vec3(0.0f, b.halfExtents.y, 0.0f);
  b.yawDegrees = t.eulerAngles().y;
  return b;
}

void NavMeshSurface::onEnable() {
  forget(this);
  active().push_back(this);
}
void NavMeshSurface::onDisable() { forget(this); }
NavMeshSurface::~NavMeshSurface() { forget(this); }

}  // namespace volley::navigation
