// GameModeArena: set-up, deaths, the end checks, the finish and the step to the next arena.
#include "match/GameModeArena.h"

#include <memory>

#include "catalogues/ArenaData.h"
#include "catalogues/GameData.h"
#include "catalogues/WorldData.h"
#include "combat/Character.h"
#include "combat/PerksProgress.h"
#include "core/Core.h"
#include "match/ArenaManager.h"
#include "match/BattleRoyaleRing.h"
#include "match/GameCore.h"
#include "match/GameModeBattleRoyale.h"
#include "match/GameStates.h"
#include "match/IslandMarkers.h"
#include "match/MatchServices.h"
#include "match/RoomConnection.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "profile/PlayerData.h"

namespace volley {

engine::Ref<BattleRoyaleRing> GameModeArena::ring;
bool GameModeArena::WorldWin = false;
int GameModeArena::WorldUnlocked = 0;

namespace {

// The arena being played, taken from the manager and not from GameCore::CurrentArenaData, which
// afterWin() moves on to the next arena. Null without a manager.
const ArenaData* playedArena() {
  return GameCore::Match.ArenaManager ? GameCore::Match.ArenaManager->arenaData : nullptr;
}

int targetBotsNumber() { return GameCore::Match.ArenaManager ? GameCore::Match.ArenaManager->TargetBotsNumber() : 0; }

}  // namespace

void GameModeArena::OnCreate() {
  GameModeBase::OnCreate();
  BattleRoyaleRing* r = GameModeBattleRoyale::FindAndInitRing();
  // Assigned even when no ring is found: the handle is static, and an empty one replaces that of
  // the previous scene.
  ring = r ? r->gameObject().getComponentRef<BattleRoyaleRing>() : engine::Ref<BattleRoyaleRing>();
  if (PlayerTeleportPoint* point = engine::Engine::current().findObjectOfType<PlayerTeleportPoint>())
    teleportPoint = point->gameObject().getComponentRef<PlayerTeleportPoint>();
  MatchServices::UpdateBattleRoyaleNumbers(0, 0);
  Kills = 0;
  // The results of the last win are static too and must not show up in this arena's outcome.
  WorldWin = false;
  WorldUnlocked = 0;
  MaxPlayers = LeftPlayers = targetBotsNumber();
}

// Undoes one onCharacterDead(): with 10 target bots and 4 kills, 6 are left; taking one kill back
// makes it 7 again. SpawnedPlayers drops by one so that the respawn's AddSpawnedPlayer() brings it
// back to the same value.
void GameModeArena::AddFakePlayerLeft() {
  Kills -= 1;
  SpawnedPlayers -= 1;
  LeftPlayers = AlivePlayersNumber();
  ShowNumbers(AlivePlayersNumber());
}

std::optional<RingArea> GameModeArena::Ring() const {
  if (const BattleRoyaleRing* r = ring.get()) return r->Area();
  return std::nullopt;
}

// Counted from the arena's target and not from the registry, so fighters that have not spawned yet
// are included: 10 targets and 3 kills give 7. IsArenaOver() asks the registry instead.
int GameModeArena::AlivePlayersNumber() const { return targetBotsNumber() - Kills; }

bool GameModeArena::IsArenaOver() { return GameModeBattleRoyale::AlivePlayersNumber() < 2; }

BattleRoyaleRing* GameModeArena::sceneRing() const { return ring.get(); }

void GameModeArena::onCharacterDead(Character*) {
  // Once the end is decided, later deaths must not shift the numbers the result was built on.
  if (gameFinished) return;
  Kills += 1;
  LeftPlayers = AlivePlayersNumber();
  ShowNumbers(AlivePlayersNumber());
}

// The end must hold over consecutive checks. With the local player alive the second one decides;
// with the player dead it takes the twelfth, and a respawn that brings the living back to two
// resets the count.
void GameModeArena::endCheck() {
  if (!IsArenaOver()) {
    finishCounter = 0;
    return;
  }
  finishCounter += 1;
  if (!(finishCounter > FinishChecksPlayerDead || (finishCounter > 1 && GameModeBattleRoyale::MeAlive()))) return;
  GameModeBattleRoyale::PlayVictoryForAlive();
  finish();
}

// Settles the result once. A dead player loses the world run and gets a place; a living one has
// its records carried over, the arena marked complete and the next step scheduled.
void GameModeArena::finish() {
  gameFinished = true;
  Character* me = GameCore::Match.Me;
  if (!me) return;
  if (me->isDead()) {
    GameCore::WorldProgress.reset();
    GameCore::WorldStats.reset();
    // The place is one behind those still in: with 1 left, the player comes second.
    GameCore::SetBattleRoyalePlace(me->viewID, AlivePlayersNumber() + 1);
    return;
  }

  // The player won: its record and statistics go on to the next arena.
  if (GameCore::MinePlayerStats) GameCore::WorldStats = std::make_unique<CharacterStats>(*GameCore::MinePlayerStats);
  // Copied into a new object owned by GameCore, because the fighter and its progress belong to the
  // scene that is about to end.
  if (me->perksProgress) {
    GameCore::WorldProgress = std::make_unique<PerksProgress>(me->charConfigs);
    GameCore::WorldProgress->CopyFrom(*me->perksProgress);
  }

  const ArenaData* arena = playedArena();
  const WorldsData* worlds = Core::GameData ? &Core::GameData->Worlds : nullptr;
  const ArenaData* next = nullptr;
  if (arena && worlds) {
    const WorldData* world = GameCore::Match.ArenaManager ? GameCore::Match.ArenaManager->worldData : nullptr;
    // The manager is used unchecked here since a non-null arena can only have come from it. Index
    // 0 is reported as 1.
    MatchServices::ArenaComplete(GameCore::Match.ArenaManager->ArenaIndex() + 1, world ? world->id : 0,
                                 GameCore::CurrentLeagueId);
    next = worlds->GetNextArena(arena->id);
  }
  WorldUnlocked = 0;
  // With no next arena the run is over; next also stays null when the arena or the catalogue is
  // missing.
  WorldWin = next == nullptr;
  if (arena && Core::Player) {
    // Only a first completion of the world's last arena can unlock a world; winning it again
    // leaves WorldUnlocked at 0.
    const bool newlyComplete = Core::Player->CompleteArana(arena->id);
    if (newlyComplete && !next && worlds)
      if (const WorldData* unlocked = worlds->GetUnlockedWorldByArena(arena->id)) WorldUnlocked = unlocked->id;
  }
  RoomConnection::GameEnded = true;

  const int completedIndex = GameCore::Match.ArenaManager ? GameCore::Match.ArenaManager->ArenaIndex() : -1;
  const int totalArenas = GameCore::Match.ArenaManager ? GameCore::Match.ArenaManager->ArenasInWorld() : 0;
  // The scene may be gone when the delay ends; the handle then reads null and the step is skipped.
  engine::Ref<GameModeArena> self = gameObject().getComponentRef<GameModeArena>();
  Core::WaitBefore(NextStepDelay, [self, next, completedIndex, totalArenas] {
    if (GameModeArena* mode = self.get()) mode->afterWin(next, completedIndex, totalArenas);
  });
}

void GameModeArena::afterWin(const ArenaData* next, int completedIndex, int totalArenas) {
  if (!next) {
    GameCore::WorldProgress.reset();
    GameCore::WorldStats.reset();
    Core::LoadLobbyScene([] { MatchServices::SetUiState(MatchUiState::GameRewards); });
    return;
  }
  if (BattleRoyaleRing* r = ring.get()) r->Show(false);
  // Both are carried across scenes and decide what the next match scene builds, so they are set
  // before the player can move on from the island.
  GameCore::CurrentArenaData = next;
  GameCore::TargetGameMode = GameMode::Arena;
  PlayerTeleportPoint* point = teleportPoint.get();
  if (point) point->SetType(IslandType::End);
  if (Character* me = GameCore::Match.Me) {
    if (point) {
      const glm::vec3 p = point->transform().position();
      me->transform().setPosition(p);
      // The remembered positions move along with the transform, so no trace of the arena position
      // is left to be taken for movement; the velocity is cleared for the same reason.
      me->lastPosition = p;
      me->prevPosition = p;
      if (me->rb) me->rb->setVelocity(glm::vec3(0.0f));
      if (physics::PhysicsWorld* world = physics::PhysicsWorld::Current()) world->SyncTransforms();
    }
    // Ends the victory that PlayVictoryForAlive() started before the finish.
    me->SetVictory(false);
  }
  MatchServices::ShowNextArenaAlert(completedIndex, totalArenas);
}

}  // namespace volley
