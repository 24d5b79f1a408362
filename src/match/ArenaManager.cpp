// ArenaManager: taking the arena and its world at match creation.
#include "match/ArenaManager.h"

#include "catalogues/ArenaData.h"
#include "catalogues/GameData.h"
#include "catalogues/WorldData.h"
#include "core/Core.h"
#include "match/GameCore.h"

namespace volley {

// Copies the current arena from GameCore in Init and answers the later queries from that copy and
// the catalogue, so before Init they report 0 bots, index −1 and 0 arenas.
void ArenaManager::Init() {
  arenaData = GameCore::CurrentArenaData;
  worldData = nullptr;
  if (GameCore::TargetGameMode == GameMode::Arena && arenaData && Core::GameData)
    worldData = Core::GameData->Worlds.GetWorldByArena(arenaData->id);
}

int ArenaManager::TargetBotsNumber() const { return arenaData ? arenaData->targetBotsNumber : 0; }

int ArenaManager::ArenaIndex() const {
  if (!arenaData || !Core::GameData) return -1;
  return Core::GameData->Worlds.GetArenaIndex(arenaData->id);
}

int ArenaManager::ArenasInWorld() const {
  if (!arenaData || !Core::GameData) return 0;
  // Outside the Arena mode Init leaves worldData null, so the world is looked up here by the
  // arena's id.
  const WorldData* world = worldData ? worldData : Core::GameData->Worlds.GetWorldByArena(arenaData->id);
  return world ? static_cast<int>(world->arenas.size()) : 0;
}

}  // namespace volley
