// BloodEffect: one particle per hit, from the child effects in turn.
#include "combat/BloodEffect.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Transform.h"

namespace volley {

void BloodEffect::awake() {
  particles.clear();
  for (engine::Transform* child : transform().children())
    if (auto* ps = child->gameObject().getComponent<engine::ParticleSystem>()) particles.push_back(ps);
}

void BloodEffect::Emit(glm::vec3 position, glm::vec3 eulerDegrees) {
  if (particles.empty()) return;
  const int count = static_cast<int>(particles.size());
  tmp = particles[static_cast<size_t>(currentIndex % count)];
  // Kept below the count, so a long match never overflows the index.
  currentIndex = (currentIndex + 1) % count;
  tmp->transform().setPosition(position);
  tmp->transform().setEulerAngles({eulerDegrees.x - 90.0f, eulerDegrees.y, eulerDegrees.z});
  tmp->Emit(1);
}

}  // namespace volley
