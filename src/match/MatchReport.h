// MatchReport: what a played match left behind, for the simulate command and its tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace volley {

struct FighterReport {
  std::string name;
  bool bot = false;
  int kills = 0;
  int deaths = 0;
  int hits = 0;
  int64_t damage = 0;
  int bottles = 0;
  int score = 0;
};

struct MatchReport {
  std::string mode;        // "io", "battleroyale", "bossfight", "arena"
  std::string map;         // the match scene
  double gameSeconds = 0;  // of running match (state Game)
  double wallSeconds = 0;
  double speed = 0;       // game seconds per wall second
  std::string stateHash;  // 16 hex digits
  int64_t errors = 0;     // error lines logged while the match was played
  // The place of a Battle Royale or an arena; in other matches by score (1 = best, ties keep the
  // order of registration).
  int playerPlace = 0;
  int playerScore = 0;
  int playerKills = 0;
  int playerDeaths = 0;
  int playerBottles = 0;
  std::vector<FighterReport> fighters;  // in order of registration
  int64_t residentKiB = 0;              // the process's resident memory when the match was over (text only)
  // Wall seconds of the match spent in each kind of work, while engine::TimeShare measures.
  double physicsSeconds = 0;
  double navigationSeconds = 0;
  double botLogicSeconds = 0;
};

// Reads the running match's registry: mode, map, the fighters' statistics and the state hash.
// Game and wall seconds, speed and errors are the caller's to fill.
MatchReport CaptureMatchReport();

// A hash of the match as it stands: every registered fighter's position, health, level and
// counters and its statistics, in order of registration, and the bonus points on the map.
// Positions are taken to a thousandth of a unit, so the hash is the same for the same game.
std::string MatchStateHash();

// The report in the command's JSON form: {"matches":[{…}, …]}.
std::string ReportsToJson(const std::vector<MatchReport>& reports);
// A few lines per match for people.
std::string ReportsToText(const std::vector<MatchReport>& reports);

}  // namespace volley
