// PlayerInput: the still-time bookkeeping shared by every input source.
#include "combat/PlayerInput.h"

#include <glm/geometric.hpp>

namespace volley {

void PlayerInput::update(float deltaTime) {
  if (glm::length(Move) < StillMoveLength)
    TimeWithoutMove += deltaTime;
  else
    TimeWithoutMove = 0;
}

}  // namespace volley
