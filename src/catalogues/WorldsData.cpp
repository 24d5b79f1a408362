// WorldsData: the look-ups over the player's league.
#include "catalogues/WorldsData.h"

namespace volley {

// Finds worlds and arenas by scanning the player's league in order. The look-ups ask
// PlayerLeagueIndex anew on each call and getLeague clamps the answer, so results follow the
// player into another league. A missing id gives null, -1 or false, and a repeated id gives the
// first match. TotalArenasNumber ignores the player and counts across all leagues.
std::function<int()> WorldsData::PlayerLeagueIndex;

int WorldsData::currentLeagueIndex() { return PlayerLeagueIndex ? PlayerLeagueIndex() : 0; }

const LeagueData* WorldsData::getLeague(int index) const {
  if (leagues.empty()) return nullptr;
  // Handled before the cast below, since -1 as size_t is huge and would select the last league.
  if (index < 0) return &leagues.front();
  if (static_cast<size_t>(index) >= leagues.size()) return &leagues.back();
  return &leagues[static_cast<size_t>(index)];
}

const WorldData* WorldsData::GetWorld(int32_t worldId) const {
  if (const LeagueData* league = currentLeague())
    for (const WorldData& w : league->worlds)
      if (w.id == worldId) return &w;
  return nullptr;
}

const ArenaData* WorldsData::GetArena(int32_t arenaId) const {
  if (const LeagueData* league = currentLeague())
    for (const WorldData& w : league->worlds)
      for (const ArenaData& a : w.arenas)
        if (a.id == arenaId) return &a;
  return nullptr;
}

const WorldData* WorldsData::GetWorldByArena(int32_t arenaId) const {
  if (const LeagueData* league = currentLeague())
    for (const WorldData& w : league->worlds)
      for (const ArenaData& a : w.arenas)
        if (a.id == arenaId) return &w;
  return nullptr;
}

int WorldsData::GetArenaIndex(int32_t arenaId) const {
  if (const LeagueData* league = currentLeague())
    for (const WorldData& w : league->worlds)
      for (size_t i = 0; i < w.arenas.size(); ++i)
        if (w.arenas[i].id == arenaId) return static_cast<int>(i);
  return -1;
}

const ArenaData* WorldsData::GetNextArena(int32_t arenaId) const {
  if (const LeagueData* league = currentLeague())
    for (const WorldData& w : league->worlds)
      for (size_t i = 0; i < w.arenas.size(); ++i)
        if (w.arenas[i].id == arenaId) return i + 1 < w.arenas.size() ? &w.arenas[i + 1] : nullptr;
  return nullptr;
}

// True for the opening arena of any world in the league, not just of its first world.
bool WorldsData::IsOnFirstArena(int32_t arenaId) const {
  if (const LeagueData* league = currentLeague())
    for (const WorldData& w : league->worlds)
      if (!w.arenas.empty() && w.arenas.front().id == arenaId) return true;
  return false;
}

// Follows the unlock link backwards: if a world's first arena has unlockArenaId 14, passing 14
// returns that world. Links on later arenas are not examined.
const WorldData* WorldsData::GetUnlockedWorldByArena(int32_t arenaId) const {
  if (const LeagueData* league = currentLeague())
    for (const WorldData& w : league->worlds)
      if (!w.arenas.empty() && w.arenas.front().unlockArenaId == arenaId) return &w;
  return nullptr;
}

std::string WorldsData::GetWorlNameKey(int32_t worldId) { return "world_" + std::to_string(worldId) + "_title"; }

// Two worlds of 3 and 4 arenas in one league and one of 5 in another give 12.
int WorldsData::TotalArenasNumber() const {
  int n = 0;
  for (const LeagueData& league : leagues)
    for (const WorldData& w : league.worlds) n += static_cast<int>(w.arenas.size());
  return n;
}

}  // namespace volley
