// BloodEffect: the match's blood emitter; its child particle effects are used in turn.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"

namespace volley::engine {
class ParticleSystem;
}

namespace volley {

class BloodEffect : public engine::Component {
 public:
  std::vector<engine::ParticleSystem*> particles;  // the children's effects, found at awake
  int currentIndex = 0;
  engine::ParticleSystem* tmp = nullptr;  // the last used

  // One particle at `position`, the effect turned to (x − 90, y, z) degrees.
  void Emit(glm::vec3 position, glm::vec3 eulerDegrees);

  void awake() override;
};

}  // namespace volley
