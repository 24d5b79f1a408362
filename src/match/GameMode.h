// GameMode and GameState: the four match modes and the states of a running match.
#pragma once

#include <cstdint>

namespace volley {

enum class GameMode : int32_t { IO = 0, BattleRoyale = 1, BossFight = 2, Arena = 3 };

enum class GameState : int32_t { None = 0, Waiting = 1, Game = 2 };

// The mode's name as the analytics events carry it: "IO", "BattleRoyale", "BossFight", "Arena"
// ("" for a value outside the four).
constexpr const char* GameModeName(GameMode mode) {
  switch (mode) {
    case GameMode::IO:
      return "IO";
    case GameMode::BattleRoyale:
      return "BattleRoyale";
    case GameMode::BossFight:
      return "BossFight";
    case GameMode::Arena:
      return "Arena";
  }
  return "";
}

}  // namespace volley
