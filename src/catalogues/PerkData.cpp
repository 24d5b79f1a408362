// PerkData: the value table look-up.
#include "catalogues/PerkData.h"

#include <algorithm>

namespace volley {

float PerkData::ValueByUpgradeFloat(int upgradeIndex) const {
  if (upgrades.empty()) return 0.0f;
  const int last = static_cast<int>(upgrades.size()) - 1;
  return upgrades[static_cast<size_t>(std::clamp(upgradeIndex, 0, last))];
}

}  // namespace volley
