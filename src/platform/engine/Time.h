// Time: the clock of the current frame, read by every component.
#pragma once

#include <cstdint>

namespace volley::engine {

class Time {
 public:
  // Seconds of game time of the current frame (in a fixed step: the fixed step).
  static float deltaTime();
  // Always 0.02 s of game time.
  static float fixedDeltaTime();
  // Seconds of game time since the engine started, at the start of this frame.
  static float time();
  static double timeAsDouble();
  // Wall-clock seconds since the engine started; runs on while the application is paused.
  static double realtimeSinceStartup();
  // Frames run so far; the first frame is 1.
  static int64_t frameCount();
  // True while fixed steps run (deltaTime then reads the fixed step).
  static bool inFixedStep();
};

}  // namespace volley::engine
