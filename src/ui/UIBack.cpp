// UIBack: the delayed back tap.
#include "ui/UIBack.h"

#include "core/Core.h"
#include "ui/UICore.h"
#include "ui/UIWidgets.h"

namespace volley {

void UIBack::Init() {
  WireButton(gameObject(), "btnBack", [this] { OnClick(); });
}

void UIBack::OnClick() {
  if (pending) return;
  pending = true;
  // Outlives a hide of the button itself: the back rule may hide it before the wait ends.
  Core::WaitBefore(Delay, [self = gameObject().getComponentRef<UIBack>()] {
    UIBack* back = self.get();
    if (!back) return;
    back->pending = false;
    if (Core::UI) Core::UI->BackAction();
  });
}

}  // namespace volley
