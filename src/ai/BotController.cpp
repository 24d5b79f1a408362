// BotController: the bot's spawn rules, its logic switch and its per-frame input update.
#include "ai/BotController.h"

#include "ai/BotLogicIOTutorial.h"
#include "ai/BotLogicUniversal.h"
#include "catalogues/ArenaData.h"
#include "catalogues/GameData.h"
#include "catalogues/WorldData.h"
#include "combat/Character.h"
#include "core/Core.h"
#include "match/ArenaManager.h"
#include "match/BotsManager.h"
#include "match/GameCore.h"
#include "match/GameModeBase.h"
#include "match/MatchServices.h"
#include "match/RoomConnection.h"
#include "platform/engine/TimeShare.h"
#include "services/Localization.h"

namespace volley {

namespace {

bool inputTutorialFireDone() { return MatchServices::InputTutorialFireDone(); }

}  // namespace

// CanSpawn treats a null pointer here as "not done": during a first launch no bot appears until
// this is set and returns true.
bool (*BotController::FireStepComplete)() = &inputTutorialFireDone;

BotController::BotController() = default;

BotController::~BotController() = default;

// Must run before a logic is attached: BotLogicBase::Init copies character and t from this
// controller, and before this call both are still null.
void BotController::Init() {
  t = &transform();
  character = gameObject().getComponent<Character>();
  // A look to fall back on should no logic set one.
  if (Core::GameData) {
    // Zero means no weapon was chosen; an id set earlier is kept.
    if (weaponId == 0) weaponId = Core::GameData->Equip.defaultWeaponId;
  }
  // This registers the bot when it initialises, before its fighter has entered the match; the
  // actual spawn comes later through updateSpawn.
  if (GameCore::Match.Bots) GameCore::Match.Bots->OnBotSpawned(*this);
  firstSpawn = true;
}

void BotController::RandomizeBot(bool firstSpawnNow) {
  if (Core::GameData) {
    const PseudoLanguage language = Core::Localization ? Core::Localization->currentLang : PseudoLanguage::Unknown;
    // An empty result leaves the previous botName in place.
    std::string name = Core::GameData->BotNames.GetRandom(language);
    if (!name.empty()) botName = std::move(name);
  }
  switchBotLogic(firstSpawnNow);
}

StatsContainer BotController::GetEquipStats() { return botLogic ? botLogic->GetEquipStats() : StatsContainer{}; }

void BotController::CopyEquipStats(StatsContainer& into) {
  if (botLogic)
    botLogic->CopyEquipStats(into);
  else
    into = StatsContainer{};
}

// The old logic is destroyed before the new one is built, so botLogic is null while createLogic
// runs and the stats getters then give empty containers.
void BotController::switchBotLogic(bool firstSpawnNow) {
  botLogic.reset();
  for (size_t i = 0; i < WeightedTypes.size(); ++i) logicWeights[i] = BotLogicWeigtedItem{WeightedTypes[i], 0};
  botLogic = createLogic(firstSpawnNow);
  // Binding comes last: the InitArenaValues and InitGeneralValues calls inside createLogic run
  // while the logic's c, t and character are still null.
  if (botLogic) botLogic->Init(*this);
}

std::unique_ptr<BotLogicBase> BotController::createLogic(bool firstSpawnNow) {
  // Tested before the first-launch case, so an Arena match gets the universal logic even on a
  // first launch.
  if (GameCore::TargetGameMode == GameMode::Arena) {
    auto logic = std::make_unique<BotLogicUniversal>();
    int worldId = 0;
    int arenaIndex = 0;
    const ArenaData* arena = GameCore::Match.ArenaManager ? GameCore::Match.ArenaManager->arenaData : nullptr;
    if (arena && Core::GameData) {
      // worldId stays 0 when no world holds the arena; both values stay 0 when there is no arena
      // or no game data.
      if (const WorldData* world = Core::GameData->Worlds.GetWorldByArena(arena->id)) worldId = world->id;
      arenaIndex = Core::GameData->Worlds.GetArenaIndex(arena->id);
    }
    logic->InitArenaValues(worldId, arenaIndex, firstSpawnNow);
    return logic;
  }
  if (Core::FirstLaunch && GameCore::Match.Me && GameCore::Match.Me->Kills == 0)
    return std::make_unique<BotLogicIOTutorial>();
  auto logic = std::make_unique<BotLogicUniversal>();
  logic->InitGeneralValues(firstSpawnNow);
  return logic;
}

void BotController::update(float deltaTime) {
  PlayerInput::update(deltaTime);
  // With no local player, or with that player on the island, bots neither think nor spawn.
  if (!GameCore::Match.Me || GameCore::Match.Me->isCharOnIsland) return;
  if (character && character->Spawned) {
    engine::TimeShare::Scope measure(engine::TimeShare::BotLogic);
    if (botLogic) botLogic->update(deltaTime);
  } else {
    updateSpawn();
  }
}

void BotController::onCollision(physics::Collision& collision) {
  if (botLogic) botLogic->CollisionWithObstacle(collision);
}

bool BotController::CanSpawn() const {
  if (RoomConnection::GameEnded || !character || character->Spawned) return false;
  const GameMode mode = GameCore::TargetGameMode;
  // The guided game's bots do not come back, and none appears before the player's first throw.
  if (!firstSpawn && mode == GameMode::IO && Core::FirstLaunch) return false;
  if (Core::FirstLaunch && !(FireStepComplete && FireStepComplete())) return false;
  // A first spawn is allowed in every mode; the switch below rules only on returns.
  if (firstSpawn) return true;
  switch (mode) {
    case GameMode::IO:
      return true;
    case GameMode::Arena: {
      const ArenaData* arena =
          GameCore::Match.ArenaManager ? GameCore::Match.ArenaManager->arenaData : GameCore::CurrentArenaData;
      // The comparison is strict: with a target of 5, a count of 4 lets the bot return and 5 keeps
      // it out.
      return GameCore::Match.Mode && arena && GameCore::Match.Mode->SpawnedPlayers < arena->targetBotsNumber;
    }
    default:
      return false;  // Battle Royale and Boss Fight bots stay out once dead
  }
}

void BotController::updateSpawn() {
  if (!CanSpawn()) return;
  // CanSpawn has already ruled out a null fighter. The flag is passed on before it is cleared;
  // from then on the per-mode return rules apply.
  character->SpawnRandom(firstSpawn);
  firstSpawn = false;
  if (botLogic) botLogic->onSpawned();
}

void BotController::onDestroy() {
  if (GameCore::Match.Bots) GameCore::Match.Bots->OnBotDestroyed(*this);
}

}  // namespace volley
