// OffersData and OfferData: the catalogue's timed bundles of rewards.
#pragma once

#include <cstdint>
#include <vector>

#include "catalogues/Reward.h"

namespace volley {

// The record only; when an offer shows and how it counts down belongs to the offers code.
struct OfferData {
  int32_t id = 0;               // also in its device keys and its title key
  std::vector<Reward> rewards;  // the bundle
  int32_t levelLock = 0;        // the lowest profile level at which it shows
  int32_t worldLock = 0;        // shows once the first arena of that world is unlocked
  int64_t secondsTimer = 0;     // how long it lasts from its start, seconds
};

struct OffersData {
  std::vector<OfferData> all;

  // The first offer with that id, or null.
  const OfferData* GetOffer(int32_t id) const;
  OfferData* GetOffer(int32_t id);
};

}  // namespace volley
