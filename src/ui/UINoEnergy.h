// UINoEnergy: the popup shown when a match cannot be paid, and FreeEnergyButton, the energy for
// an advertisement.
#pragma once

#include "platform/engine/Component.h"
#include "ui/UIBase.h"

namespace volley {

// A plain popup: its buttons go to the energy shop or ask for the free energy below.
class UINoEnergy : public UIBase {
 public:
  UINoEnergy() { animType = AnimationType::Popup; }
};

// On a button: its "label" child shows the advertisement's energy; a tap asks for a rewarded video
// ("free_energy") and, when it pays, grants the energy 0.5 s later (with the popup).
class FreeEnergyButton : public engine::Component {
 public:
  static constexpr float GrantDelay = 0.5f;
  void awake() override;
  void onEnable() override;
  void OnClick();
};

}  // namespace volley
