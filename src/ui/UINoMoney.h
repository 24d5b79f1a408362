// UINoMoney: the popup shown when soft currency is short.
#pragma once

#include "ui/UIBase.h"

namespace volley {

// A plain popup: "panel/btnShop" hides it and opens the soft-currency shop; its close button is a
// CloseButton in the layout.
class UINoMoney : public UIBase {
 public:
  UINoMoney() { animType = AnimationType::Popup; }
  void Init() override;
};

}  // namespace volley
