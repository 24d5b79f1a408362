// UIMoneyButtons: the currency bar: soft, hard and energy values with their shop buttons and
// the settings button; which buttons show depends on the state.
#pragma once

#include <cstdint>
#include <string>

#include "ui/UIBase.h"
#include "ui/UIState.h"

namespace volley::engine {
class Button;
class GameObject;
class ParticleSystem;
class Text;
}  // namespace volley::engine

namespace volley {

// Children: "btnSoft" (with "value" and the coin burst "coins"), "btnHard" ("value"), "btnEnergy"
// ("value", "timer") and "btnSettings". Shown without animation: the bar stays put while the
// player moves between the states that show it.
class PlayerData;
class UICore;

class UIMoneyButtons : public UIBase {
 public:
  static constexpr int CoinBurst = 20;
  static constexpr float ReferenceWidth = 1050.0f;  // canvas units at which the bar is full size

  engine::Text* softField = nullptr;
  engine::Text* hardField = nullptr;
  engine::Text* energyField = nullptr;
  engine::Text* energyTimerField = nullptr;
  engine::ParticleSystem* coins = nullptr;
  engine::Button* softBtn = nullptr;
  engine::Button* hardBtn = nullptr;
  engine::Button* energyBtn = nullptr;
  engine::Button* settingsBtn = nullptr;
  // What the texts show; -1 until the first refresh, so that it always writes them.
  int64_t shownSoft = -1;
  int64_t shownHard = -1;
  int64_t shownEnergy = -1;

  UIMoneyButtons() { instaShow = true; }

  // Which buttons a state shows (energy also needs the energy feature switched on).
  static bool SoftAndSettingsShown(UIState s);
  static bool EnergyShown(UIState s, bool energyEnabled);
  static bool HardShown(UIState s);

  void Init() override;
  void Show() override;
  void update() override;
  void onDestroy() override;

  // Profile change: rewrites the texts that differ; a change of soft currency after the first
  // refresh bursts coins, plays "OnMoneyChanged" and the sound Reward.
  void Refresh();
  // State change: the buttons of `s`.
  void ApplyState(UIState s);
  void OnSoft();
  void OnHard();
  void OnEnergy();
  void OnSettings();

  // "{0:00}:{1:00}" (whole minutes, seconds) of `seconds` left; negative counts as 0.
  static std::string TimerText(int64_t seconds);

 private:
  void onStateChanged(UIState s) { ApplyState(s); }
  void onProfileChanged() { Refresh(); }
  void refreshEnergyTimer();
  static bool energyEnabled();
  static bool tutorialRuns();

  float restoreCounter_ = 0.0f;
  float timerCounter_ = 0.0f;
  // Compared with the registry's slots only, never followed: they may be gone at destruction.
  const void* subscribedPlayer_ = nullptr;
  const void* subscribedUI_ = nullptr;
};

}  // namespace volley
