// NavMeshObstacle: an obstacle shape from its object's transform.
#include "platform/navigation/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"

namespace volley::navigation {

namespace {
// Keeps one process-wide list of enabled obstacles and turns an obstacle into a world-space box or
// cylinder for the mesh input. Enabling appends a component to the list; disabling and destruction
// both take it out, so whoever walks Active() meets no pointer to a destroyed obstacle.
std::vector<NavMeshObstacle*>& active() {
  static std::vector<NavMeshObstacle*> list;
  return list;
}
void forget(NavMeshObstacle* o) {
  auto& list = active();
  list.erase(std::remove(list.begin(), list.end(), o), list.end());
}
}  // namespace

const std::vector<NavMeshObstacle*>& NavMeshObstacle::Active() { return active(); }

void NavMeshObstacle::collect(NavBuildInput& input) const {
  const engine::Transform& t = transform();
  const glm::vec3 scale = glm::abs(t.lossyScale());
  const glm::vec3 middle = t.transformPoint(center);
  if (shape == NavObstacleShape::Cylinder) {
    NavCylinder c;
    c.radius = std::abs(radius) * std::max(scale.x, scale.z);
    c.height = std::abs(height) * scale.y;
    // The base is the foot, half the scaled height below the middle: height 2 at y scale 1.5
    // stands 3 tall and starts 1.5 below.
    c.base = middle - glm::vec3(0.0f, c.height * 0.5f, 0.0f);
    input.obstacleCylinders.push_back(c);
    return;
  }
  NavBox b;
  b.center = middle;
  b.halfExtents = glm::abs(size) * scale * 0.5f;
  b.yawDegrees = t.eulerAngles().y;
  input.obstacleBoxes.push_back(b);
}

void NavMeshObstacle::onEnable() {
  // Leaving the list first means a repeated enable cannot enter the obstacle twice.
  forget(this);
  active().push_back(this);
}
void NavMeshObstacle::onDisable() { forget(this); }
NavMeshObstacle::~NavMeshObstacle() { forget(this); }

}  // namespace volley::navigation
