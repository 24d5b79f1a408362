// CharacterStats: one fighter's statistics in a match.
#pragma once

#include <cstdint>
#include <string>

namespace volley {

struct CharacterStats {
  float GameTime = 0.0f;  // seconds of running match lived
  std::string PlayerName;
  int SkinId = 0;
  int Kills = 0;
  int Deaths = 0;
  int Hits = 0;
  int64_t Damage = 0;
  int Level = 0;
  bool IsMine = false;
  float TimeOfLastKill = 0.0f;  // engine running time
  int TakenBottles = 0;
  float MetersRun = 0.0f;
  int BattleRoyalePlace = 0;  // 1 = winner; 0 until set

  // (Hits + TakenBottles) × 10 + (Kills + Level) × 100.
  int Score() const { return (Hits + TakenBottles) * 10 + (Kills + Level) * 100; }
  // Adds the time and kills of `stats` and takes its level (a world run's arenas add up).
  void CopyFrom(const CharacterStats* stats) {
    if (!stats) return;
    GameTime += stats->GameTime;
    Kills += stats->Kills;
    Level = stats->Level;
  }
};

}  // namespace volley
