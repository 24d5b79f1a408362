// UIBack: the back button shown in many states; runs the back rule a moment after a tap.
#pragma once

#include "ui/UIBase.h"

namespace volley {

// The button is the child "btnBack". A tap while an earlier one is pending is ignored; 0.1 s of
// game time later UICore::BackAction runs and the button is free again.
class UIBack : public UIBase {
 public:
  static constexpr float Delay = 0.1f;  // seconds
  bool pending = false;

  void Init() override;
  void OnClick();
};

}  // namespace volley
