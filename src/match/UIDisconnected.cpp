// UIDisconnected: the screen's automatic and manual reconnect.
#include "match/UIDisconnected.h"

#include "core/Core.h"
#include "core/DateTime.h"

namespace volley {

namespace {
// Reconnects to the backend when the screen is shown or the button asks, limiting only the
// automatic attempts, against a replaceable clock.
int64_t utcTicks() { return DateTime::UtcNow().ticks; }
}  // namespace

int64_t (*UIDisconnected::NowTicks)() = &utcTicks;

void UIDisconnected::Show() {
  visible = true;
  const int64_t now = NowTicks();
  // The stamp starts at 0, so with the UTC clock the first Show reconnects; Reconnect itself
  // leaves the stamp alone.
  if (now - lastAutoReconnectTicks > DateTime::TicksPerMinute) {
    lastAutoReconnectTicks = now;
    Reconnect();
  }
}

void UIDisconnected::Reconnect() {
  ++reconnects;
  if (Core::Instance) Core::Instance->Connect();
}

}  // namespace volley
