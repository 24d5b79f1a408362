// OfflineModeMarker: the badge that shows the game is played offline (logic only).
#pragma once

#include "platform/engine/Component.h"

namespace volley {

// Checks once when enabled and then every second: while the registry holds a room connection it
// makes itself visible.
class OfflineModeMarker : public engine::Component {
 public:
  bool visible = false;

  void Check();
  void onSecond() { Check(); }

  void awake() override;
  void onEnable() override { Check(); }
  void onDestroy() override;
};

}  // namespace volley
