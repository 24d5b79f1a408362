// UIPopupQuit: asks before the application quits.
#pragma once

#include "ui/UIBase.h"

namespace volley {

// Children "panel/btnYes" (hides and quits the application) and "panel/btnNo" (hides).
class UIPopupQuit : public UIBase {
 public:
  UIPopupQuit() { animType = AnimationType::Popup; }
  void Init() override;
};

}  // namespace volley
