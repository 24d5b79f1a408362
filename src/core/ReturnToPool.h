// ReturnToPool: gives its object back to its pool a set time after each enabling.
#pragma once

#include "platform/engine/Component.h"

namespace volley {

class ReturnToPool : public engine::Component {
 public:
  float delay = 1.0f;         // seconds of game time, set on the template (scene setting "delay")
  float delayCounter = 0.0f;  // seconds since the object was last enabled

  void onEnable() override { delayCounter = 0.0f; }
  void update() override;
};

}  // namespace volley
