// MinerManager: the idle miner that fills a chest with hard currency over time.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

namespace volley {

struct MinerData;

// Registry slot Core::MinerManager (start-up step C1). Stateless: the start, the last claim and
// the total are the profile's (UTC ticks). A `Miner` reward starts it (RewardActions). Main thread.
class MinerManager : public engine::Component {
 public:
  // Start and claim times in the future (the clock was set back) are pulled back to now, so the
  // chest never counts negative time.
  void UpdateRestoreByType();
  // Started, within minerDurationSec of its start and below totalMinerCrystals collected.
  bool IsActive();
  // The crystals waiting: whole periods since the last claim, at most the chest size and what is
  // left of the lifetime total; 0 when not running.
  int64_t CrystalsInside();
  int ChestSize();
  // Seconds until the next crystal; -1 when the chest is full or the miner is not running.
  int64_t SecondsToNext();
  // Empties the chest once: pays the crystals as hard currency (popup, item "miner"). A full
  // chest restarts the period now (time beyond it is lost); otherwise the running part of a
  // period is kept. Gives what was paid (0: nothing to claim).
  int64_t Claim();

 private:
  static const MinerData* settings();
  static int64_t periodTicks();
};

}  // namespace volley
