// UINoMoney: the way to the shop.
#include "ui/UINoMoney.h"

#include "core/Core.h"
#include "ui/UICore.h"
#include "ui/UIWidgets.h"

namespace volley {

void UINoMoney::Init() {
  WireButton(gameObject(), "panel/btnShop", [this] {
    Hide();
    if (Core::UI) Core::UI->SetState(UIState::BankSoft);
  });
}

}  // namespace volley
