// LevelsData: the experience a player needs for each profile level (the JSON part "Levels").
#pragma once

#include <cstdint>
#include <vector>

namespace volley {

struct LevelsData {
  // Entry i: what a player at level i − 1 needs to reach level i. Levels count from 0, so
  // entry 0 is never asked for by the level-up rule.
  std::vector<int32_t> expForLevel;

  // 100000 for an empty table; a negative level counts as 0; past the table, the last entry
  // plus 500 for every level beyond it (saturating at the int range).
  int GetExpForLevel(int level) const;
};

}  // namespace volley
