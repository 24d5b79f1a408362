// GameCore: storage of the match registry's static face.
#include "match/GameCore.h"

namespace volley {

bool GameCore::IsHere = false;
GameMode GameCore::TargetGameMode = GameMode::IO;
const ArenaData* GameCore::CurrentArenaData = nullptr;

}  // namespace volley
