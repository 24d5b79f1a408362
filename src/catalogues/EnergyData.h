// EnergyData: the energy rules of the game settings.
#pragma once

#include <cstdint>

#include "catalogues/Reward.h"

namespace volley {

struct EnergyData {
  bool EnableEnergy = false;  // the whole energy feature
  int32_t maxEnergy = 0;
  int32_t restorePeriodSec = 0;       // seconds per refill step
  int32_t restoreEnergyByPeriod = 0;  // energy per step
  int32_t energyPerGame = 0;          // the cost of one match
  Reward AdsReward;                   // the advertisement's energy reward
  int32_t LevelUpReward = 0;          // energy given at each profile level-up
};

}  // namespace volley
