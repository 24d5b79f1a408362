// CharConfig: base values and the copy from computed stats.
#include "catalogues/CharConfig.h"

namespace volley {

void CharConfig::SetBaseValues() {
  shotsPerSecond = 1.0f;
  baseHealth = 100;
  critFactor = 1.5f;
  moveSpeed = 4.0f;
  bulletSpeed = 6.5f;
  bulletDistance = 10.0f;
  critChance = 0.1f;
  punchDamage = 0;
  healFromBottle = 100;
  baseDamage = 100;
}

void CharConfig::setStats(const StatsContainer& stats) {
  baseHealth = stats.health;
  moveSpeed = stats.moveSpeed;
  shotsPerSecond = stats.shotsPerSecond;
  baseDamage = stats.damage;
  if (stats.perks)
    perks = *stats.perks;  // keeps the list's room
  else
    perks.clear();
}

}  // namespace volley
