// MoveArea: a drag area that turns a finger's movement into an axis of the input hub.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/engine/Component.h"

namespace volley {

// Each frame while enabled (GlobalEvents::onUpdateDelta): the first touch in the zone gives its
// movement since the last frame in screen heights × senseFactor (added to the last value when
// accumulating), at most 1 long. No touch in the zone gives (0, 0). It does not consult whether
// game input is available. A disabled area leaves its axis at the last value written.
//
// Layout as for the joystick: the zone runs from anchorMin × screen size to anchorMax × screen
// size (fractions, origin bottom-left), taken when the area is enabled.
class MoveArea : public engine::Component {
 public:
  // --- layout and settings (scene settings "anchorMin", "anchorMax" as [x, y] fractions,
  // "axisName", "senseFactor", "accumulate", "resetWhenZeroInput")
  glm::vec2 anchorMin{0.0f};
  glm::vec2 anchorMax{1.0f};
  std::string axisName = "rotation";
  float senseFactor = 1.0f;
  bool accumulate = false;
  bool resetWhenZeroInput = false;  // a finger held still writes (0, 0)

  // --- state
  glm::vec2 inputValue{0.0f};
  glm::vec2 minScreenCoords{0.0f};  // touch zone, screen pixels, bounds included
  glm::vec2 maxScreenCoords{0.0f};
  float screenFactor = 1.0f;  // 1 ÷ screen height
  const glm::vec2 zeroVector{0.0f};
  int lastTouchId = -1;  // finger used last frame; -1 for none

  bool touchInZone(glm::vec2 position) const;

  void onEnable() override;
  void onDisable() override;

 private:
  void onUpdateDelta(float deltaTime);
};

}  // namespace volley
