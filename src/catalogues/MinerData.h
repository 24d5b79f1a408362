// MinerData: the idle miner's rules of the game settings.
#pragma once

#include <cstdint>

namespace volley {

struct MinerData {
  int32_t totalMinerCrystals = 0;       // the most crystals one start ever produces
  int64_t minerDurationSec = 0;         // how long the miner runs after a start
  int32_t maxMinerChest = 0;            // the chest size
  int32_t restorePeriodSec = 0;         // seconds per crystal
  int32_t restoreCrystalsByPeriod = 0;  // not read: every period adds one crystal
};

}  // namespace volley
