// UIState: the interface's current state; SetState shows the main screens that belong to it.
#pragma once

#include <cstdint>
#include <string_view>

namespace volley {

enum class UIState : int32_t {
  Loading = 0,
  Lobby = 1,
  Game = 2,
  BankSoft = 3,
  BankHard = 4,
  Leaderboards = 5,
  Player = 6,
  Quests = 7,
  Settings = 8,
  Disconnected = 9,
  ConnectingToGame = 10,
  GameRewards = 11,
  GameSettings = 12,
  GameMenu = 13,
  BankFreeItems = 14,
  GameModes = 15,
  Weapons = 16,
  Skins = 17,
  Info = 18,
  BossFightMenu = 19,
  GameWorlds = 20,
  Equip = 21,
  BankEnergy = 22,
  Bank = 23,
};

inline constexpr int UIStateCount = 24;

// "Loading", "Lobby", … as the enumeration spells them.
std::string_view UIStateName(UIState state);
// The state of that name; false, and `out` untouched, for an unknown one.
bool ParseUIState(std::string_view name, UIState& out);

}  // namespace volley
