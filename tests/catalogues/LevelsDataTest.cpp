// Tests of the experience table look-up.
#include "catalogues/LevelsData.h"

#include <gtest/gtest.h>

#include <climits>

namespace volley {
namespace {

// Pins how the experience needed for a level is read from a zero-based table, and what happens
// below, past and without it.
TEST(LevelsDataTest, ReadsTheTableClampsBelowAndAdds500PerLevelPastIt) {
  const LevelsData levels{{100, 250, 400}};
  // Level 3 is one past the last index, giving 400 + 500 = 900; level 5 gives 400 + 3 × 500 =
  // 1900.
  const std::pair<int, int> cases[] = {{-3, 100}, {0, 100}, {1, 250}, {2, 400}, {3, 900}, {5, 1900}};
  for (auto [level, exp] : cases) EXPECT_EQ(levels.GetExpForLevel(level), exp) << "level " << level;
}

TEST(LevelsDataTest, AnEmptyTableAsksForAHundredThousandAtAnyLevel) {
  const LevelsData levels;
  for (int level : {-1, 0, 7, 1000}) EXPECT_EQ(levels.GetExpForLevel(level), 100000);
}

TEST(LevelsDataTest, AHugeLevelSaturatesInsteadOfOverflowing) {
  const LevelsData levels{{100, 250, 400}};
  EXPECT_EQ(levels.GetExpForLevel(INT_MAX), INT_MAX);
}

}  // namespace
}  // namespace volley
