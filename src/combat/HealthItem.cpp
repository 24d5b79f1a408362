#include "combat/HealthItem.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace volley {

void HealthItem::awake() {
  if (!rb) rb = gameObject().getComponent<physics::Rigidbody>();
  if (!particles) particles = gameObject().getComponentInChildren<engine::ParticleSystem>(true);
  if (!graphics)
    if (engine::Transform* g = transform().find(GraphicsName)) graphics = g->gameObject().ref();
}

void HealthItem::Activate(glm::vec3 position) {
  spawnTime = engine::Time::time();
  taken = false;
  if (engine::GameObject* g = graphics.get()) g->setActive(true);
  transform().setPosition(position);
  gameObject().setActive(true);
  if (!rb) return;
  rb->setVelocity(glm::vec3(0.0f));
  glm::vec2 d = engine::Random::insideUnitCircle();
  const float length = glm::length(d);
  // The centre of the disc has no direction: push along +x rather than not at all.
  d = length > 1e-6f ? d / length : glm::vec2(1.0f, 0.0f);
  // The height part of the push is kept for the drawing's hop; the plane ignores it.
  rb->AddForce(power * glm::vec3(d.x, 1.0f, d.y));
}

void HealthItem::TakeEffect() {
  taken = true;
  if (engine::GameObject* g = graphics.get()) g->setActive(false);
  if (particles) particles->Play();
}

}  // namespace volley
