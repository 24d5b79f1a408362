// UIStateButton: the click.
#include "ui/UIStateButton.h"

#include "core/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Widgets.h"
#include "ui/UIBase.h"
#include "ui/UICore.h"

namespace volley {

// Turns a click into either the back rule alone or a state change followed by showing a named
// screen. The listener is added in awake, so the Button must already be on the object by then.
void UIStateButton::awake() {
  if (auto* b = gameObject().getComponent<engine::Button>()) b->addListener([this] { OnClick(); });
}

void UIStateButton::OnClick() {
  UICore* ui = Core::UI;
  if (!ui) return;
  if (back) {
    ui->BackAction();
    return;
  }
  if (state) ui->SetState(*state);
  if (showScreen.empty()) return;
  // Looked up on each click; a found object without a UIBase also ends in the warning.
  if (engine::Transform* t = ui->transform().findInDescendants(showScreen))
    if (UIBase* screen = t->gameObject().getComponent<UIBase>()) {
      screen->Show();
      return;
    }
  engine::Log::warning("UIStateButton: no screen '" + showScreen + "'");
}

}  // namespace volley
