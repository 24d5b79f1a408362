// GameModeBattleRoyale: no respawns, a ring that shrinks from the start, the last fighter standing wins.
#pragma once

#include <optional>

#include "match/LastStandingMode.h"
#include "platform/engine/GameObject.h"

namespace volley {

class BattleRoyaleRing;
class Character;

class GameModeBattleRoyale : public LastStandingMode {
 public:
  // The scene's ring; null while the map has none.
  static engine::Ref<BattleRoyaleRing> ring;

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
  void onCharacterDead(Character* victim) override;
  void endCheck() override;

 protected:
  BattleRoyaleRing* sceneRing() const override;
  int shownAlive() const override { return AlivePlayersNumber(); }

 private:
  void finish();
};

}  // namespace volley
