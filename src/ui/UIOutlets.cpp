// UIOutlets: the slots' storage.
#include "ui/UIOutlets.h"

namespace volley {

// Defines the static slots through which interface code reaches outside services. They start
// empty, and calling an empty std::function throws, so callers test a slot first, as Sound does.
std::function<void(std::string_view)> UIOutlets::PlayInterfaceSound;
std::function<void(bool)> UIOutlets::SetActiveLobbyCharacter;
std::function<void()> UIOutlets::RestoreEnergy;
std::function<bool()> UIOutlets::SpendEnergy;
std::function<int()> UIOutlets::CurrentEnergy;
std::function<void(const std::string&)> UIOutlets::TriggerRatePrompt;
std::function<void()> UIOutlets::EquipTutorialAfterGameResult;
std::function<void()> UIOutlets::EquipTutorialAfterChestTutorial;

// A slot added above must be reset here too, or its old target would survive a restart.
void UIOutlets::Clear() {
  PlayInterfaceSound = nullptr;
  SetActiveLobbyCharacter = nullptr;
  RestoreEnergy = nullptr;
  SpendEnergy = nullptr;
  CurrentEnergy = nullptr;
  TriggerRatePrompt = nullptr;
  EquipTutorialAfterGameResult = nullptr;
  EquipTutorialAfterChestTutorial = nullptr;
}

}  // namespace volley
