// UIPopupConfirm: answers.
#include "ui/UIPopupConfirm.h"

#include "ui/UIWidgets.h"

namespace volley {

// Asks one yes/no question at a time. Confirm stores both callbacks and shows the popup; a tap
// outside the panel counts as No.
void UIPopupConfirm::Init() {
  messageField = WidgetAt<engine::Text>(gameObject(), "panel/message");
  WireButton(gameObject(), "panel/btnYes", [this] { Yes(); });
  WireButton(gameObject(), "panel/btnNo", [this] { No(); });
  WireButton(gameObject(), "background", [this] { No(); });
}

void UIPopupConfirm::Confirm(const std::string& message, std::function<void()> yes, std::function<void()> no) {
  yes_ = std::move(yes);
  no_ = std::move(no);
  Show();
  SetText(messageField, message);
}

void UIPopupConfirm::Yes() {
  // The answer is moved to a local before it runs, so it can call Confirm again without its new
  // callbacks being cleared.
  std::function<void()> answer = std::move(yes_);
  no_ = nullptr;
  Hide();
  if (answer) answer();
}

void UIPopupConfirm::No() {
  std::function<void()> answer = std::move(no_);
  yes_ = nullptr;
  Hide();
  if (answer) answer();
}

}  // namespace volley
