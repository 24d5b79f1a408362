// Widgets: button clicks.
#include "platform/engine/Widgets.h"

namespace volley::engine {

void Button::click() {
  if (!interactable) return;
  // A handler may add or remove handlers; this click runs the list as it was.
  const std::vector<std::function<void()>> handlers = onClick_;
  for (const auto& h : handlers)
    if (h) h();
}

}  // namespace volley::engine
