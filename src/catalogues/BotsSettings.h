// BotsSettings: how many bots a match is created with.
#pragma once

#include <cstdint>

namespace volley {

// Each at most the number of spawn points of a map.
struct BotsSettings {
  int32_t BotsNumber = 0;              // IO, Arena and Boss Fight matches
  int32_t BotsNumberTutorial = 0;      // the guided first match
  int32_t BotsNumberBattleRoyale = 0;  // Battle Royale matches
};

}  // namespace volley
