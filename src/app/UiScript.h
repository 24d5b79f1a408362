// UiScript: the UI driver's script: one step a line, read without touching the game.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace volley::app {

enum class UiStepKind {
  Tap,            // tap PATH
  Back,           // back
  Wait,           // wait SECONDS
  WaitState,      // wait-state STATE [TIMEOUT]
  WaitVisible,    // wait-visible PATH [TIMEOUT]
  ExpectState,    // expect-state STATE
  ExpectText,     // expect-text PATH TEXT
  ExpectVisible,  // expect-visible PATH
  ExpectHidden,   // expect-hidden PATH
  DumpUi,         // dump-ui
  Autopilot,      // autopilot on|off
  Grant,          // grant Key1|Key2|Soft|Hard N: the profile receives N (a scripted set-up)
  // equip: the language check and the skin worn in a match
  ExpectLocalized,   // expect-localized PATH: every shown text below PATH is from the table
  ExpectPlayerSkin,  // expect-player-skin ID: the player's fighter in the match wears skin ID
  Clock,             // clock +SECONDS | -SECONDS: moves the game's wall clock
  Screenshot,        // screenshot FILE (in the window: the frame as a PNG)
};

struct UiStep {
  UiStepKind kind = UiStepKind::Back;
  int line = 0;              // 1-based line of the script
  std::string source;        // the line as written, without surrounding blanks
  std::string path;          // Tap, ExpectText, ExpectVisible, ExpectHidden; Screenshot: the file
  std::string text;          // ExpectText: the whole text expected
  int32_t state = 0;         // WaitState, ExpectState: the UIState's value
  double seconds = 0.0;      // Wait: game seconds; WaitState, WaitVisible: the timeout
  bool on = false;           // Autopilot
  int64_t clockSeconds = 0;  // Clock: how far the wall clock moves, either way
  int32_t money = 0;         // Grant: the MoneyType's value
  int64_t amount = 0;        // Grant: 1 … 1000000
  int32_t number = 0;        // ExpectPlayerSkin
};

struct UiScriptParse {
  std::vector<UiStep> steps;
  std::string error;  // "line N: …" for the first bad line; empty when the script is good
};

// Game seconds a wait-state or wait-visible waits without a TIMEOUT, and the longest wait of any kind.
inline constexpr double DefaultStateTimeout = 60.0;
inline constexpr double LongestWait = 3600.0;
// The farthest one clock step moves the wall clock, either way: a year.
inline constexpr int64_t LongestClockMove = 366LL * 24 * 3600;

// Pure: one step a line; blank lines and lines starting with '#' are skipped. Words are split at
// blanks; expect-text takes the rest of the line after PATH as TEXT (surrounding double quotes
// are dropped, so "" expects an empty text).
UiScriptParse ParseUiScript(std::string_view script);

}  // namespace volley::app
