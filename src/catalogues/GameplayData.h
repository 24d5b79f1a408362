// GameplayData: gameplay thresholds of the game data.
#pragma once

#include <cstdint>

namespace volley {

struct GameplayData {
  // The player level from which Battle Royale can be chosen (shown plus 1 while locked).
  int32_t battleRoyaleModeUnlockLevel = 0;
};

}  // namespace volley
