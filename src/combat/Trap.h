// Trap: a map volume that hurts whoever stands in it (the fighter applies the damage).
#pragma once

#include "platform/engine/Component.h"

namespace volley {

class Trap : public engine::Component {
 public:
  // Percent of the victim's maximum health taken per second.
  int damage = 10;
};

}  // namespace volley
