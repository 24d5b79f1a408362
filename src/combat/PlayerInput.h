// PlayerInput: the input record a fighter reads, filled by the player's or a bot's controller.
#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/Component.h"

namespace volley {

// Sits on the fighter's object as its input source. The fighter calls update(dt) at the start of
// its own per-frame update and then reads Move and Fire; subclasses fill the record.
class PlayerInput : public engine::Component {
 public:
  // Below this length Move counts as standing still.
  static constexpr float StillMoveLength = 0.05f;

  glm::vec2 Move{0.0f};       // wanted direction on screen: x right, y up
  glm::vec2 Rotation{0.0f};   // second axis; read by no rule
  bool Fire = false;          // throw when the weapon is ready
  float TimeWithoutMove = 0;  // seconds since Move was last at least StillMoveLength long

  using engine::Component::update;  // the engine's no-argument frame callback stays a no-op
  // Advances TimeWithoutMove by `deltaTime` seconds over the current Move.
  virtual void update(float deltaTime);
};

}  // namespace volley
