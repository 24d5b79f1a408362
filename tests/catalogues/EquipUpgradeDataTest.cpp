// Tests of the upgrade curve.
#include "catalogues/EquipUpgradeData.h"

#include <gtest/gtest.h>

#include <climits>

namespace volley {
namespace {

// Pins the conversions between upgrade points and levels at their edges: just below and at a step,
// negative points, beyond the top level, and a quality outside the known ones, for which one point
// buys one level until the cap of 9.
constexpr Quality kOutside = static_cast<Quality>(7);

TEST(EquipUpgradeDataTest, LevelFromPointsIsCappedAtTheHighestLevel) {
  struct Case {
    Quality q;
    int points, level;
  };
  // For q1, 11 points are still level 0 and 12 reach level 1; 500 points stop at level 9.
  const Case cases[] = {{Quality::q1, 0, 0},  {Quality::q1, 11, 0}, {Quality::q1, 12, 1},  {Quality::q1, 500, 9},
                        {Quality::q1, -5, 0}, {Quality::q2, 30, 1}, {Quality::q5, 399, 1}, {Quality::q5, 1800, 9},
                        {kOutside, 4, 4},     {kOutside, 100, 9}};
  for (const Case& c : cases)
    EXPECT_EQ(EquipUpgradeData::getLevelFromUpgradePoints(c.q, c.points), c.level)
        << "quality " << static_cast<int>(c.q) << ", points " << c.points;
}

TEST(EquipUpgradeDataTest, PointsToUpgradeFromDestroyAndToTheTop) {
  EXPECT_EQ(EquipUpgradeData::getPointFromDestroy(Quality::q2, 30), 40);
  EXPECT_EQ(EquipUpgradeData::getPointFromDestroy(Quality::q1, 0), 10);
  EXPECT_EQ(EquipUpgradeData::getPointFromDestroy(kOutside, 3), 4);
  // With 120 points already held, 330 more make the 450 that the top level of q3 needs.
  EXPECT_EQ(EquipUpgradeData::getPointToUpgradeForMaxLevel(Quality::q3, 120), 330);
  EXPECT_EQ(EquipUpgradeData::getPointToUpgrade(Quality::q4, 3), 300);
  EXPECT_EQ(EquipUpgradeData::getPointToUpgrade(kOutside, 3), 3);
  // The multiplication would overflow an int, so the result stops at INT_MAX.
  EXPECT_EQ(EquipUpgradeData::getPointToUpgrade(Quality::q5, INT_MAX), INT_MAX);
}

}  // namespace
}  // namespace volley
