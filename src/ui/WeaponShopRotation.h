// WeaponShopRotation: turns a shop's weapon model about its own vertical axis.
#pragma once

#include "platform/engine/Component.h"

namespace volley {

class WeaponShopRotation : public engine::Component {
 public:
  float rotationSpeed = 110.0f;  // degrees per second of game time
  void update() override;
};

}  // namespace volley
