// WeaponShopRotation: the turn.
#include "ui/WeaponShopRotation.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace volley {

// Turns the object by speed times frame time, so the pace is independent of frame rate: 0.1 s at
// 110 gives 11 degrees.
void WeaponShopRotation::update() {
  const float angle = glm::radians(rotationSpeed * engine::Time::deltaTime());
  engine::Transform& t = transform();
  t.setLocalRotation(t.localRotation() * glm::angleAxis(angle, glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace volley
