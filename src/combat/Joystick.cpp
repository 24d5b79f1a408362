// Joystick: zone layout, the first touch in the zone, and the unit direction it gives.
#include "combat/Joystick.h"

#include <glm/geometric.hpp>

#include "combat/InputManager.h"
#include "core/GlobalEvents.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"

namespace volley {

namespace {

// Closer than this (pixels) to the centre a touch gives no direction.
constexpr float kCenterTolerance = 0.00001f;

}  // namespace

bool Joystick::touchInZone(glm::vec2 position) const {
  return position.x >= minScreenCoords.x && position.x <= maxScreenCoords.x && position.y >= minScreenCoords.y &&
         position.y <= maxScreenCoords.y;
}

void Joystick::onEnable() {
  const glm::vec2 screen(static_cast<float>(engine::Input::screenWidth()),
                         static_cast<float>(engine::Input::screenHeight()));
  // An anchorMax of (0.5, 1) on a 1920 x 1080 screen puts the zone's upper corner at (960, 1080).
  minScreenCoords = anchorMin * screen;
  maxScreenCoords = anchorMax * screen;
  screenFactor = 1.0f / screen.y;
  centerPosition = center * screen;
  // A knob that is already set is kept; the name lookup only fills an empty reference.
  if (!handler && !handlerName.empty())
    if (engine::Transform* knob = transform().find(handlerName)) handler = knob->gameObject().ref();
  GlobalEvents::onUpdateDelta.add(this, &Joystick::onUpdateDelta);
}

void Joystick::onDisable() { GlobalEvents::onUpdateDelta.remove(this, &Joystick::onUpdateDelta); }

void Joystick::onUpdateDelta(float /*deltaTime*/) {
  // Cleared first, so a lifted finger or blocked game input writes zero below instead of leaving
  // the fighter running.
  inputValue = zeroVector;
  lastTouchId = -1;
  if (InputManager::IsGameInputAvailable()) {
    const int n = engine::Input::touchCount();
    for (int i = 0; i < n; ++i) {
      const engine::Touch touch = engine::Input::GetTouch(i);
      if (!touchInZone(touch.position)) continue;
      lastTouchId = touch.fingerId;
      const glm::vec2 rel = relativeCoords(touch.position);
      // The length check keeps normalize from dividing by zero. With the centre at (200, 200), a
      // touch at (230, 240) gives (30, 40), length 50, so (0.6, 0.8).
      if (glm::length(rel) >= kCenterTolerance) inputValue = glm::normalize(rel);
      // Stops even when the touch sat on the centre, so a second finger in the zone never takes
      // over.
      break;
    }
  }
  InputManager::WriteAxis(axisName, inputValue);
  const glm::vec2 offset = joystickRadius * inputValue;
  knobPosition = centerPosition + offset;
  // The knob gets the offset, not knobPosition, because its local position is relative to its
  // parent.
  if (engine::GameObject* knob = handler.get()) knob->transform().setLocalPosition({offset.x, offset.y, 0.0f});
}

}  // namespace volley
