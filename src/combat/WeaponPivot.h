// WeaponPivot: marks the hand point of a skin model, where the hand model is attached.
#pragma once

#include "platform/engine/Component.h"

namespace volley {

class WeaponPivot : public engine::Component {};

}  // namespace volley
