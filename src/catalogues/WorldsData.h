// WorldsData: leagues, worlds and arenas (GameData::Worlds), searched in the player's league.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "catalogues/WorldData.h"

namespace volley {

// Every look-up but GetWorlNameKey searches only the league the player is in. Records handed
// out point into the catalogue, which lives for the process.
class WorldsData {
 public:
  std::vector<LeagueData> leagues;  // league order; index 0 is the first league

  // The player's league index (the profile's `l`). The profile installs it when it exists;
  // while it is empty the player counts as being in league 0.
  static std::function<int()> PlayerLeagueIndex;
  static int currentLeagueIndex();

  // leagues[index]; the last league past the end; the first for a negative index (a profile
  // error). Null only without leagues.
  const LeagueData* getLeague(int index) const;
  const WorldData* GetWorld(int32_t worldId) const;
  const ArenaData* GetArena(int32_t arenaId) const;
  const WorldData* GetWorldByArena(int32_t arenaId) const;
  // The arena's position within its world, or −1 when it is not in the player's league.
  int GetArenaIndex(int32_t arenaId) const;
  // The next arena of the same world; null for the last arena of a world (the chain does not
  // continue into the next world) or an unknown arena.
  const ArenaData* GetNextArena(int32_t arenaId) const;
  bool IsOnFirstArena(int32_t arenaId) const;
  // The world whose first arena is unlocked by completing `arenaId`, or null.
  const WorldData* GetUnlockedWorldByArena(int32_t arenaId) const;
  // "world_<id>_title".
  static std::string GetWorlNameKey(int32_t worldId);

  // Arenas of all worlds of all leagues.
  int TotalArenasNumber() const;

 private:
  const LeagueData* currentLeague() const { return getLeague(currentLeagueIndex()); }
};

}  // namespace volley
