// PlayerBalance: the balance record of the first generation, read only to be migrated.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace volley {

// Comes from the local file's member "Balance" or the cloud key "Balance"; moved into the
// current record by PlayerData::BalanceMigration. Flags read as true when they equal 1.
struct PlayerBalance {
  int64_t sm = 0;    // soft currency
  int64_t hm = 0;    // hard currency
  int32_t na = 0;    // no-ads flag
  int32_t na2 = 0;   // second no-ads flag
  int32_t lv = 0;    // level
  int32_t exp = 0;   // experience
  int32_t inst = 0;  // social-page reward taken
  int64_t ms = 0;    // miner start, ticks (not carried over)
  int64_t mlc = 0;   // miner last claim, ticks (not carried over)
  int64_t mct = 0;   // miner total (not carried over)
  int32_t lfrt = 0;  // trophy road, free track
  int32_t lvrt = 0;  // trophy road, VIP track
  int32_t vip = 0;   // VIP track open
  int64_t k1 = 0;    // keys of the first kind
  int64_t k2 = 0;    // keys of the second kind
  int32_t currentLeague = 0;
  std::optional<std::vector<int32_t>> completeAranas;

  bool NoAds() const { return na == 1; }
  bool NoAds2() const { return na2 == 1; }
  bool Instagram() const { return inst == 1; }
  bool VipActive() const { return vip == 1; }

  friend bool operator==(const PlayerBalance&, const PlayerBalance&) = default;
};

}  // namespace volley
