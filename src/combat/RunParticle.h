// RunParticle: decor that plays its particle effect every `period` seconds.
#pragma once

#include "platform/engine/Component.h"

namespace volley::engine {
class ParticleSystem;
}

namespace volley {

class RunParticle : public engine::Component {
 public:
  float period = 2.0f;  // seconds (scene setting)
  float timer = 0.0f;
  engine::ParticleSystem* sys = nullptr;  // on this object or a child

  void awake() override;
  void update() override;
};

}  // namespace volley
