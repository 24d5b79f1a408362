/*
 * Turns the state of the current match into a plain report and writes lists of such reports as
 * JSON or as text. CaptureMatchReport reads the registry in GameCore, takes the digest from
 * MatchStateHash, copies each live fighter's counters and then works out the player's place and
 * the ring's size. It has to run while the match scene still exists, because the fighters and
 * their records are read from there. The two writers use only the reports, so they can run later.
 * Timings, error count, memory, second lives and profile are not filled by the capture; the
 * writers print whatever the report holds for them.
 */
#include "match/MatchReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "combat/BonusesSpawner.h"
#include "combat/Character.h"
#include "match/BattleRoyaleRing.h"
#include "match/GameCore.h"
#include "match/GameModeArena.h"
#include "match/GameModeBattleRoyale.h"
#include "match/LastStandingMode.h"
#include "platform/engine/Engine.h"

namespace volley {

namespace {

// FNV-1a over 64 bits, fed field by field.
struct Fnv {
  uint64_t h = 1469598103934665603ull;
  // Each step depends on the ones before it, so the order of the fields counts as well as their
  // values. The multiplication wraps at 64 bits, which is well defined for unsigned numbers.
  void bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) {
      h ^= b[i];
      h *= 1099511628211ull;
    }
  }
  // Each value goes in as eight bytes, so a field changed from int to int64_t keeps its hash. The
  // bytes are taken as they lie in memory, so hashes compare only between machines of the same
  // byte order.
  void i64(int64_t v) { bytes(&v, sizeof v); }
  // To a thousandth, so that -0 and 0 (and the last bits of a sum) do not split equal games.
  void real(double v) { i64(std::isfinite(v) ? static_cast<int64_t>(std::llround(v * 1000.0)) : INT64_MIN); }
};

}  // namespace

// Two runs give the same text only if the fighters were registered in the same order and the
// fields below are equal. Adding, removing or reordering a field changes every hash, so hashes
// stored earlier no longer match.
std::string MatchStateHash() {
  Fnv f;
  for (const engine::Ref<Character>& ref : GameCore::PlayersInRoom) {
    const Character* c = ref.get();
    // A fighter that is gone still leaves a mark, so a list with an empty entry differs from a
    // shorter list.
    if (!c) {
      f.i64(-1);
      continue;
    }
    const glm::vec3 p = c->position();
    f.i64(c->viewID);
    // Only the ground position counts, to a thousandth: 12.3456 is fed as 12346. The height is
    // left out.
    f.real(p.x);
    f.real(p.z);
    // Without perk progress, -1 stands in for each of the three numbers, so the later fields keep
    // their positions in the stream.
    f.i64(c->perksProgress ? c->perksProgress->health : -1);
    f.i64(c->perksProgress ? c->perksProgress->maxHealth : -1);
    f.i64(c->perksProgress ? c->perksProgress->gameLevel : -1);
    f.i64(c->Kills);
    f.i64(c->Deaths);
    f.i64(c->Spawned ? 1 : 0);
    if (const CharacterStats* s = GameCore::StatsOf(c->viewID)) {
      f.i64(s->Kills);
      f.i64(s->Deaths);
      f.i64(s->Hits);
      f.i64(s->Damage);
      f.i64(s->TakenBottles);
      f.i64(s->Level);
      f.real(s->GameTime);
      f.real(s->MetersRun);
    }
  }
  f.i64(GameCore::Match.Bonuses ? GameCore::Match.Bonuses->pointsNumber : -1);
  // Sixteen hex digits, padded with leading zeros, and the terminator.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(f.h));
  return text;
}

MatchReport CaptureMatchReport() {
  MatchReport r;
  r.mode = GameCore::ModeEventName(GameCore::TargetGameMode);
  // Without a running engine the map is left at its default and the capture goes on.
  if (engine::Engine* e = engine::Engine::tryCurrent()) r.map = e->scenes().activeSceneName();
  // Without a registry there are no fighters to read, so the report carries just the mode and the
  // map.
  if (!GameCore::IsHere) return r;
  r.stateHash = MatchStateHash();
  std::vector<int> scores;
  // Stays -1 when the local player is not among the live fighters; the player's totals and place
  // are then left untouched.
  int playerIndex = -1;
  for (const engine::Ref<Character>& ref : GameCore::PlayersInRoom) {
    const Character* c = ref.get();
    if (!c) continue;
    // A fighter without a record is still listed, with its counters at their defaults.
    const CharacterStats* s = GameCore::StatsOf(c->viewID);
    FighterReport f;
    f.name = c->playerName;
    f.bot = c->isBot();
    if (s) {
      f.kills = s->Kills;
      f.deaths = s->Deaths;
      f.hits = s->Hits;
      f.damage = s->Damage;
      f.bottles = s->TakenBottles;
      f.score = s->Score();
    }
    // Taken before the push, so the current size is the index this fighter is about to get. It
    // counts entries of the report, not of PlayersInRoom, since fighters that are gone were
    // skipped. An index also survives the vector growing, which a pointer would not.
    if (c == GameCore::Match.Me) playerIndex = static_cast<int>(r.fighters.size());
    r.fighters.push_back(f);
  }
  if (playerIndex >= 0) {
    const FighterReport& me = r.fighters[static_cast<size_t>(playerIndex)];
    r.playerScore = me.score;
    r.playerKills = me.kills;
    r.playerDeaths = me.deaths;
    r.playerBottles = me.bottles;
    // The place a Battle Royale or an arena gave; otherwise by score, better first, and an equal
    // score registered earlier first.
    const CharacterStats* mine = GameCore::Match.Me ? GameCore::StatsOf(GameCore::Match.Me->viewID) : nullptr;
    const Character* player = GameCore::Match.Me;
    // Null when there is no mode object or when the mode is not a last-standing one, so the arena
    // test below checks it first.
    const auto* standing = dynamic_cast<const LastStandingMode*>(GameCore::Match.Mode.get());
    if (GameCore::TargetGameMode == GameMode::Arena && player && !player->isDead() && standing &&
        standing->gameFinished) {
      r.playerPlace = 1;  // the last one standing won the arena
    } else if (GameCore::TargetGameMode == GameMode::Arena && player && player->isDead()) {
      // The arena records a fallen player's place as the alive count, which leaves out the player
      // itself: one opponent left would read as a win. Behind every fighter still standing.
      int standingOthers = 0;
      // With two opponents still standing, the fallen player gets place 3; with none, place 1.
      for (const engine::Ref<Character>& ref : GameCore::PlayersInRoom)
        if (const Character* c = ref.get(); c && c != player && !c->isDead()) ++standingOthers;
      r.playerPlace = standingOthers + 1;
    } else if (mine && mine->BattleRoyalePlace > 0) {
      // Zero or less means that no place was recorded, and the score decides instead.
      r.playerPlace = mine->BattleRoyalePlace;
    } else {
      // Starts at 1 and moves down once for each fighter ahead. With scores 30, 50, 30 and the
      // player last in the list, the first is ahead as an earlier equal and the second by score,
      // so the place is 3.
      r.playerPlace = 1;
      for (size_t i = 0; i < r.fighters.size(); ++i) {
        const int score = r.fighters[i].score;
        if (score > me.score || (score == me.score && static_cast<int>(i) < playerIndex)) ++r.playerPlace;
      }
    }
  }
  const BattleRoyaleRing* ring = GameCore::TargetGameMode == GameMode::Arena          ? GameModeArena::ring.get()
                                 : GameCore::TargetGameMode == GameMode::BattleRoyale ? GameModeBattleRoyale::ring.get()
                                                                                      : nullptr;
  // The check keeps the division away from zero. A ring that shrank from scale 20 to 5 gives 0.25.
  // Without a ring the field keeps its default, and ReportsToJson leaves out a negative share.
  if (ring && ring->startScale > 0) r.ringRadiusShare = static_cast<double>(ring->scale / ring->startScale);
  return r;
}

// The ordered JSON type keeps keys in the order they are added, so equal reports give identical
// text that can be compared line by line.
std::string ReportsToJson(const std::vector<MatchReport>& reports) {
  nlohmann::ordered_json matches = nlohmann::ordered_json::array();
  for (const MatchReport& r : reports) {
    // Made an array explicitly, so a match without fighters is written as [] and not as null.
    nlohmann::ordered_json fighters = nlohmann::ordered_json::array();
    for (const FighterReport& f : r.fighters)
      fighters.push_back({{"name", f.name},
                          {"bot", f.bot},
                          {"kills", f.kills},
                          {"deaths", f.deaths},
                          {"hits", f.hits},
                          {"damage", f.damage},
                          {"bottles", f.bottles},
                          {"score", f.score}});
    nlohmann::ordered_json match = {{"mode", r.mode},
                                    {"map", r.map},
                                    {"game_seconds", r.gameSeconds},
                                    {"wall_seconds", r.wallSeconds},
                                    {"speed", r.speed},
                                    {"state_hash", r.stateHash},
                                    {"errors", r.errors},
                                    {"player",
                                     {{"place", r.playerPlace},
                                      {"score", r.playerScore},
                                      {"kills", r.playerKills},
                                      {"deaths", r.playerDeaths},
                                      {"bottles", r.playerBottles}}},
                                    {"fighters", fighters}};
    // Written for every match, whereas the ring share and the profile below appear only when the
    // report has them; a reader must accept their absence.
    match["second_lives"] = {{"taken", r.secondLives}, {"unpaid", r.unpaidSecondLives}};
    if (r.ringRadiusShare >= 0) match["ring_radius_share"] = r.ringRadiusShare;
    if (r.hasProfile)
      match["profile"] = {{"soft", r.profile.soft},     {"hard", r.profile.hard},
                          {"exp", r.profile.exp},       {"level", r.profile.level},
                          {"key1", r.profile.key1},     {"key2", r.profile.key2},
                          {"league", r.profile.league}, {"arenas_completed", r.profile.arenasCompleted}};
    matches.push_back(std::move(match));
  }
  // The dump has no indentation, so the whole list is a single line ended by a newline. With the
  // replace handler, a broken byte in a name becomes the Unicode replacement character; the
  // default handler would throw.
  nlohmann::ordered_json root;
  root["matches"] = matches;
  // Invalid UTF-8 in a name must not stop the report.
  return root.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

std::string ReportsToText(const std::vector<MatchReport>& reports) {
  std::string out;
  // Shared by all the lines and copied into the result after each one. snprintf writes at most 319
  // characters and the terminator, so a very long name shortens its line.
  char line[320];
  int n = 0;
  for (const MatchReport& r : reports) {
    // The number is raised before it is printed, so matches count from 1. The 64-bit fields are
    // cast to long long because %lld needs exactly that type on every platform.
    std::snprintf(line, sizeof line,
                  "Match %d: %s on %s, %.1f s of game in %.2f s (%.0f× real time), %lld error(s), state %s\n", ++n,
                  r.mode.c_str(), r.map.c_str(), r.gameSeconds, r.wallSeconds, r.speed,
                  static_cast<long long>(r.errors), r.stateHash.c_str());
    out += line;
    // Memory is held in KiB and shown in MiB: 524288 becomes 512.0. This figure appears only in
    // the text form, not in the JSON.
    std::snprintf(line, sizeof line,
                  "  player: place %d, score %d, %d kill(s), %d death(s), %d bottle(s); resident memory %.1f MiB\n",
                  r.playerPlace, r.playerScore, r.playerKills, r.playerDeaths, r.playerBottles,
                  static_cast<double>(r.residentKiB) / 1024.0);
    out += line;
    if (r.hasProfile) {
      // The level is shown one higher than stored, so level 0 reads as 1, while the JSON keeps the
      // stored number. Second lives are part of this line, so the text leaves them out when there
      // is no profile.
      std::snprintf(line, sizeof line,
                    "  profile after: soft %lld, hard %lld, level %d (exp %d), keys %lld + %lld; second lives %d "
                    "(%d unpaid)\n",
                    static_cast<long long>(r.profile.soft), static_cast<long long>(r.profile.hard), r.profile.level + 1,
                    r.profile.exp, static_cast<long long>(r.profile.key1), static_cast<long long>(r.profile.key2),
                    r.secondLives, r.unpaidSecondLives);
      out += line;
    }
    for (const FighterReport& f : r.fighters) {
      // Fixed column widths line the fighters up; a name longer than 12 characters is printed
      // whole and pushes its row to the right.
      std::snprintf(line, sizeof line,
                    "  %-12s %-6s kills %3d  deaths %3d  hits %4d  damage %7lld  bottles %4d  score %6d\n",
                    f.name.c_str(), f.bot ? "bot" : "player", f.kills, f.deaths, f.hits,
                    static_cast<long long>(f.damage), f.bottles, f.score);
      out += line;
    }
  }
  return out;
}

}  // namespace volley
