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

// The profile as a match left it, once its rewards were paid.
struct ProfileFigures {
  int64_t soft = 0;
  int64_t hard = 0;
  int64_t key1 = 0;
  int64_t key2 = 0;
  int32_t level = 0;  // counted from 0
  int32_t exp = 0;    // towards the next level
  int32_t league = 0;
  int32_t arenasCompleted = 0;  // in the current league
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
  // The player's fighter at its first running frame: its maximum health and the damage of one hit.
  int64_t playerMaxHealth = 0;
  int64_t playerHitDamage = 0;
  // The ring's radius when the match was last seen, as a share of its radius at the start; -1
  // without a ring.
  double ringRadiusShare = -1.0;
  // The player's revivals in the match, and those that neither a watched video nor hard currency
  // paid for (the guided game's own free respawns are not counted).
  int secondLives = 0;
  int unpaidSecondLives = 0;
  int playerFalls = 0;            // the player's deaths in the match, however they came (a trap, the ring)
  double playerAliveSeconds = 0;  // game seconds the player's fighter stood (dead time and offers left out)
  bool hasProfile = false;        // the caller filled `profile`
  ProfileFigures profile;
  int64_t residentKiB = 0;  // the process's resident memory when the match was over (text only)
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
