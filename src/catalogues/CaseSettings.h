// CaseSettings: pay-outs and cool-downs of the free currency buttons, and older chest settings.
#pragma once

#include <cstdint>
#include <vector>

#include "catalogues/Reward.h"

namespace volley {

// A reward with a weight and a value range; the lists that hold these are kept for old data
// and read by nothing.
struct CaseReward : Reward {
  int32_t Weight = 0;
  int32_t ValueMin = 0;
  int32_t ValueMax = 0;
  int32_t Round = 0;

  int GetWeight() const { return Weight; }
};

struct CaseSettings {
  Reward advSoftReawrd;           // the free soft-currency button's pay-out
  Reward advHardReward;           // the free hard-currency button's; also a chest's substitute
  double advSoftPeriod = 0.0;     // seconds between two uses
  double advSoftBigPeriod = 0.0;  // seconds to wait once the uses are spent
  int32_t advSoftNumber = 0;      // uses per cycle
  double advHardPeriod = 0.0;
  double advHardBigPeriod = 0.0;
  int32_t advHardNumber = 0;
  double freeCasePeriod = 0.0;
  double advCasePeriod = 0.0;
  int32_t advCasesNumber = 0;
  std::vector<CaseReward> GeneralRewards;
  std::vector<CaseReward> MoneyRewards;
  std::vector<CaseReward> DailyCaseRewards;
};

}  // namespace volley
