// ReturnToPool: the timed give-back.
#include "core/ReturnToPool.h"

#include "core/Core.h"
#include "platform/engine/Time.h"

namespace volley {

void ReturnToPool::update() {
  delayCounter += engine::Time::deltaTime();
  if (delayCounter > delay) {
    // Given back, the object is deactivated and counting stops; an object without a pool stays
    // and logs once per delay instead of once per frame.
    delayCounter = 0.0f;
    Core::ReturnToPool(gameObject());
  }
}

}  // namespace volley
