// UIPopupConfirm: the yes/no confirmation popup with a message and two callbacks.
#pragma once

#include <functional>
#include <string>

#include "ui/UIBase.h"

namespace volley::engine {
class Text;
}

namespace volley {

// Children: "panel/message" (text), "panel/btnYes", "panel/btnNo" and "background" (a button over
// the whole screen behind the panel).
class UIPopupConfirm : public UIBase {
 public:
  engine::Text* messageField = nullptr;

  UIPopupConfirm() { animType = AnimationType::Popup; }
  void Init() override;
  // Shows `message` and remembers both answers; an answer runs once, after the popup has hidden.
  void Confirm(const std::string& message, std::function<void()> yes, std::function<void()> no = {});
  void Yes();
  void No();

 private:
  std::function<void()> yes_;
  std::function<void()> no_;
};

}  // namespace volley
