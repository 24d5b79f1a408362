// UINoMoneyHard: the variants.
#include "ui/UINoMoneyHard.h"

#include <string>

#include "core/Core.h"
#include "ui/UICore.h"
#include "ui/UIWidgets.h"

namespace volley {

// Finds the button sets once, wires each shop button to hide the popup and switch to BankHard, and
// lets Show pick which set is visible.
void UINoMoneyHard::Init() {
  for (int i = 0; i < Variants; ++i) {
    const std::string path = "panel/variant" + std::to_string(i + 1);
    sets[i] = engine::WidgetTree::Find(gameObject(), path);
    WireButton(gameObject(), path + "/btnShop", [this] {
      Hide();
      if (Core::UI) Core::UI->SetState(UIState::BankHard);
    });
  }
}

void UINoMoneyHard::Show(int variantNumber) {
  if (variantNumber < 1 || variantNumber > Variants) {
    engine::Log::warning("UINoMoneyHard: unknown variant " + std::to_string(variantNumber) + ", showing 1");
    variantNumber = 1;
  }
  variant = variantNumber;
  // Variants count from 1 and sets from 0: variant 2 shows sets[1] and hides sets[0] and sets[2].
  for (int i = 0; i < Variants; ++i) SetShown(sets[i], i + 1 == variant);
  UIBase::Show();
}

}  // namespace volley
