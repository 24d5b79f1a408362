// CharConfig: a fighter's base configuration, which its equipment overwrites at spawn.
#pragma once

#include <cstdint>
#include <vector>

#include "catalogues/StatsContainer.h"

namespace volley {

// Each fighter owns one. A new record holds zeros; SetBaseValues() gives the starting numbers.
struct CharConfig {
  int64_t baseHealth = 0;
  float shotsPerSecond = 0.0f;
  int64_t baseDamage = 0;
  float moveSpeed = 0.0f;       // world units per second
  float bulletSpeed = 0.0f;     // world units per second
  float bulletDistance = 0.0f;  // world units
  float critChance = 0.0f;      // 0 … 1
  float critFactor = 0.0f;
  int32_t punchDamage = 0;
  int32_t healFromBottle = 0;
  std::vector<EquipPerk> perks;

  // 1 throw per second, health 100, crit ×1.5 at 10 %, speed 4, weapon speed 6.5 over 10 units,
  // no punch, bottles heal 100, damage 100; `perks` unchanged.
  void SetBaseValues();
  // Takes health, move speed, throws per second, damage and perks from computed stats; the other
  // fields keep their values. A container without a perk list leaves an empty list.
  void setStats(const StatsContainer& stats);
};

}  // namespace volley
