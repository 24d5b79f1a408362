// ApplicationVersion: a label that shows "Version <version>" on the text of its object.
#pragma once

#include "platform/engine/Component.h"

namespace volley {

// Writes at creation; adds a Text to its object when it has none.
class ApplicationVersion : public engine::Component {
 public:
  void awake() override;
};

}  // namespace volley
