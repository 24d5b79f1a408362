// Simulation: plays whole matches headless through the real start-up, for `volley simulate`.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "match/GameMode.h"
#include "match/MatchReport.h"

namespace volley::app {

// The most bots `--bots` takes.
inline constexpr int MaxBots = 99;
// The most runs one simulation plays (also the bound of a run that fills its time).
inline constexpr int MaxRuns = 10000;

struct SimulateOptions {
  GameMode mode = GameMode::IO;
  bool mixed = false;      // cycle IO, Battle Royale, Arena, Boss Fight (the soak)
  double seconds = 120.0;  // of running match at most, per match
  int matches = 1;         // runs: single matches, or world runs in the Arena mode
  int bots = -1;           // bots per match instead of the game settings' (-1: theirs)
  int arenaId = 0;         // the arena a world run starts at (0: the first of world 1)
  bool json = false;
  // Without --matches the runs follow one another until `seconds` of running match are played in
  // all (the match under way then is given up); with it each run may last `seconds`.
  bool fillTime = false;
  // The rewards screen pays the video-multiplied reward (the autopilot watches the video) instead
  // of the plain one.
  bool watchAds = false;
  // A new player: the start-up's guided first match (and the arena it leads into) is the first
  // run. Otherwise the player has had the first game and every run starts from the lobby.
  bool firstLaunch = false;
  // Chooses each later run from the lobby: sets GameCore::TargetGameMode (and for an arena
  // GameCore::CurrentArenaData) for run `index` (0-based, the guided run counted); false ends the
  // runs. Without it every run plays `mode` (or the mixed cycle).
  std::function<bool(int index)> nextRun;
  // Called after each match's report is complete (its profile figures included).
  std::function<void(const MatchReport&)> onMatch;
  // Called just before and just after each frame of a running match, the player's step
  // included (benchmarks watch the frames through them).
  std::function<void()> beforeFrame, afterFrame;
};

struct SimulateParse {
  SimulateOptions options;
  std::string error;  // empty when good
};

// The words after "simulate": --mode io|battleroyale|arena|bossfight|mixed, --seconds N,
// --matches K, --bots N, --arena ID, --watch-ads, --json.
SimulateParse ParseSimulateArgs(const std::vector<std::string>& args);

struct SimulationResult {
  std::vector<MatchReport> matches;
  std::string error;  // why the run stopped early; empty when every match was played
};

// Starts the game in a fresh engine seeded with `seed` over the data folder `dataDir` (which must
// exist; a folder without a profile starts a new player who has already had the first game),
// goes to the lobby, and plays the runs one after another with the autopilot at the controls. A match ends by itself
// (the last fighter of a Battle Royale, an arena won or lost) or when its time is up, when the player gives up. In
// the Arena mode a run goes on from arena to arena of the world through the rest island's teleport; each arena is one
// report. After each run the autopilot takes the rewards screen's pay-out (plain, or multiplied with `watchAds`) and
// closes the popups that follow, as a player would; each report then holds the profile's figures.
SimulationResult RunSimulation(const SimulateOptions& options, uint32_t seed, const std::string& dataDir);

// The command: runs, prints the text or JSON report to stdout, and answers the exit code
// (0 played, 1 stopped early, 2 bad arguments). An empty data folder means a temporary one.
int RunSimulateCommand(const std::vector<std::string>& args, uint32_t seed, const std::string& dataDir);

}  // namespace volley::app
