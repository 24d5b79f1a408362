// UIState: names of the states, for scene files, scripts and logs.
#include "ui/UIState.h"

#include <array>

namespace volley {

namespace {
// Converts between states and their names through one table indexed by the enum's integer value.
// The order must therefore follow UIState: Skins is 17 and stands at index 17. A list that is too
// short would still compile and leave empty names at its end.
constexpr std::array<std::string_view, UIStateCount> Names = {
    "Loading",      "Lobby",         "Game",          "BankSoft",     "BankHard",         "Leaderboards",
    "Player",       "Quests",        "Settings",      "Disconnected", "ConnectingToGame", "GameRewards",
    "GameSettings", "GameMenu",      "BankFreeItems", "GameModes",    "Weapons",          "Skins",
    "Info",         "BossFightMenu", "GameWorlds",    "Equip",        "BankEnergy",       "Bank",
};
}  // namespace

std::string_view UIStateName(UIState state) {
  const auto i = static_cast<int32_t>(state);
  // Casts from outside the enumeration, such as -1 or 24, give "?", which ParseUIState does not
  // accept back.
  return i >= 0 && i < UIStateCount ? Names[static_cast<size_t>(i)] : std::string_view("?");
}

bool ParseUIState(std::string_view name, UIState& out) {
  for (size_t i = 0; i < Names.size(); ++i)
    if (Names[i] == name) {
      out = static_cast<UIState>(i);
      return true;
    }
  return false;
}

}  // namespace volley
