// MoveArea: zone layout and the drag vector of the first touch in the zone.
#include "combat/MoveArea.h"

#include <glm/geometric.hpp>

#include "combat/InputManager.h"
#include "core/GlobalEvents.h"
#include "platform/engine/Input.h"

namespace volley {

namespace {

// A finger whose movement since the last frame is shorter than this (pixels) did not move.
constexpr float kStillTolerance = 0.00001f;

}  // namespace

bool MoveArea::touchInZone(glm::vec2 position) const {
  return position.x >= minScreenCoords.x && position.x <= maxScreenCoords.x && position.y >= minScreenCoords.y &&
         position.y <= maxScreenCoords.y;
}

void MoveArea::onEnable() {
  const glm::vec2 screen(static_cast<float>(engine::Input::screenWidth()),
                         static_cast<float>(engine::Input::screenHeight()));
  minScreenCoords = anchorMin * screen;
  maxScreenCoords = anchorMax * screen;
  screenFactor = 1.0f / screen.y;
  GlobalEvents::onUpdateDelta.add(this, &MoveArea::onUpdateDelta);
}

void MoveArea::onDisable() { GlobalEvents::onUpdateDelta.remove(this, &MoveArea::onUpdateDelta); }

void MoveArea::onUpdateDelta(float /*deltaTime*/) {
  const int n = engine::Input::touchCount();
  for (int i = 0; i < n; ++i) {
    const engine::Touch touch = engine::Input::GetTouch(i);
    if (!touchInZone(touch.position)) continue;
    lastTouchId = touch.fingerId;
    if (resetWhenZeroInput && glm::length(touch.deltaPosition) < kStillTolerance) {
      // The stored value stays, so an accumulating area resumes from it.
      InputManager::WriteAxis(axisName, zeroVector);
      return;
    }
    glm::vec2 v = touch.deltaPosition * screenFactor * senseFactor;
    if (accumulate) v += inputValue;
    const float len = glm::length(v);
    if (len > 1.0f) v /= len;
    inputValue = v;
    InputManager::WriteAxis(axisName, inputValue);
    return;
  }
  lastTouchId = -1;
  inputValue = zeroVector;
  InputManager::WriteAxis(axisName, zeroVector);
}

}  // namespace volley
