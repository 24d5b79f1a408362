// InputManager: the static input hub the touch controls write and the player's fighter reads.
#pragma once

#include <functional>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/engine/Component.h"

namespace volley {

// One object made at start-up; its state is static and lives for the process. Axes are named 2D
// vectors: "move" and "rotation" exist from the start at (0, 0), others appear when first written.
// While enabled the object copies the virtual button "Fire1" into Fire once per frame
// (GlobalEvents::onUpdateDelta).
class InputManager : public engine::Component {
 public:
  static constexpr std::string_view MoveAxisName = "move";
  static constexpr std::string_view RotationAxisName = "rotation";
  static constexpr std::string_view FireButtonName = "Fire1";

  // Whether the match may take game input: false while the advertisement loading popup, the
  // game-bonus advertisement confirmation or the game menu is open. The UI root sets this; unset
  // (empty) reads as true. The joystick consults it, the move area does not.
  static std::function<bool()> GameInputAvailable;
  static bool IsGameInputAvailable();

  static bool Fire;             // the fire button is held (as of this frame's onUpdateDelta)
  static float inputMoveClamp;  // copied from the game settings at start; no rule applies it
  static bool keyboardInput;    // always true; nothing reads it

  static glm::vec2 Move();
  static glm::vec2 Rotation();
  // Unknown axes read as (0, 0).
  static glm::vec2 ReadAxis(std::string_view axis);
  // A new axis name allocates once; known axes never do.
  static void WriteAxis(std::string_view axis, glm::vec2 value);

  // Axes back to "move" and "rotation" at (0, 0), Fire off, defaults restored, hook unset (tests).
  static void ResetForTests();

  void onEnable() override;
  void start() override;
  void onDisable() override;

 private:
  void onUpdateDelta(float deltaTime);
};

}  // namespace volley
