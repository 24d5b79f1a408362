// LevelsData: the experience look-up.
#include "catalogues/LevelsData.h"

#include <algorithm>
#include <limits>

namespace volley {

// Reads the experience for a level from the table and extends it in a straight line past the end.
int LevelsData::GetExpForLevel(int level) const {
  if (expForLevel.empty()) return 100000;
  level = std::max(level, 0);
  const auto n = static_cast<int64_t>(expForLevel.size());
  if (level < n) return expForLevel[static_cast<size_t>(level)];
  // With 3 entries ending in 300, level 4 gives 300 + 500 * 2 = 1300; 64-bit arithmetic avoids
  // overflow before the cap.
  const int64_t exp = int64_t{expForLevel.back()} + 500 * (int64_t{level} - n + 1);
  return static_cast<int>(std::min<int64_t>(exp, std::numeric_limits<int>::max()));
}

}  // namespace volley
