// ScrollButton: a tab button that scrolls a horizontal list to a fixed place and lights up while
// the list shows that place.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace volley::engine {
class ScrollRect;
class Text;
}  // namespace volley::engine

namespace volley {

// On an object with an engine::Button. `scroll` is found at creation from `scrollPath`, a path
// below the nearest screen (UIBase) among the parents; `allbtns` are the ScrollButtons under the
// same parent, this one included; `textField` is the first text among its children.
class ScrollButton : public engine::Component {
 public:
  static constexpr float Speed = 5.0f;      // of the approach, per second
  static constexpr float Settled = 0.05f;   // closer than this the scroll stops
  static constexpr float Highlight = 0.1f;  // closer than this the tab text is lit

  std::string scrollPath;
  engine::ScrollRect* scroll = nullptr;
  float position = 0.0f;  // target horizontal position, 0 … 1
  std::vector<ScrollButton*> allbtns;
  engine::Text* textField = nullptr;
  bool isActive = false;

  void awake() override;
  // Clears isActive on every sibling and sets it on this one.
  void OnClick();
  void lateUpdate() override;
};

}  // namespace volley
