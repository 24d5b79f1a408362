// CloseButton: a button that hides the screen it sits in.
#pragma once

#include "platform/engine/Component.h"

namespace volley {

// On an object with an engine::Button: a click hides the nearest UIBase among the button's
// parents, if any.
class CloseButton : public engine::Component {
 public:
  void awake() override;
  void OnClick();
};

}  // namespace volley
