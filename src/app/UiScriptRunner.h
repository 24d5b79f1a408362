// UiScriptRunner: the UI driver: the steps of a script run on the real game, headless or in the
// window.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/UiScript.h"

namespace volley::engine {
class Engine;
}

namespace volley::app {

struct UiScriptOutcome {
  bool ok = false;
  std::string message;  // the failing step: "line N: `step`: what was found"
  std::string output;   // what dump-ui printed, in order
};

// The window a script runs in: each frame is drawn and shown, and `screenshot` writes a picture.
struct UiScriptWindow {
  // Runs the game for one frame of `dt` seconds and draws it; false: the window is gone.
  std::function<bool(float dt)> frame;
  // Writes the current frame to the file; false with the reason.
  std::function<bool(const std::string& file, std::string& why)> screenshot;
};

// Runs `steps` on `engine`, whose first scene is loaded, in frames of 1/60 s of game time. Every
// step that acts (tap, back, autopilot) is followed by one frame so that the game answers it;
// the expectations look at once. `seed` seeds the autopilot. Stops at the first failing step
// or at a start-up error. Without a window, `screenshot` steps are noted in the output and
// hold (a script runs the same headless).
UiScriptOutcome RunUiScript(engine::Engine& engine, const std::vector<UiStep>& steps, uint32_t seed,
                            const UiScriptWindow* window = nullptr);

// Reads and parses a script file; false with the message and exit code (2) when it cannot.
bool LoadUiScript(const std::string& file, std::vector<UiStep>& steps, std::string& error);

// `volley --headless --script FILE`: reads FILE, starts the game and runs it; 0 when every step
// held, 1 with the failing step on stderr, 2 for a script that cannot be read or parsed.
int RunUiScriptCommand(const std::string& file, uint32_t seed);

}  // namespace volley::app
