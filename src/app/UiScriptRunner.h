// UiScriptRunner: the UI driver: the steps of a script run on the real game, headless.
#pragma once

#include <cstdint>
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

// Runs `steps` on `engine`, whose first scene is loaded, in frames of 1/60 s of game time. Every
// step that acts (tap, back, autopilot) is followed by one frame so that the game answers it;
// the expectations look at once. `seed` seeds the autopilot. Stops at the first failing step
// or at a start-up error.
UiScriptOutcome RunUiScript(engine::Engine& engine, const std::vector<UiStep>& steps, uint32_t seed);

// `volley --headless --script FILE`: reads FILE, starts the game and runs it; 0 when every step
// held, 1 with the failing step on stderr, 2 for a script that cannot be read or parsed.
int RunUiScriptCommand(const std::string& file, uint32_t seed);

}  // namespace volley::app
