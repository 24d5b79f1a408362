// PlayerController: copies the hub's axes and fire flag into the fighter's input record.
#include "combat/PlayerController.h"

#include "combat/InputManager.h"

namespace volley {

void PlayerController::update(float deltaTime) {
  PlayerInput::update(deltaTime);
  Move = InputManager::Move();
  Rotation = InputManager::Rotation();
  Fire = InputManager::Fire;
}

}  // namespace volley
