// OfflineModeMarker: the per-second check of the room connection.
#include "match/OfflineModeMarker.h"

#include "core/Core.h"
#include "core/GlobalEvents.h"

namespace volley {

void OfflineModeMarker::Check() {
  if (Core::Connection) visible = true;
}

void OfflineModeMarker::awake() { GlobalEvents::onSecondUpdate.add(this, &OfflineModeMarker::onSecond); }

void OfflineModeMarker::onDestroy() { GlobalEvents::onSecondUpdate.remove(this, &OfflineModeMarker::onSecond); }

}  // namespace volley
