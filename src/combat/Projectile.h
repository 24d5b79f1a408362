// Projectile: a record of a thrown weapon's impact that the skin keeps a list of (never filled).
#pragma once

#include <glm/vec3.hpp>

namespace volley::engine {
class Transform;
}

namespace volley {

struct Projectile {
  engine::Transform* t = nullptr;
  glm::vec3 hitPosition{0.0f};
  glm::vec3 hitNormal{0.0f};
  float prevDistance = 0.0f;
};

}  // namespace volley
