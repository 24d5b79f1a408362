// Tests of the skin income bonus.
#include "catalogues/SkinsBonusData.h"

#include <gtest/gtest.h>

namespace volley {
namespace {

// Checks the look-up over two parallel lists, where 9 skins still earn the 0.1 of threshold 5.
TEST(SkinsBonusDataTest, TakesTheBonusOfTheLastThresholdReached) {
  const SkinsBonusData bonus{{0, 5, 10}, {0.0f, 0.1f, 0.2f}};
  const std::pair<int, float> cases[] = {{4, 0.0f}, {5, 0.1f}, {9, 0.1f}, {12, 0.2f}};
  for (auto [skins, expected] : cases) EXPECT_EQ(bonus.GetCurrentBonus(skins), expected) << skins << " skins";
}

TEST(SkinsBonusDataTest, BelowTheFirstThresholdTheFirstBonusCounts) {
  // No threshold is reached at 0 skins, yet the first bonus, 0.05, applies; empty lists give 0.
  const SkinsBonusData bonus{{2, 5}, {0.05f, 0.1f}};
  EXPECT_EQ(bonus.GetCurrentBonus(0), 0.05f);
  EXPECT_EQ(SkinsBonusData{}.GetCurrentBonus(3), 0.0f);
}

}  // namespace
}  // namespace volley
