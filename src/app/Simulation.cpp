#include "app/Simulation.h"

#include <chrono>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "ai/ScriptedPlayer.h"
#include "combat/Character.h"
#include "core/Core.h"
#include "core/GameComponents.h"
#include "match/GameCore.h"
#include "match/GameStates.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"

namespace volley::app {

namespace {

using engine::Log;

constexpr float FrameSeconds = 1.0f / 60.0f;
constexpr double StartUpLimit = 120.0;     // game seconds to reach the lobby
constexpr double MatchStartLimit = 30.0;   // game seconds from the play button to a running match

bool parseDouble(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

// Runs frames until `done` holds after one, or `limit` game seconds have passed.
bool runUntil(engine::Engine& engine, const std::function<bool()>& done, double limit) {
  const double end = engine.time() + limit;
  while (engine.time() < end) {
    engine.runFrame(FrameSeconds);
    if (done()) return true;
    if (!Core::StartUpError.empty()) return false;
  }
  return false;
}

bool matchRunning() {
  return GameCore::IsHere && GameCore::States && GameCore::States->state == GameState::Game && GameCore::Me;
}

}  // namespace

SimulateParse ParseSimulateArgs(const std::vector<std::string>& args) {
  SimulateParse r;
  SimulateOptions& o = r.options;
  for (size_t i = 0; i < args.size() && r.error.empty(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--json") {
      o.json = true;
    } else if (a == "--mode") {
      if (!hasValue) { r.error = "--mode needs io, battleroyale, arena or bossfight"; break; }
      const std::string& m = args[++i];
      if (m == "io") o.mode = GameMode::IO;
      else if (m == "battleroyale" || m == "arena" || m == "bossfight")
        r.error = "the " + m + " mode cannot be simulated yet: only io is playable headless";
      else r.error = "unknown mode '" + m + "' (io, battleroyale, arena or bossfight)";
    } else if (a == "--seconds") {
      if (!hasValue) { r.error = "--seconds needs a number of seconds"; break; }
      const std::string& v = args[++i];
      if (!parseDouble(v, o.seconds) || !(o.seconds > 0) || o.seconds > 86400)
        r.error = "--seconds needs a number of game seconds above 0 (at most a day), not '" + v + "'";
    } else if (a == "--matches") {
      if (!hasValue) { r.error = "--matches needs a count"; break; }
      const std::string& v = args[++i];
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), o.matches);
      if (ec != std::errc() || p != v.data() + v.size() || o.matches < 1 || o.matches > 10000)
        r.error = "--matches needs a whole number from 1 to 10000, not '" + v + "'";
    } else {
      r.error = "simulate: unknown argument '" + a + "'";
    }
  }
  return r;
}

SimulationResult RunSimulation(const SimulateOptions& options, uint32_t seed, const std::string& dataDir) {
  SimulationResult result;
  storage::DataFolder::SetPath(dataDir);
  storage::PlayerPrefs::Open(storage::DataFolder::Combine("preferences.sqlite"));
  // A returning player: the guided first game is the start-up's business, not a simulated match.
  if (!storage::PlayerPrefs::HasKey("fs")) storage::PlayerPrefs::SetInt("fs", 1);

  engine::EngineConfig config;
  config.seed = seed;
  engine::Engine engine(config);
  physics::PhysicsWorld::Install(engine);
  RegisterGameComponents();
  if (!engine.scenes().LoadSceneNow("First")) {
    result.error = "the first scene could not be loaded";
    return result;
  }
  if (!runUntil(engine, [&] { return engine.scenes().activeSceneName() == "Lobby"; }, StartUpLimit)) {
    result.error = Core::StartUpError.empty() ? "start-up did not reach the lobby" : Core::StartUpError;
    return result;
  }

  ScriptedPlayer player(seed ^ 0x9e3779b9u);
  int64_t errorsBefore = 0;
  for (int k = 0; k < options.matches; ++k) {
    GameCore::TargetGameMode = options.mode;
    Core::StartGame(false);
    if (!runUntil(engine, matchRunning, MatchStartLimit)) {
      result.error = "match " + std::to_string(k + 1) + " did not start";
      return result;
    }
    const double gameStart = engine.time();
    const auto wallStart = std::chrono::steady_clock::now();
    while (engine.time() - gameStart < options.seconds && GameCore::IsHere) {
      player.step(FrameSeconds);
      engine.runFrame(FrameSeconds);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    MatchReport report = CaptureMatchReport();
    report.gameSeconds = engine.time() - gameStart;
    report.wallSeconds = wall;
    report.speed = wall > 0 ? report.gameSeconds / wall : 0;
    player.release();

    // The next match starts from the lobby: the player gives up, as the pause menu would.
    const bool last = k + 1 == options.matches;
    if (!last && GameCore::IsHere && GameCore::Me) {
      GameCore::Me->Suicide();
      if (!runUntil(engine, [&] { return engine.scenes().activeSceneName() == "Lobby"; }, MatchStartLimit)) {
        report.errors = Log::linesWritten(engine::LogLevel::Error) - errorsBefore;
        result.matches.push_back(std::move(report));
        result.error = "the lobby did not come back after match " + std::to_string(k + 1);
        return result;
      }
    }
    const int64_t errorsNow = Log::linesWritten(engine::LogLevel::Error);
    report.errors = errorsNow - errorsBefore;
    errorsBefore = errorsNow;
    result.matches.push_back(std::move(report));
  }
  return result;
}

int RunSimulateCommand(const std::vector<std::string>& args, uint32_t seed, const std::string& dataDir) {
  const SimulateParse parsed = ParseSimulateArgs(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "volley: %s\n", parsed.error.c_str());
    return 2;
  }
  namespace fs = std::filesystem;
  std::string dir = dataDir;
  bool temporary = false;
  if (dir.empty()) {
    std::string pattern = (fs::temp_directory_path() / "volley-simulate-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::fprintf(stderr, "volley: no temporary data folder could be made\n");
      return 1;
    }
    dir = pattern;
    temporary = true;
  }
  // The report is the output; the game's own lines go to stderr only when they matter.
  Log::setPrintLevel(engine::LogLevel::Warning);
  SimulationResult result = RunSimulation(parsed.options, seed, dir);
  storage::PlayerPrefs::Close();
  if (temporary) {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  const std::string out = parsed.options.json ? ReportsToJson(result.matches) : ReportsToText(result.matches);
  std::fputs(out.c_str(), stdout);
  if (!result.error.empty()) {
    std::fprintf(stderr, "volley: simulate stopped: %s\n", result.error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace volley::app
