// UIDisconnected: the screen shown when the backend is lost, with its reconnect (logic only).
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

namespace volley {

// Hidden at creation. Each time it is shown it reconnects by itself when the last automatic
// reconnect is more than a minute old; the button reconnects at once.
class UIDisconnected : public engine::Component {
 public:
  bool visible = false;
  int64_t lastAutoReconnectTicks = 0;  // clock ticks (100 ns) of the last automatic reconnect
  int reconnects = 0;                  // reconnects asked for, by hand or by itself

  void Show();
  void Hide() { visible = false; }
  // The reconnect button: restarts the backend login (Core::Connect).
  void Reconnect();

  // The clock ticks the screen reads (replaceable by tests); default: UTC now.
  static int64_t (*NowTicks)();
};

}  // namespace volley
