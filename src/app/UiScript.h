// UiScript: the UI driver: a list of steps read from a script, run on the real game headless.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace volley::engine {
class Engine;
}

namespace volley::app {

enum class UiStepKind {
  Tap,           // tap PATH
  Back,          // back
  Wait,          // wait SECONDS
  WaitState,     // wait-state STATE [TIMEOUT]
  ExpectState,   // expect-state STATE
  ExpectText,    // expect-text PATH TEXT
  ExpectVisible, // expect-visible PATH
  ExpectHidden,  // expect-hidden PATH
  DumpUi,        // dump-ui
  Autopilot,     // autopilot on|off
};

struct UiStep {
  UiStepKind kind = UiStepKind::Back;
  int line = 0;          // 1-based line of the script
  std::string source;    // the line as written, without surrounding blanks
  std::string path;      // Tap, ExpectText, ExpectVisible, ExpectHidden
  std::string text;      // ExpectText: the whole text expected
  int32_t state = 0;     // WaitState, ExpectState: the UIState's value
  double seconds = 0.0;  // Wait: game seconds; WaitState: the timeout
  bool on = false;       // Autopilot
};

struct UiScriptParse {
  std::vector<UiStep> steps;
  std::string error;  // "line N: …" for the first bad line; empty when the script is good
};

// Game seconds a wait-state waits without a TIMEOUT, and the longest wait of any kind.
inline constexpr double DefaultStateTimeout = 60.0;
inline constexpr double LongestWait = 3600.0;

// Pure: one step a line; blank lines and lines starting with '#' are skipped. Words are split at
// blanks; expect-text takes the rest of the line after PATH as TEXT (surrounding double quotes
// are dropped, so "" expects an empty text).
UiScriptParse ParseUiScript(std::string_view script);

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
