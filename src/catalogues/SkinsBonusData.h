// SkinsBonusData: the income bonus by number of skins owned.
#pragma once

#include <cstdint>
#include <vector>

namespace volley {

struct SkinsBonusData {
  std::vector<int32_t> skinsNumber;  // ascending numbers of owned skins
  std::vector<float> incomeBonus;    // same length: the bonus fraction from that number on

  // incomeBonus[i] for the largest i with currentSkinsNumber ≥ skinsNumber[i]; incomeBonus[0]
  // when there is none; 0 for empty tables. Only the common length of both tables counts.
  float GetCurrentBonus(int currentSkinsNumber) const;
};

}  // namespace volley
