// UiScript: parsing the steps, and running them frame by frame on the game.
#include "app/UiScript.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "ai/Autopilot.h"
#include "app/StartUp.h"
#include "core/Core.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/WidgetTree.h"
#include "platform/engine/Widgets.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "ui/UICore.h"
#include "ui/UIState.h"

namespace volley::app {

namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;
// The screen the driver taps on: 16:9, the layout's first target.
constexpr int ScreenWidth = 1920;
constexpr int ScreenHeight = 1080;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The first word of `rest`, which loses it and the blanks after it.
std::string_view nextWord(std::string_view& rest) {
  size_t end = 0;
  while (end < rest.size() && !isBlank(rest[end])) ++end;
  const std::string_view word = rest.substr(0, end);
  rest = trim(rest.substr(end));
  return word;
}

std::optional<double> parseSeconds(std::string_view text) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || p != end || !std::isfinite(value) || value < 0.0 || value > LongestWait) return std::nullopt;
  return value;
}

std::string stateNames() {
  std::string names;
  for (int i = 0; i < UIStateCount; ++i) {
    if (i) names += ", ";
    names += UIStateName(static_cast<UIState>(i));
  }
  return names;
}

// Fills `step` from the words after the command; "" when they fit, else what is wrong.
std::string parseArguments(std::string_view command, std::string_view rest, UiStep& step) {
  auto noMore = [&]() -> std::string {
    return rest.empty() ? std::string() : "'" + std::string(command) + "' takes no more than that, not '" +
                                              std::string(rest) + "'";
  };
  auto pathArgument = [&]() -> std::string {
    step.path = std::string(nextWord(rest));
    if (step.path.empty()) return "'" + std::string(command) + "' needs the object path of a widget";
    return {};
  };
  auto stateArgument = [&]() -> std::string {
    const std::string_view name = nextWord(rest);
    if (name.empty()) return "'" + std::string(command) + "' needs a state (" + stateNames() + ")";
    UIState s{};
    if (!ParseUIState(name, s)) return "unknown state '" + std::string(name) + "' (" + stateNames() + ")";
    step.state = static_cast<int32_t>(s);
    return {};
  };

  if (command == "tap") {
    step.kind = UiStepKind::Tap;
    if (std::string e = pathArgument(); !e.empty()) return e;
    return noMore();
  }
  if (command == "back") {
    step.kind = UiStepKind::Back;
    return noMore();
  }
  if (command == "dump-ui") {
    step.kind = UiStepKind::DumpUi;
    return noMore();
  }
  if (command == "wait") {
    step.kind = UiStepKind::Wait;
    const std::string_view value = nextWord(rest);
    const std::optional<double> seconds = parseSeconds(value);
    if (!seconds)
      return "'wait' needs a number of seconds from 0 to " + std::to_string(static_cast<int>(LongestWait)) + ", not '" +
             std::string(value) + "'";
    step.seconds = *seconds;
    return noMore();
  }
  if (command == "wait-state") {
    step.kind = UiStepKind::WaitState;
    if (std::string e = stateArgument(); !e.empty()) return e;
    step.seconds = DefaultStateTimeout;
    if (!rest.empty()) {
      const std::string_view value = nextWord(rest);
      const std::optional<double> seconds = parseSeconds(value);
      if (!seconds)
        return "the timeout of 'wait-state' needs a number of seconds from 0 to " +
               std::to_string(static_cast<int>(LongestWait)) + ", not '" + std::string(value) + "'";
      step.seconds = *seconds;
    }
    return noMore();
  }
  if (command == "expect-state") {
    step.kind = UiStepKind::ExpectState;
    if (std::string e = stateArgument(); !e.empty()) return e;
    return noMore();
  }
  if (command == "expect-text") {
    step.kind = UiStepKind::ExpectText;
    if (std::string e = pathArgument(); !e.empty()) return e;
    if (rest.empty()) return "'expect-text' needs the text after the path (\"\" for an empty one)";
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
    step.text = std::string(rest);
    return {};
  }
  if (command == "expect-visible" || command == "expect-hidden") {
    step.kind = command == "expect-visible" ? UiStepKind::ExpectVisible : UiStepKind::ExpectHidden;
    if (std::string e = pathArgument(); !e.empty()) return e;
    return noMore();
  }
  if (command == "autopilot") {
    step.kind = UiStepKind::Autopilot;
    const std::string_view value = nextWord(rest);
    if (value != "on" && value != "off") return "'autopilot' needs on or off, not '" + std::string(value) + "'";
    step.on = value == "on";
    return noMore();
  }
  return "unknown step '" + std::string(command) +
         "' (tap, back, wait, wait-state, expect-state, expect-text, expect-visible, expect-hidden, dump-ui, "
         "autopilot)";
}

}  // namespace

UiScriptParse ParseUiScript(std::string_view script) {
  UiScriptParse result;
  int lineNumber = 0;
  size_t pos = 0;
  while (pos <= script.size()) {
    size_t newline = script.find('\n', pos);
    if (newline == std::string_view::npos) newline = script.size();
    const std::string_view line = trim(script.substr(pos, newline - pos));
    pos = newline + 1;
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;
    auto fail = [&](const std::string& error) {
      result.error = "line " + std::to_string(lineNumber) + ": " + error;
      result.steps.clear();
      return result;
    };
    if (line.find('\0') != std::string_view::npos) return fail("the line holds a NUL byte");
    UiStep step;
    step.line = lineNumber;
    step.source = std::string(line);
    std::string_view rest = line;
    const std::string_view command = nextWord(rest);
    if (std::string error = parseArguments(command, rest, step); !error.empty()) return fail(error);
    result.steps.push_back(std::move(step));
  }
  return result;
}

namespace {

class Runner {
 public:
  Runner(engine::Engine& engine, uint32_t seed) : engine_(engine), pilot_(seed) {}

  UiScriptOutcome run(const std::vector<UiStep>& steps) {
    UiScriptOutcome outcome;
    for (const UiStep& step : steps) {
      std::string found;
      if (!runStep(step, found, outcome.output)) {
        outcome.message = "line " + std::to_string(step.line) + ": `" + step.source + "`: " + found;
        pilot_.release();
        return outcome;
      }
    }
    pilot_.release();
    outcome.ok = true;
    return outcome;
  }

 private:
  void frame() {
    if (autopilot_) pilot_.step(FrameSeconds);
    engine_.runFrame(FrameSeconds);
  }

  bool startUpBroken(std::string& found) const {
    if (Core::StartUpError.empty()) return false;
    found = "start-up stopped: " + Core::StartUpError;
    return true;
  }

  // The UI root, or null with the reason in `found`.
  engine::GameObject* root(std::string& found) const {
    if (!Core::UI) {
      found = "there is no UI root yet (start-up has not reached the \"Preload\" scene)";
      return nullptr;
    }
    return &Core::UI->gameObject();
  }

  std::string currentState() const {
    return Core::UI ? std::string(UIStateName(Core::UI->state)) : std::string("none (no UI root yet)");
  }

  bool runStep(const UiStep& step, std::string& found, std::string& output) {
    if (startUpBroken(found)) return false;
    switch (step.kind) {
      case UiStepKind::Tap: {
        engine::GameObject* r = root(found);
        if (!r) return false;
        const engine::TapResult tap =
            engine::WidgetTree::Tap(*r, step.path, engine::WidgetTree::CanvasSize(ScreenWidth, ScreenHeight));
        if (!tap.ok) {
          found = tap.message;
          return false;
        }
        frame();
        return !startUpBroken(found);
      }
      case UiStepKind::Back:
        if (!root(found)) return false;
        Core::UI->BackAction();
        frame();
        return !startUpBroken(found);
      case UiStepKind::Wait: {
        const double end = engine_.time() + step.seconds;
        while (engine_.time() < end) {
          frame();
          if (startUpBroken(found)) return false;
        }
        return true;
      }
      case UiStepKind::WaitState: {
        const auto wanted = static_cast<UIState>(step.state);
        const double end = engine_.time() + step.seconds;
        for (;;) {
          if (Core::UI && Core::UI->state == wanted) return true;
          if (engine_.time() >= end) {
            found = "the state is still " + currentState() + " after " + std::to_string(step.seconds) +
                    " s of game time (scene \"" + engine_.scenes().activeSceneName() + "\")";
            return false;
          }
          frame();
          if (startUpBroken(found)) return false;
        }
      }
      case UiStepKind::ExpectState: {
        const auto wanted = static_cast<UIState>(step.state);
        if (Core::UI && Core::UI->state == wanted) return true;
        found = "the state is " + currentState();
        return false;
      }
      case UiStepKind::ExpectText: {
        engine::GameObject* r = root(found);
        if (!r) return false;
        engine::GameObject* obj = engine::WidgetTree::Find(*r, step.path);
        if (!obj) {
          found = "no widget at '" + step.path + "'";
          return false;
        }
        const engine::Text* text = obj->getComponent<engine::Text>();
        if (!text) {
          found = "'" + step.path + "' has no text";
          return false;
        }
        if (text->text == step.text) return true;
        found = "the text is \"" + text->text + "\"";
        return false;
      }
      case UiStepKind::ExpectVisible:
      case UiStepKind::ExpectHidden: {
        engine::GameObject* r = root(found);
        if (!r) return false;
        engine::GameObject* obj = engine::WidgetTree::Find(*r, step.path);
        if (!obj) {
          found = "no widget at '" + step.path + "'";
          return false;
        }
        std::string why;
        const bool shown = engine::WidgetTree::IsShown(*obj, &why);
        if (step.kind == UiStepKind::ExpectVisible && !shown) {
          found = "'" + step.path + "' is hidden: " + why;
          return false;
        }
        if (step.kind == UiStepKind::ExpectHidden && shown) {
          found = "'" + step.path + "' is shown";
          return false;
        }
        return true;
      }
      case UiStepKind::DumpUi: {
        engine::GameObject* r = root(found);
        if (!r) return false;
        output += "state " + currentState() + "\n" + engine::WidgetTree::Dump(*r);
        return true;
      }
      case UiStepKind::Autopilot:
        autopilot_ = step.on;
        if (!autopilot_) pilot_.release();
        frame();
        return !startUpBroken(found);
    }
    found = "unknown step";
    return false;
  }

  engine::Engine& engine_;
  Autopilot pilot_;
  bool autopilot_ = false;
};

}  // namespace

UiScriptOutcome RunUiScript(engine::Engine& engine, const std::vector<UiStep>& steps, uint32_t seed) {
  Runner runner(engine, seed);
  return runner.run(steps);
}

int RunUiScriptCommand(const std::string& file, uint32_t seed) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "volley: the script %s cannot be read\n", file.c_str());
    return 2;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const UiScriptParse parsed = ParseUiScript(text.str());
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "volley: %s: %s\n", file.c_str(), parsed.error.c_str());
    return 2;
  }

  storage::PlayerPrefs::Open(storage::DataFolder::Combine("preferences.sqlite"));
  engine::EngineConfig config;
  config.seed = seed;
  engine::Engine engine(config);
  physics::PhysicsWorld::Install(engine);
  InstallGame();
  if (!engine.scenes().LoadSceneNow("First")) {
    std::fprintf(stderr, "volley: the first scene could not be loaded\n");
    return 1;
  }
  const UiScriptOutcome outcome = RunUiScript(engine, parsed.steps, seed);
  std::fputs(outcome.output.c_str(), stdout);
  if (!outcome.ok) {
    std::fprintf(stderr, "volley: %s: %s\n", file.c_str(), outcome.message.c_str());
    return 1;
  }
  std::printf("%s: %zu step(s) held\n", file.c_str(), parsed.steps.size());
  return 0;
}

}  // namespace volley::app
