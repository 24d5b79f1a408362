// UIOutlets: the slots' storage.
#include "ui/UIOutlets.h"

namespace volley {

std::function<void(std::string_view)> UIOutlets::PlayInterfaceSound;
std::function<void(bool)> UIOutlets::SetActiveLobbyCharacter;
std::function<void()> UIOutlets::RestoreEnergy;

void UIOutlets::Clear() {
  PlayInterfaceSound = nullptr;
  SetActiveLobbyCharacter = nullptr;
  RestoreEnergy = nullptr;
}

}  // namespace volley
