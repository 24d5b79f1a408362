// PowerUpType: the kinds of power-up a stand offers.
#pragma once

#include <cstdint>

namespace volley {

enum class PowerUpType : int32_t { None = 0, QuadDamage = 1, Regenerate = 2, Haste = 3 };

}  // namespace volley
