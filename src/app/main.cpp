// The volley command: starts the game in its window, or headless, or one of the tools.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/BackendChoice.h"
#include "app/BalanceReport.h"
#include "app/CommandLine.h"
#include "app/NavMeshBake.h"
#include "app/ShippedScenesCheck.h"
#include "app/Simulation.h"
#include "app/StartUp.h"
#include "app/UiScriptRunner.h"
#include "app/Windowed.h"
#include "catalogues/AssetCheck.h"
#include "core/Core.h"
#include "meta/OfferwallWallet.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "profile/ProfileCommand.h"
#include "ui/UIRegistration.h"

namespace {

using volley::engine::Log;

// The headless loop passes this same step to each runFrame instead of measured time, and it never
// waits between frames, so 600 frames ask for 10 s of game time however quickly they run.
constexpr float FrameSeconds = 1.0f / 60.0f;
// Without --frames the loop stops once start-up has opened its last scene and one more second
// has run, or after this much game time.
constexpr double StartUpLimitSeconds = 600.0;

// An empty name counts as still starting, as do the two start-up scenes; whatever other scene
// becomes active marks the end of start-up.
bool startUpFinished(const std::string& scene) { return !scene.empty() && scene != "First" && scene != "Preload"; }

// Both checks run before anything is reported, so one run lists catalogue and scene problems
// together. Problems go to stderr with exit code 1, the all-clear to stdout with 0.
int checkAssets() {
  const std::string& dir = volley::engine::Resources::assetsDir();
  std::vector<std::string> problems = volley::CheckCatalogues(dir);
  const std::vector<std::string> sceneProblems = volley::CheckScenes(dir);
  problems.insert(problems.end(), sceneProblems.begin(), sceneProblems.end());
  for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
  if (!problems.empty()) {
    std::fprintf(stderr, "check-assets: %zu problem(s) in %s\n", problems.size(), dir.c_str());
    return 1;
  }
  std::printf("check-assets: the catalogues and scenes in %s are in order\n", dir.c_str());
  return 0;
}

// An installed game (cmake --install, the .deb) keeps its assets beside the binary's prefix, in
// share/volley-arena/assets; a binary in the build tree uses the folder it was built from.
void useInstalledAssets() {
  // The error_code overloads report failure here instead of throwing, so a link that can't be read
  // just leaves the assets folder as it was.
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return;
  // The first parent_path drops the file name and the second the binary's folder: /usr/bin/volley
  // gives /usr, then /usr/share/volley-arena/assets.
  const std::filesystem::path installed = exe.parent_path().parent_path() / "share" / "volley-arena" / "assets";
  // The folder must exist before it replaces the default, which is how a binary in the build tree
  // keeps its own assets.
  if (std::filesystem::is_directory(installed, ec)) volley::engine::Resources::setAssetsDir(installed.string());
}

}  // namespace

// Settles the folders and backend first, then hands over to the first match among tool commands, a
// script, the window and the headless loop. Each of those returns its own exit code, so the order
// of the tests decides which one wins when several options are given.
int main(int argc, char** argv) {
  using namespace volley;
  app::ParseResult parsed = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "volley: %s\n\n%s", parsed.error.c_str(), app::UsageText());
    return 2;
  }
  const app::CommandLine& options = parsed.options;
  if (options.help) {
    std::fputs(app::UsageText(), stdout);
    return 0;
  }
  // Set before any command is dispatched, because later paths, such as that of preferences.sqlite
  // below, are built from this folder.
  if (!options.dataDir.empty()) storage::DataFolder::SetPath(options.dataDir);
  app::SetBackendUrlFromCommandLine(options.backendUrl);
  if (!options.assetsDir.empty())
    engine::Resources::setAssetsDir(options.assetsDir);
  else
    useInstalledAssets();
  // Stays below the assets folder choice, since checkAssets reads whichever folder is set by then.
  if (options.command == "check-assets") return checkAssets();
  if (options.command == "bake-navmesh") return app::RunBakeNavMeshCommand(options.commandArgs);
  if (options.command == "profile") return RunProfileCommand(options.commandArgs);
  // Without a given seed the simulation uses 1, so repeated runs start from the same seed; the
  // headless game further down takes one from the clock instead.
  if (options.command == "simulate")
    return app::RunSimulateCommand(options.commandArgs, options.seedGiven ? options.seed : 1u, options.dataDir);

  if (options.command == "balance-report")
    return app::RunBalanceReportCommand(options.commandArgs, options.seedGiven ? options.seed : 1u);
  if (options.command == "watch") return app::RunWatchCommand(options);
  if (options.command == "offerwall") return RunOfferwallCommand(options.commandArgs);
  // A script with --headless, or in a build without the desktop client, falls through to the
  // headless runner below.
  if (!options.scriptFile.empty() && !options.headless && app::DesktopAvailable())
    return app::RunScriptInWindow(options);
  if (!options.scriptFile.empty()) {
    // A script is a reproducible run: the same seed unless one is given.
    const int code = app::RunUiScriptCommand(options.scriptFile, options.seedGiven ? options.seed : 1u);
    storage::PlayerPrefs::Close();
    return code;
  }
  if (!options.headless) {
    if (app::DesktopAvailable()) return app::RunGameWindow(options);
    Log::info("This build has no game window: running headless");
  }
  storage::PlayerPrefs::Open(storage::DataFolder::Combine("preferences.sqlite"));

  engine::EngineConfig config;
  // The clock count is cut to its low 32 bits, which is enough to vary the seed between runs.
  config.seed = options.seedGiven ? options.seed
                                  : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  engine::Engine engine(config);
  physics::PhysicsWorld::Install(engine);
  InstallGame();
  if (!engine.scenes().LoadSceneNow("First")) {
    Log::error("The first scene could not be loaded from " + engine::Resources::assetsDir());
    return 1;
  }
  // Loading the scene can succeed while start-up itself has failed, so this error is tested
  // separately, here and again after each frame.
  if (!Core::StartUpError.empty()) return 1;

  const auto wallStart = std::chrono::steady_clock::now();
  int64_t frames = 0;
  // Negative means start-up hasn't finished yet.
  double finishedAt = -1;
  for (;;) {
    // The count is tested before the frame runs, so 0 runs none. With a count given, neither the
    // finished scene nor the time limit ends the loop.
    if (options.frames) {
      if (frames >= *options.frames) break;
    } else {
      // Recorded once only, so later scene changes don't restart the extra second: finishing at
      // 4.0 s ends the loop at the first test at or after 5.0 s.
      if (finishedAt < 0 && startUpFinished(engine.scenes().activeSceneName())) finishedAt = engine.time();
      if (finishedAt >= 0 && engine.time() - finishedAt >= 1.0) break;
      if (engine.time() >= StartUpLimitSeconds) {
        Log::error("Start-up did not finish within " + std::to_string(StartUpLimitSeconds) + " s of game time");
        return 1;
      }
    }
    engine.runFrame(FrameSeconds);
    ++frames;
    // Tested before the quit request, so a frame that causes both exits with 1.
    if (!Core::StartUpError.empty()) return 1;
    // The quit popup's answer.
    if (engine::Application::quitRequested()) break;
  }
  // Covers the loop alone, not the loading of the first scene.
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  char summary[256];
  // snprintf cuts the text to fit the buffer, so a very long scene name shortens the summary
  // rather than overrunning it.
  std::snprintf(summary, sizeof summary, "Ran %lld frames (%.2f s of game time) in %.3f s; scene \"%s\"",
                static_cast<long long>(frames), engine.time(), wall, engine.scenes().activeSceneName().c_str());
  Log::info(summary);
  return 0;
}
