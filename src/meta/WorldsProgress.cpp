// WorldsProgress: locks and completion.
#include "meta/WorldsProgress.h"

#include <algorithm>

#include "catalogues/GameData.h"
#include "catalogues/WorldsData.h"
#include "core/Core.h"
#include "profile/PlayerData.h"

namespace volley {

namespace {
// Answers which worlds are locked, complete or the furthest open, from the profile's arena
// progress and the worlds catalogue. The two lookups of the latest world start from this helper,
// whose null result covers a missing catalogue or profile.
const LeagueData* league() {
  if (!Core::GameData || !Core::Player) return nullptr;
  return Core::GameData->Worlds.getLeague(Core::Player->NewBalance().currentLeague());
}
}  // namespace

bool WorldsProgress::IsLocked(const WorldData& world) {
  // A world without arenas counts as locked, which also keeps front() off an empty list.
  if (!Core::Player || world.arenas.empty()) return true;
  return !Core::Player->IsArenaUnlocked(world.arenas.front().id);
}

bool WorldsProgress::IsComplete(const WorldData& world) {
  // The empty test matters because all_of is true for an empty range.
  if (!Core::Player || world.arenas.empty() || Core::Player->NewBalance().currentLeague() >= 2) return false;
  return std::all_of(world.arenas.begin(), world.arenas.end(),
                     [](const ArenaData& arena) { return Core::Player->IsArenaComplete(arena.id); });
}

int WorldsProgress::LatestAvailableIndex() {
  const LeagueData* l = league();
  if (!l) return 0;
  // The test comes before the decrement, so three worlds are visited as 2, 1, 0 and the unsigned
  // index never wraps inside the loop.
  for (size_t i = l->worlds.size(); i-- > 0;)
    if (!IsLocked(l->worlds[i])) return static_cast<int>(i);
  return 0;
}

const WorldData* WorldsProgress::LatestAvailable() {
  const LeagueData* l = league();
  if (!l) return nullptr;
  for (size_t i = l->worlds.size(); i-- > 0;)
    if (!IsLocked(l->worlds[i])) return &l->worlds[i];
  return nullptr;
}

float WorldsProgress::ScrollPosition(int index, int count) {
  // Also avoids dividing by zero for a single entry; otherwise index 2 of 5 gives 2 ÷ 4 = 0.5.
  if (count <= 1) return 0.0f;
  return std::clamp(static_cast<float>(index) / static_cast<float>(count - 1), 0.0f, 1.0f);
}

}  // namespace volley
