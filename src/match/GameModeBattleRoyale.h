// GameModeBattleRoyale: no respawns, a ring that shrinks from the start, the last fighter standing wins.
#pragma once

#include <optional>

#include "match/GameModeBase.h"
#include "platform/engine/GameObject.h"

namespace volley {

class BattleRoyaleRing;
class Character;

class GameModeBattleRoyale : public GameModeBase {
 public:
  // The scene's ring; null while the map has none.
  static engine::Ref<BattleRoyaleRing> ring;

  bool inited = false;                  // the running-match set-up has been done
  float updateArenaFinishTimer = 0.0f;  // seconds since the last end check
  bool gameFinished = false;
  int finishCounter = 0;  // consecutive end checks that found the match over

  static constexpr float EndCheckPeriod = 0.5f;  // seconds between end checks
  // Consecutive checks past which the end is decided while the local player is dead (the eighth).
  static constexpr int FinishChecksPlayerDead = 7;

  GameMode Type() const override { return GameMode::BattleRoyale; }
  void OnCreate() override;
  std::optional<RingArea> Ring() const override;

  // Registered fighters that are not dead.
  static int AlivePlayersNumber();
  // Finds the scene's ring, initialises and hides it; null when the map has none.
  static BattleRoyaleRing* FindAndInitRing();
  // Every registered fighter that is alive plays its victory.
  static void PlayVictoryForAlive();
  // The local player exists and is not dead.
  static bool MeAlive();
  // What the in-match screen shows: the alive count and the local player's kills.
  static void ShowNumbers(int alive);

  void update() override;
  void onDestroy() override;

  // The death handler, subscribed to every fighter registered when the match starts running.
  void onCharacterDead(Character* victim);
  void endCheck();

 private:
  void finish();
};

}  // namespace volley
