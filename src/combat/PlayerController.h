// PlayerController: the player's input source, filled from the input hub once per frame.
#pragma once

#include "combat/PlayerInput.h"

namespace volley {

class PlayerController : public PlayerInput {
 public:
  using PlayerInput::update;
  // The base update runs first, over last frame's Move; then Move, Rotation and Fire are taken
  // from InputManager.
  void update(float deltaTime) override;
};

}  // namespace volley
