// UISkinInfo: the read-only card of one skin for screens that show a skin (offers, rewards).
#pragma once

#include <array>
#include <cstdint>

#include "ui/PerkItemUI.h"
#include "ui/UIBase.h"

namespace volley {

// A read-only card of one skin: icon, quality, name and perks. Children "panel/icon",
// "panel/bg", "panel/name", "panel/quality", "panel/perks/perk0…2", "panel/noPerks".
class UISkinInfo : public UIBase {
 public:
  static constexpr int PerkSlots = 3;
  std::array<PerkItemUI, PerkSlots> perks{};

  UISkinInfo() { animType = AnimationType::Popup; }
  void Init() override;
  void Show() override { UIBase::Show(); }
  void Show(int32_t skinId);

 private:
  bool wired_ = false;
};

}  // namespace volley
