// CloseButton: the click.
#include "ui/CloseButton.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Widgets.h"
#include "ui/UIBase.h"

namespace volley {

// Connects the object's button, if it has one, to OnClick, which searches from the parent object
// upwards and does nothing without a screen.
void CloseButton::awake() {
  if (auto* b = gameObject().getComponent<engine::Button>()) b->addListener([this] { OnClick(); });
}

void CloseButton::OnClick() {
  engine::GameObject* parent = gameObject().parent();
  if (UIBase* screen = parent ? parent->getComponentInParent<UIBase>() : nullptr) screen->Hide();
}

}  // namespace volley
