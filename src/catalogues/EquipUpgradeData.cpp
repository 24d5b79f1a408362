// EquipUpgradeData: the fixed upgrade tables.
#include "catalogues/EquipUpgradeData.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "catalogues/GameData.h"
#include "core/Core.h"

namespace volley {

namespace {
constexpr std::array<int, QualityCount> kPointsPerLevel = {12, 25, 50, 100, 200};
constexpr std::array<int, QualityCount> kPointsFromDestroy = {10, 20, 40, 80, 160};

// Products of profile values can leave the int range; they saturate instead of wrapping.
int saturate(int64_t v) {
  // The clamp works on the 64-bit value, before the cast narrows it.
  return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

int EquipUpgradeData::getPointsToUpgrade(Quality q) {
  // The fallback is 1 and not 0 because getLevelFromUpgradePoints() divides by this result.
  return IsValidQuality(q) ? kPointsPerLevel[static_cast<size_t>(q)] : 1;
}

int EquipUpgradeData::getPointsFromDestroy(Quality q) {
  return IsValidQuality(q) ? kPointsFromDestroy[static_cast<size_t>(q)] : 1;
}

int EquipUpgradeData::maxEquipLevel() {
  return Core::GameData ? Core::GameData->Equip.maxEquipLevel : EquipmentSettings::DefaultMaxEquipLevel;
}

int EquipUpgradeData::getLevelFromUpgradePoints(Quality q, int points) {
  if (points < 0) return 0;
  // Integer division drops the unfinished level: 130 points at q2 give 130 / 25 = 5. The outer max
  // keeps the result at 0 should the catalogue set a negative cap.
  return std::max(0, std::min(maxEquipLevel(), points / getPointsToUpgrade(q)));
}

int EquipUpgradeData::getPointToUpgrade(Quality q, int level) {
  // One factor is widened first so that the product is formed in 64 bits; saturate() could not
  // repair an int that had already overflowed.
  return IsValidQuality(q) ? saturate(int64_t{level} * getPointsToUpgrade(q)) : level;
}

int EquipUpgradeData::getPointToUpgradeForMaxLevel(Quality q, int currentPoints) {
  // Goes negative once the item holds more than the cap needs: at q1 with cap 9, 120 points give 9
  // × 12 − 120 = −12.
  return saturate(int64_t{maxEquipLevel()} * getPointsToUpgrade(q) - currentPoints);
}

int EquipUpgradeData::getPointFromDestroy(Quality q, int points) {
  // The + 1 gives a level 0 item some worth. At q3, 120 points are level 2, so the result is 40 ×
  // 3 = 120.
  return saturate(int64_t{getPointsFromDestroy(q)} * (getLevelFromUpgradePoints(q, points) + 1));
}

}  // namespace volley
