// CoreChecker: sends a scene opened without start-up back to "First", so start-up always runs.
#pragma once

#include "platform/engine/Component.h"

namespace volley {

// Placed in the scenes that come after "First". When it is created and the registry holds no
// catalogues (start-up never ran in this process), it loads "First" at once.
class CoreChecker : public engine::Component {
 public:
  void awake() override;
};

}  // namespace volley
