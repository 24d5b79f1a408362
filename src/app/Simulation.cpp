#include "app/Simulation.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include <unistd.h>

#include "ai/Autopilot.h"
#include "app/StartUp.h"
#include "catalogues/ArenaData.h"
#include "catalogues/GameData.h"
#include "catalogues/GameSettings.h"
#include "catalogues/WorldsData.h"
#include "combat/Character.h"
#include "core/Core.h"
#include "match/GameCore.h"
#include "match/GameStates.h"
#include "match/RoomConnection.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/TimeShare.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/TemporaryFolder.h"

namespace volley::app {

namespace {

using engine::Log;

constexpr float FrameSeconds = 1.0f / 60.0f;
// The stand-in for the person at the controls.
using MatchPlayer = Autopilot;
constexpr double StartUpLimit = 120.0;    // game seconds to reach the lobby
constexpr double MatchStartLimit = 30.0;  // game seconds from the play button to a running match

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
  return GameCore::IsHere && GameCore::Match.States && GameCore::Match.States->state == GameState::Game &&
         GameCore::Match.Me;
}

}  // namespace

SimulateParse ParseSimulateArgs(const std::vector<std::string>& args) {
  SimulateParse r;
  SimulateOptions& o = r.options;
  auto wholeNumber = [&](const std::string& v, int lo, int hi, int& out, const char* what) {
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    if (ec != std::errc() || p != v.data() + v.size() || out < lo || out > hi)
      r.error = std::string(what) + " needs a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                ", not '" + v + "'";
  };
  for (size_t i = 0; i < args.size() && r.error.empty(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--json") {
      o.json = true;
    } else if (a == "--mode") {
      if (!hasValue) {
        r.error = "--mode needs io, battleroyale, arena, bossfight or mixed";
        break;
      }
      const std::string& m = args[++i];
      o.mixed = false;
      if (m == "io")
        o.mode = GameMode::IO;
      else if (m == "battleroyale")
        o.mode = GameMode::BattleRoyale;
      else if (m == "arena")
        o.mode = GameMode::Arena;
      else if (m == "bossfight")
        o.mode = GameMode::BossFight;
      else if (m == "mixed")
        o.mixed = true;
      else
        r.error = "unknown mode '" + m + "' (io, battleroyale, arena, bossfight or mixed)";
    } else if (a == "--seconds") {
      if (!hasValue) {
        r.error = "--seconds needs a number of seconds";
        break;
      }
      const std::string& v = args[++i];
      if (!parseDouble(v, o.seconds) || !(o.seconds > 0) || o.seconds > 86400)
        r.error = "--seconds needs a number of game seconds above 0 (at most a day), not '" + v + "'";
    } else if (a == "--matches") {
      if (!hasValue) {
        r.error = "--matches needs a count";
        break;
      }
      wholeNumber(args[++i], 1, 10000, o.matches, "--matches");
    } else if (a == "--bots") {
      if (!hasValue) {
        r.error = "--bots needs a count";
        break;
      }
      // Up to 100 fighters with the player: the cost-growth benchmark plays that many.
      wholeNumber(args[++i], 0, MaxBots, o.bots, "--bots");
    } else if (a == "--arena") {
      if (!hasValue) {
        r.error = "--arena needs an arena id";
        break;
      }
      wholeNumber(args[++i], 1, 1000000, o.arenaId, "--arena");
    } else {
      r.error = "simulate: unknown argument '" + a + "'";
    }
  }
  if (r.error.empty() && o.arenaId != 0 && !o.mixed && o.mode != GameMode::Arena)
    r.error = "--arena goes with --mode arena";
  return r;
}

namespace {

// The arena a world run starts at: `arenaId` in the worlds of the profile's league, or the first
// arena of world 1.
const ArenaData* startArena(int arenaId) {
  if (!Core::GameData) return nullptr;
  const WorldsData& worlds = Core::GameData->Worlds;
  if (arenaId == 0) {
    const WorldData* w = worlds.GetWorld(1);
    return w && !w->arenas.empty() ? &w->arenas.front() : nullptr;
  }
  const WorldData* w = worlds.GetWorldByArena(arenaId);
  if (!w) return nullptr;
  for (const ArenaData& a : w->arenas)
    if (a.id == arenaId) return &a;
  return nullptr;
}

int64_t residentKiB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<int64_t>(resident) * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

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
  InstallGame();
  if (!engine.scenes().LoadSceneNow("First")) {
    result.error = "the first scene could not be loaded";
    return result;
  }
  auto inLobby = [&] { return engine.scenes().activeSceneName() == "Lobby"; };
  if (!runUntil(engine, inLobby, StartUpLimit)) {
    result.error = Core::StartUpError.empty() ? "start-up did not reach the lobby" : Core::StartUpError;
    return result;
  }
  if (options.bots >= 0 && Core::GameSettings) {
    Core::GameSettings->Bots.BotsNumber = options.bots;
    Core::GameSettings->Bots.BotsNumberBattleRoyale = options.bots;
  }

  MatchPlayer player(seed ^ 0x9e3779b9u);
  int64_t errorsBefore = 0;  // the first report counts the start-up's errors too
  static constexpr GameMode Cycle[] = {GameMode::IO, GameMode::BattleRoyale, GameMode::Arena, GameMode::BossFight};
  for (int k = 0; k < options.matches; ++k) {
    const GameMode mode = options.mixed ? Cycle[k % 4] : options.mode;
    GameCore::TargetGameMode = mode;
    if (mode == GameMode::Arena) {
      GameCore::CurrentArenaData = startArena(options.arenaId);
      if (!GameCore::CurrentArenaData) {
        result.error = "no arena " + std::to_string(options.arenaId) + " in the worlds of the catalogue";
        return result;
      }
    }
    Core::StartGame(false);
    // One report per match scene; an Arena run goes on while its teleport opens the next one.
    for (;;) {
      if (!runUntil(engine, matchRunning, MatchStartLimit)) {
        result.error = "match " + std::to_string(result.matches.size() + 1) + " did not start (scene \"" +
                       engine.scenes().activeSceneName() + "\", registry " + (GameCore::IsHere ? "present" : "absent") +
                       ", state " +
                       (GameCore::IsHere && GameCore::Match.States
                            ? std::to_string(static_cast<int>(GameCore::Match.States->state))
                            : "-") +
                       ", player " + (GameCore::IsHere && GameCore::Match.Me ? "present" : "absent") + ")";
        return result;
      }
      const GameCore* registry = GameCore::instance;
      const double gameStart = engine.time();
      engine::TimeShare::Reset();
      const auto wallStart = std::chrono::steady_clock::now();
      MatchReport report = CaptureMatchReport();
      int frame = 0;
      while (GameCore::IsHere && GameCore::instance == registry && engine.time() - gameStart < options.seconds) {
        if (options.beforeFrame) options.beforeFrame();
        player.step(FrameSeconds);
        engine.runFrame(FrameSeconds);
        if (options.afterFrame) options.afterFrame();
        // The registry goes with its scene: keep what it says while it is there.
        if (++frame % 30 == 0 && GameCore::IsHere && GameCore::instance == registry) report = CaptureMatchReport();
      }
      const bool over = !GameCore::IsHere || GameCore::instance != registry;
      if (!over) report = CaptureMatchReport();
      const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
      report.gameSeconds = engine.time() - gameStart;
      report.wallSeconds = wall;
      report.speed = wall > 0 ? report.gameSeconds / wall : 0;
      report.physicsSeconds = engine::TimeShare::Seconds(engine::TimeShare::Physics);
      report.navigationSeconds = engine::TimeShare::Seconds(engine::TimeShare::Navigation);
      report.botLogicSeconds = engine::TimeShare::Seconds(engine::TimeShare::BotLogic);
      player.release();
      // Time is up. A match that is over already (a won arena, the player on the way to the
      // teleport) gets its way out first: giving up then would send the next arena to the
      // lobby. Otherwise, or when that way does not come, the player gives up.
      auto stillHere = [&] { return GameCore::IsHere && GameCore::instance == registry; };
      if (!over && RoomConnection::GameEnded)
        runUntil(
            engine, [&] { return inLobby() || !stillHere(); }, MatchStartLimit);
      if (!over && stillHere() && GameCore::Match.Me) GameCore::Match.Me->Suicide();
      // The next arena of a world run, or the lobby.
      runUntil(
          engine, [&] { return inLobby() || (GameCore::IsHere && GameCore::instance != registry); }, MatchStartLimit);
      const int64_t errorsNow = Log::linesWritten(engine::LogLevel::Error);
      report.errors = errorsNow - errorsBefore;
      report.residentKiB = residentKiB();
      errorsBefore = errorsNow;
      result.matches.push_back(std::move(report));
      if (inLobby()) break;
      if (!(GameCore::IsHere && GameCore::instance != registry)) {
        result.error = "the lobby did not come back after match " + std::to_string(result.matches.size());
        return result;
      }
    }
  }
  return result;
}

int RunSimulateCommand(const std::vector<std::string>& args, uint32_t seed, const std::string& dataDir) {
  const SimulateParse parsed = ParseSimulateArgs(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "volley: %s\n", parsed.error.c_str());
    return 2;
  }
  std::string dir = dataDir;
  // Without --data-dir the run plays in a folder of its own that goes with it.
  std::optional<storage::TemporaryFolder> temporary;
  if (dir.empty()) {
    temporary.emplace("volley-simulate");
    if (!temporary->valid()) {
      std::fprintf(stderr, "volley: no temporary data folder could be made\n");
      return 1;
    }
    dir = temporary->path();
  }
  // The report is the output; the game's own lines go to stderr only when they matter.
  Log::setPrintLevel(engine::LogLevel::Warning);
  SimulationResult result = RunSimulation(parsed.options, seed, dir);
  storage::PlayerPrefs::Close();
  temporary.reset();
  const std::string out = parsed.options.json ? ReportsToJson(result.matches) : ReportsToText(result.matches);
  std::fputs(out.c_str(), stdout);
  if (!result.error.empty()) {
    std::fprintf(stderr, "volley: simulate stopped: %s\n", result.error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace volley::app
