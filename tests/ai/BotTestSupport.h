// The controller of a bot fighter, as the ai tests reach it.
#pragma once

#include "ai/BotController.h"
#include "combat/Character.h"

namespace volley::testing {

// The fighter's bot controller; null for a fighter that is not a bot of the ai layer.
inline BotController* controllerOf(const Character& fighter) { return dynamic_cast<BotController*>(fighter.bot); }

}  // namespace volley::testing
