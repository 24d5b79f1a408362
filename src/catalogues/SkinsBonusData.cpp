// SkinsBonusData: the bonus look-up.
#include "catalogues/SkinsBonusData.h"

#include <algorithm>

namespace volley {

// Keeps the last threshold reached: with thresholds 1, 5 and 10, owning 7 skins ends on index 1.
float SkinsBonusData::GetCurrentBonus(int currentSkinsNumber) const {
  const size_t n = std::min(skinsNumber.size(), incomeBonus.size());
  if (n == 0) return 0.0f;
  size_t found = 0;
  for (size_t i = 0; i < n; ++i)
    if (currentSkinsNumber >= skinsNumber[i]) found = i;
  return incomeBonus[found];
}

}  // namespace volley
