// EquipUpgradeData: the upgrade curve that turns an item's points into its level.
#pragma once

#include "catalogues/Quality.h"

namespace volley {

// Holds no data: every operation reads two fixed tables by quality and the highest item level
// of the registry's equipment settings (9 without a catalogue).
//   quality                 q1  q2  q3   q4   q5  other
//   points per level P      12  25  50  100  200    1
//   points when destroyed D 10  20  40   80  160    1   (per level + 1)
struct EquipUpgradeData {
  static int getPointsToUpgrade(Quality q);    // P(q)
  static int getPointsFromDestroy(Quality q);  // D(q)
  static int maxEquipLevel();

  // The largest n ≥ 0 with points ≥ n × P(q), capped at maxEquipLevel(); 0 for negative points.
  static int getLevelFromUpgradePoints(Quality q, int points);
  // The points an item needs to reach level L: L × P(q), or L itself outside q1 … q5.
  static int getPointToUpgrade(Quality q, int level);
  // maxEquipLevel() × P(q) − currentPoints.
  static int getPointToUpgradeForMaxLevel(Quality q, int currentPoints);
  // What an item of quality q holding `points` gives when forged into another:
  // D(q) × (level + 1).
  static int getPointFromDestroy(Quality q, int points);
};

}  // namespace volley
