// GameStartUpServices: the game's creation order and the calls on its services.
#include "app/GameStartUpServices.h"

#include <utility>

#include "app/CataloguePools.h"
#include "app/GameComponents.h"
#include "catalogues/ArenaData.h"
#include "catalogues/Catalogues.h"
#include "catalogues/GameSettings.h"
#include "catalogues/GameData.h"
#include "combat/InputManager.h"
#include "core/Core.h"
#include "core/GlobalEvents.h"
#include "core/ScenesLoader.h"
#include "core/TimeManager.h"
#include "match/GameCore.h"
#include "match/RoomConnection.h"
#include "meta/LeaderboardsManager.h"
#include "profile/AuthManager.h"
#include "profile/ProfileStartUp.h"
#include "services/Localization.h"

namespace volley {

// --- A1 to A3

void GameStartUpServices::CreateProfile() { CreateRegistryProfile(); }

// The templates the catalogues name are registered as soon as the catalogues are in.
bool GameStartUpServices::LoadCatalogueAssets(std::string& error) {
  if (!LoadCatalogues(&error)) return false;
  RegisterCatalogueTemplates();
  return true;
}

// --- B1, B5

void GameStartUpServices::CreateLocalization() {
  Core::Localization = Core::CreateInstance<Localization>();
  Core::Localization->Init();
}

void GameStartUpServices::InitCatalogues() {
  if (!Core::GameData) return;
  ::volley::InitCatalogues();
  CreateCataloguePools();
}

const ArenaData* GameStartUpServices::FindArena(int worldId, int arenaIndex) {
  if (!Core::GameData) return nullptr;
  const WorldData* world = Core::GameData->Worlds.GetWorld(worldId);
  if (!world || arenaIndex < 0 || arenaIndex >= static_cast<int>(world->arenas.size())) return nullptr;
  return &world->arenas[static_cast<size_t>(arenaIndex)];
}

// --- C1, in creation order; the commented ones are not built yet and keep their slots null:
// attribution, audio, quests, lobby actions, achievements, periodic ads, analytics, energy, miner.

void GameStartUpServices::CreateServices(Core& core) {
  Core::Auth = Core::CreateInstance<AuthManager>();
  Core::CreateInstance<InputManager>();  // not kept in the registry
  Core::CreateInstance<GlobalEvents>();
  Core::Connection = Core::CreateInstance<RoomConnection>();
  Core::Leaderboards = Core::CreateInstance<LeaderboardsManager>();
  Core::Time = Core::CreateInstance<TimeManager>();
  Core::Vibrator = core.CreateVibrator();
}

void GameStartUpServices::JoinRoom() {
  if (Core::Connection) Core::Connection->JoinRoom();
}

// --- D, E and the save throttle: the account service. The handler is keyed by the Core object,
// so that UnsubscribeAuth removes exactly it.

bool GameStartUpServices::Authenticate(Core& core, std::function<void(bool)> onComplete) {
  if (!Core::Auth) return false;
  Core::Auth->OnAuthComplete.add(&core, std::move(onComplete));
  Core::Auth->Authenticate();
  return true;
}

void GameStartUpServices::UnsubscribeAuth(Core& core) {
  if (Core::Auth) Core::Auth->OnAuthComplete.remove(&core);
}

bool GameStartUpServices::NeedMigrationUpdate() { return Core::Auth && Core::Auth->NeedMigrationUpdate; }

void GameStartUpServices::RemoveOldFields() {
  if (Core::Auth) Core::Auth->RemoveOldFields();
}

bool GameStartUpServices::SavePlayerData() {
  if (!Core::Auth) return false;
  Core::Auth->SavePlayerData();
  return true;
}

// --- the match

bool GameStartUpServices::MatchIsRunning() { return GameCore::IsHere; }

std::string GameStartUpServices::NextMatchScene(const ScenesLoader& loader) {
  if (GameCore::TargetGameMode != GameMode::Arena) return loader.GetRandomLevel();
  const ArenaData* arena = GameCore::CurrentArenaData;
  return loader.GetArenaLevel(arena ? &arena->availableScenes : nullptr);
}

void GameStartUpServices::TargetFirstEasyGame() { GameCore::TargetGameMode = GameMode::IO; }

const std::vector<std::string>* GameStartUpServices::TargetArena(const ArenaData& arena) {
  GameCore::TargetGameMode = GameMode::Arena;
  GameCore::CurrentArenaData = &arena;
  return &arena.availableScenes;
}

void GameStartUpServices::ResetForTests() {
  GameCore::IsHere = false;
  GameCore::TargetGameMode = GameMode::IO;
  GameCore::CurrentArenaData = nullptr;
}

float GameStartUpServices::CloudAnswerPatienceSeconds() {
  if (Core::GameSettings && Core::GameSettings->Network.cloudSaveTimeoutSeconds > 0.0f)
    return Core::GameSettings->Network.cloudSaveTimeoutSeconds;
  return StartUpServices::CloudAnswerPatienceSeconds();
}

}  // namespace volley
