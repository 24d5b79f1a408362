// HealthItem: a pooled healing pick-up that pops out of a dead fighter and waits to be touched.
#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace volley::engine {
class ParticleSystem;
}
namespace volley::physics {
class Rigidbody;
}

namespace volley {

class HealthItem : public engine::Component {
 public:
  static constexpr const char* Tag = "HealthItem";
  static constexpr const char* GraphicsName = "Graphics";

  physics::Rigidbody* rb = nullptr;             // on this object; found at awake when not set
  engine::ParticleSystem* particles = nullptr;  // played when taken; found in the children
  engine::ObjectRef graphics;                   // hidden when taken; the child "Graphics"
  float spawnTime = 0.0f;                       // engine running time at activation, seconds
  bool taken = false;
  float power = 150.0f;  // strength of the pop-out push

  // Puts the item at `position`, shown and untaken, and gives it one push in a random direction
  // of the ground plane.
  void Activate(glm::vec3 position);
  // Consumed: hidden and the particles play. The fighter heals and asks for the removal.
  void TakeEffect();

  void awake() override;
};

}  // namespace volley
