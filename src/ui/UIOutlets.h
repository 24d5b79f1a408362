// UIOutlets: the calls the interface makes on services that live outside it (audio, the lobby's
// 3D fighter, energy), each an empty slot until the composition root fills it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace volley {

// Filled once at start-up by whoever builds the service; an empty outlet is skipped. Main thread.
struct UIOutlets {
  // AudioManager.PlayInterfaceSound: "PopupShow", "PopupHide", "Reward", "Click", "ClickPlay".
  static std::function<void(std::string_view sound)> PlayInterfaceSound;
  // LobbyCharacterManager.SetActiveLobbyCharacter: the lobby's 3D fighter on or off.
  static std::function<void(bool active)> SetActiveLobbyCharacter;
  // EnergyManager's restore step, run by the currency bar while energy is enabled.
  static std::function<void()> RestoreEnergy;
  // EnergyManager.SpendEnergy for one match: false (and the no-energy popup shown) when short.
  static std::function<bool()> SpendEnergy;
  // The energy the player holds now (EnergyManager).
  static std::function<int()> CurrentEnergy;
  // UIRateUs.Trigger(reason).
  static std::function<void(const std::string& reason)> TriggerRatePrompt;
  // EquipTutorial.TriggerLobbyAfterGameResult: the lobby's guided path after an arena match.
  static std::function<void()> EquipTutorialAfterGameResult;
  // EquipTutorial.TriggerLobbyAfterChestTutorial: leaving the shop while the tutorial runs (shop).
  static std::function<void()> EquipTutorialAfterChestTutorial;

  static void Sound(std::string_view sound) {
    if (PlayInterfaceSound) PlayInterfaceSound(sound);
  }
  // Empties every outlet (tests, a restart).
  static void Clear();
};

}  // namespace volley
