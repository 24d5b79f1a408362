// UIStateButton: a button that moves the interface to a state or opens a screen of the root.
#pragma once

#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "ui/UIState.h"

namespace volley {

// On an object with an engine::Button; the layout's way of wiring screens that carry no logic of
// their own yet. A click sets `state` (when given), then shows the root's screen named
// `showScreen` (when given); with `back` it runs the back rule instead, the close button of a
// screen that is both a state's screen and an overlay (the settings).
class UIStateButton : public engine::Component {
 public:
  std::optional<UIState> state;
  std::string showScreen;
  bool back = false;

  void awake() override;
  void OnClick();
};

}  // namespace volley
