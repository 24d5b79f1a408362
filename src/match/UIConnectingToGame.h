// UIConnectingToGame: the screen shown while a match is being joined (logic only).
#pragma once

#include "platform/engine/Component.h"

namespace volley {

// Hidden at creation; the UI state machine shows it in its connecting state.
class UIConnectingToGame : public engine::Component {
 public:
  bool visible = false;
  void Show() { visible = true; }
  void Hide() { visible = false; }
};

}  // namespace volley
