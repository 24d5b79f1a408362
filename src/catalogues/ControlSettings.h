// ControlSettings: input settings of the game settings.
#pragma once

namespace volley {

struct ControlSettings {
  // Copied into the input hub when it starts; no rule applies it.
  float inputMoveClamp = 0.5f;
};

}  // namespace volley
