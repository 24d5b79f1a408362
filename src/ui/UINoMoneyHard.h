// UINoMoneyHard: the popup shown when hard currency is short, in one of three button sets.
#pragma once

#include "ui/UIBase.h"

namespace volley::engine {
class GameObject;
}

namespace volley {

// Children "panel/variant1" … "panel/variant3", each a button set with a "btnShop" that opens the
// hard-currency shop. Show(variant) shows only that set.
class UINoMoneyHard : public UIBase {
 public:
  static constexpr int Variants = 3;
  engine::GameObject* sets[Variants] = {};
  int variant = 1;

  UINoMoneyHard() { animType = AnimationType::Popup; }
  void Init() override;
  void Show() override { Show(1); }
  // A variant outside 1 … 3 is logged and shows the first set.
  void Show(int variantNumber);
};

}  // namespace volley
