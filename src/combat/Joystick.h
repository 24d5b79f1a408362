// Joystick: the on-screen stick that writes a direction into an axis of the input hub.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace volley {

// Gives a direction only: any touch in its zone means full speed towards the touch. Reads the
// engine's touches once per frame (GlobalEvents::onUpdateDelta) while enabled; a disabled stick
// leaves its axis at the last value it wrote. Consults InputManager::IsGameInputAvailable().
//
// Layout is screen content, in fractions of the screen (0 … 1, origin bottom-left), taken when
// the stick is enabled: the touch zone runs from anchorMin × screen size to anchorMax × screen
// size, and the centre sits at center × screen size.
class Joystick : public engine::Component {
 public:
  // --- layout and settings (scene settings "anchorMin", "anchorMax", "center" as [x, y]
  // fractions, "joystickRadius", "axisName", "senseFactor", "handler" = name of a child object)
  glm::vec2 anchorMin{0.0f};
  glm::vec2 anchorMax{1.0f};
  glm::vec2 center{0.5f};         // a scene file without "center" puts it in the zone's middle
  float joystickRadius = 100.0f;  // screen pixels of the knob's travel
  std::string axisName = "move";
  float senseFactor = 1.0f;   // kept with the layout; the direction ignores it
  std::string handlerName;    // the knob's child object, found when enabled
  engine::ObjectRef handler;  // the knob; its local position is joystickRadius × inputValue

  // --- state
  glm::vec2 inputValue{0.0f};
  glm::vec2 centerPosition{0.0f};   // screen pixels
  glm::vec2 minScreenCoords{0.0f};  // touch zone, screen pixels, bounds included
  glm::vec2 maxScreenCoords{0.0f};
  float screenFactor = 1.0f;  // 1 ÷ screen height
  const glm::vec2 zeroVector{0.0f};
  int lastTouchId = -1;          // finger used last frame; -1 for none
  glm::vec2 knobPosition{0.0f};  // screen pixels, where the knob is drawn

  bool touchInZone(glm::vec2 position) const;
  glm::vec2 relativeCoords(glm::vec2 position) const { return position - centerPosition; }

  void onEnable() override;
  void onDisable() override;

 private:
  void onUpdateDelta(float deltaTime);
};

}  // namespace volley
