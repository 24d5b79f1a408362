// GameModeArena: one arena of the campaign; the last fighter standing wins, a world run goes on.
#pragma once

#include <optional>

#include "match/LastStandingMode.h"
#include "platform/engine/GameObject.h"

namespace volley {

struct ArenaData;
class BattleRoyaleRing;
class Character;
class PlayerTeleportPoint;

// The ring closes in once few fighters are left. A won arena with a next one in its world puts
// the player on the rest island; winning the world's last arena ends the run in the results.
class GameModeArena : public LastStandingMode {
 public:
  static engine::Ref<BattleRoyaleRing> ring;  // the scene's ring; null while the map has none
  static bool WorldWin;                       // the arena just won was the last of its world
  static int WorldUnlocked;                   // id of the world this win unlocked, 0 if none

  engine::Ref<PlayerTeleportPoint> teleportPoint;  // the rest island's arrival point
  // Consecutive checks past which the end is decided while the local player is dead (the twelfth).
  static constexpr int FinishChecksPlayerDead = 11;
  static constexpr float NextStepDelay = 2.0f;  // seconds from a won arena to the island or lobby

  GameMode Type() const override { return GameMode::Arena; }
  void OnCreate() override;
  void AddSpawnedPlayer() override { SpawnedPlayers += 1; }
  // The local player came back with a second life: its death and the coming respawn are not counted.
  void AddFakePlayerLeft() override;
  std::optional<RingArea> Ring() const override;

  // The arena's targetBotsNumber minus the eliminated fighters.
  int AlivePlayersNumber() const;
  // Fewer than two registered fighters alive (a bot waiting to respawn counts as dead).
  static bool IsArenaOver();

  void onCharacterDead(Character* victim) override;
  void endCheck() override;

 protected:
  BattleRoyaleRing* sceneRing() const override;
  int shownAlive() const override { return AlivePlayersNumber(); }

 private:
  void finish();
  // Two seconds after a win: the rest island with a next arena, else the results in the lobby.
  void afterWin(const ArenaData* next, int completedIndex, int totalArenas);
};

}  // namespace volley
