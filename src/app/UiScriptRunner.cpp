// UiScriptRunner: the steps run frame by frame on the game.
#include "app/UiScriptRunner.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "ai/Autopilot.h"
#include "app/LocalizedTextCheck.h"
#include "app/StartUp.h"
#include "core/Core.h"
#include "core/TimeManager.h"
#include "match/CharacterStats.h"
#include "match/GameCore.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WidgetTree.h"
#include "platform/engine/Widgets.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "profile/PlayerData.h"
#include "services/Localization.h"
#include "ui/UICore.h"
#include "ui/UIState.h"

namespace volley::app {

namespace {

// Plays a parsed UI script against the live game and stops at the first step that does not hold.
// Loading turns a file into steps, and a runner takes them in order, advancing the game through a
// single frame routine that uses the window's callback when there is one and the engine directly
// otherwise. Steps look at the game through the shared Core and GameCore globals, so the first
// scene must be loaded before a run starts. A failing step leaves its reason in a string that ends
// up in the outcome's message, while dumps gather in a separate output text.
constexpr float FrameSeconds = 1.0f / 60.0f;
// The screen the driver taps on: 16:9, the layout's first target.
constexpr int ScreenWidth = 1920;
constexpr int ScreenHeight = 1080;

// %g drops trailing zeros, so a timeout of 60.0 reads "60 s" and 2.5 reads "2.5 s".
std::string secondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g s", seconds);
  return text;
}

}  // namespace

namespace {

// Holds the state that outlives a single step: whether the autopilot is on and whether the window
// has gone. The engine and the window are borrowed, so both must outlive the run.
class Runner {
 public:
  Runner(engine::Engine& engine, uint32_t seed, const UiScriptWindow* window)
      : engine_(engine), pilot_(seed), window_(window) {}

  // Output gathered before a failing step stays in the outcome, so a dump-ui placed ahead of the
  // failure can still be printed. The pilot is released on both ways out, so an `autopilot on`
  // without a matching `off` does not leave its input held.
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
  // Advances the game by one frame. The pilot steps first so that its input is in place when the
  // same frame runs. Nothing is returned: a closed window is only remembered here, and callers
  // must ask startUpBroken afterwards.
  void frame() {
    if (autopilot_) pilot_.step(FrameSeconds);
    if (window_ && window_->frame) {
      if (!window_->frame(FrameSeconds)) windowGone_ = true;
    } else {
      engine_.runFrame(FrameSeconds);
    }
  }

  // Checked before each step and after each frame a step runs. A closed window is reported ahead
  // of a start-up error when both hold.
  bool startUpBroken(std::string& found) const {
    if (windowGone_) {
      found = "the window was closed";
      return true;
    }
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

  // Gives a readable placeholder before the UI root exists, so failure messages can use it at any
  // time.
  std::string currentState() const {
    return Core::UI ? std::string(UIStateName(Core::UI->state)) : std::string("none (no UI root yet)");
  }

  // Returns true when the step holds; otherwise `found` carries the reason. A quit is looked for
  // only here, before a step begins, so one caused by the script's last step does not fail the
  // run.
  bool runStep(const UiStep& step, std::string& found, std::string& output) {
    if (startUpBroken(found)) return false;
    if (engine::Application::quitRequested()) {
      found = "the game has quit (the quit popup was answered yes)";
      return false;
    }
    switch (step.kind) {
      case UiStepKind::Tap: {
        engine::GameObject* r = root(found);
        if (!r) return false;
        // The canvas size comes from the fixed 1920x1080 screen, not from the real window, so a
        // tap is worked out on the same layout headless and windowed.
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
        // The end is measured on the engine's clock, not in counted frames: `wait 1` runs about 60
        // frames of 1/60 s, and a wait of 0 runs none.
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
          // The state is tested before the deadline, so one reached in the very last frame still
          // counts, and a timeout of 0 gives exactly one look without running a frame. A missing
          // UI root is not an error here; the wait simply goes on.
          if (Core::UI && Core::UI->state == wanted) return true;
          if (engine_.time() >= end) {
            found = "the state is still " + currentState() + " after " + secondsText(step.seconds) +
                    " of game time (scene \"" + engine_.scenes().activeSceneName() + "\")";
            return false;
          }
          frame();
          if (startUpBroken(found)) return false;
        }
      }
      case UiStepKind::WaitVisible: {
        const double end = engine_.time() + step.seconds;
        for (;;) {
          if (Core::UI)
            if (engine::GameObject* obj = engine::WidgetTree::Find(Core::UI->gameObject(), step.path);
                obj && engine::WidgetTree::IsShown(*obj))
              return true;
          if (engine_.time() >= end) {
            engine::GameObject* obj = Core::UI ? engine::WidgetTree::Find(Core::UI->gameObject(), step.path) : nullptr;
            // Tells a path that leads to no widget from one whose widget exists but is not shown;
            // for the latter, IsShown can put its own reason in place of "hidden".
            std::string why = obj ? "hidden" : "missing";
            if (obj) engine::WidgetTree::IsShown(*obj, &why);
            found = "'" + step.path + "' is still not shown after " + secondsText(step.seconds) + " of game time (" +
                    why + "; state " + currentState() + ")";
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
        // The whole text must match exactly; a part of it is not enough.
        if (text->text == step.text) return true;
        found = "the text is \"" + text->text + "\"";
        return false;
      }
      case UiStepKind::ExpectVisible:
      case UiStepKind::ExpectHidden: {
        engine::GameObject* r = root(found);
        if (!r) return false;
        engine::GameObject* obj = engine::WidgetTree::Find(*r, step.path);
        // A missing widget fails both kinds, so expect-hidden does not hold merely because a path
        // is misspelt.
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
      case UiStepKind::ExpectLocalized: {
        engine::GameObject* r = root(found);
        if (!r) return false;
        engine::GameObject* obj = engine::WidgetTree::Find(*r, step.path);
        if (!obj) {
          found = "no widget at '" + step.path + "'";
          return false;
        }
        if (!Core::Localization) {
          found = "there is no localization service yet";
          return false;
        }
        // Both the root and the widget are passed, but the step's path decides where the check
        // applies. Each offending text is listed below with its path, so one run shows them all.
        const std::vector<UnlocalizedText> wrong = FindUnlocalizedTexts(*r, *obj, *Core::Localization);
        if (wrong.empty()) return true;
        found = std::to_string(wrong.size()) + " shown text(s) not from the table in " +
                std::string(Localization::LanguageNameKey(Core::Localization->currentLang)) + ":";
        for (const UnlocalizedText& w : wrong) found += " " + w.path + " \"" + w.text + "\";";
        return false;
      }
      case UiStepKind::ExpectPlayerSkin: {
        // Needs a running match with the player's fighter in it; the lobby's chosen skin does not
        // count.
        if (!GameCore::IsHere || !GameCore::MinePlayerStats) {
          found = "no match with the player's fighter is running (state " + currentState() + ")";
          return false;
        }
        if (GameCore::MinePlayerStats->SkinId == step.number) return true;
        found = "the player's fighter wears skin " + std::to_string(GameCore::MinePlayerStats->SkinId);
        return false;
      }
      case UiStepKind::Autopilot:
        autopilot_ = step.on;
        // Turning the pilot off releases it before the frame below, so that frame already runs
        // without its input.
        if (!autopilot_) pilot_.release();
        frame();
        return !startUpBroken(found);
      case UiStepKind::Grant:
        // The profile must be initialized, not merely present, before money is added; a script
        // that grants early has to wait for it.
        if (!Core::Player || !Core::Player->Initialized) {
          found = "no profile yet";
          return false;
        }
        Core::Player->AddMoney(static_cast<MoneyType>(step.money), step.amount, "script", "script");
        frame();
        return !startUpBroken(found);
      case UiStepKind::Clock:
        TimeManager::MoveClock(step.clockSeconds);
        frame();
        return !startUpBroken(found);
      case UiStepKind::Screenshot:
        // Holds without a picture so that one script passes in both modes; the note in the output
        // shows that no file was written.
        if (!window_ || !window_->screenshot) {
          output += "screenshot " + step.path + ": no window (headless), no picture\n";
          return true;
        }
        return window_->screenshot(step.path, found);
    }
    // Each case above returns, so this is reached only by a kind outside the enum's listed values.
    found = "unknown step";
    return false;
  }

  engine::Engine& engine_;
  Autopilot pilot_;
  const UiScriptWindow* window_ = nullptr;
  bool autopilot_ = false;
  // Once set it is never cleared, so each later check fails and the script ends.
  bool windowGone_ = false;
};

}  // namespace

UiScriptOutcome RunUiScript(engine::Engine& engine, const std::vector<UiStep>& steps, uint32_t seed,
                            const UiScriptWindow* window) {
  Runner runner(engine, seed, window);
  return runner.run(steps);
}

bool LoadUiScript(const std::string& file, std::vector<UiStep>& steps, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "the script " + file + " cannot be read";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  UiScriptParse parsed = ParseUiScript(text.str());
  if (!parsed.error.empty()) {
    error = file + ": " + parsed.error;
    return false;
  }
  steps = std::move(parsed.steps);
  return true;
}

// The script is read before preferences are opened or an engine is made, so a bad script ends with
// code 2 without starting the game. The one seed feeds both the engine and the autopilot.
int RunUiScriptCommand(const std::string& file, uint32_t seed) {
  UiScriptParse parsed;
  std::string error;
  if (!LoadUiScript(file, parsed.steps, error)) {
    std::fprintf(stderr, "volley: %s\n", error.c_str());
    return 2;
  }

  storage::PlayerPrefs::Open(storage::DataFolder::Combine("preferences.sqlite"));
  engine::EngineConfig config;
  config.seed = seed;
  engine::Engine engine(config);
  physics::PhysicsWorld::Install(engine);
  InstallGame();
  // RunUiScript expects the first scene to be loaded already, so a failure here ends the command
  // before any step runs.
  if (!engine.scenes().LoadSceneNow("First")) {
    std::fprintf(stderr, "volley: the first scene could not be loaded\n");
    return 1;
  }
  const UiScriptOutcome outcome = RunUiScript(engine, parsed.steps, seed);
  // Printed before the result is examined, so dumps reach stdout for failing scripts too, while
  // the failure itself goes to stderr.
  std::fputs(outcome.output.c_str(), stdout);
  if (!outcome.ok) {
    std::fprintf(stderr, "volley: %s: %s\n", file.c_str(), outcome.message.c_str());
    return 1;
  }
  std::printf("%s: %zu step(s) held\n", file.c_str(), parsed.steps.size());
  return 0;
}

}  // namespace volley::app
