// ArenaManager: taking the arena and its world at match creation.
#include "match/ArenaManager.h"

#include "catalogues/ArenaData.h"
#include "catalogues/GameData.h"
#include "core/Core.h"
#include "match/GameCore.h"

namespace volley {

void ArenaManager::Init() {
  arenaData = GameCore::CurrentArenaData;
  worldData = nullptr;
  if (GameCore::TargetGameMode == GameMode::Arena && arenaData && Core::GameData)
    worldData = Core::GameData->Worlds.GetWorldByArena(arenaData->id);
}

}  // namespace volley
