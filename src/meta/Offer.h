// Offer: when a catalogue offer shows, how long it has left, and its device marks.
#pragma once

#include <cstdint>
#include <string>

#include "catalogues/OffersData.h"

namespace volley {

// An offer's countdown starts the first time its timer is displayed and is kept in the device
// store ("offer_time_<id>", ticks as decimal text); "offer_agressive_<id>" marks an offer that
// popped up by itself. A taken offer (its store purchase granted, recorded in the profile) shows
// no more. The clock is TimeManager::UtcNow. Main thread only.
struct Offer {
  static constexpr int64_t TicksPerSecond = 10'000'000;

  static std::string TimeKey(int32_t id);
  static std::string AgressiveKey(int32_t id);
  // The store product that buys the offer, and the offer of a product id (0: not an offer).
  static std::string ProductId(int32_t id);
  static int32_t OfferIdOfProduct(const std::string& productId);

  // The stored start; without one, now (stored only when `create`). A stored value that is not a
  // number reads 0: the offer counts as long over.
  static int64_t GetOfferStartTime(const OfferData& offer, bool createStartTimeIfNotExist);
  // Start + duration − now, in ticks. A start that lies in the future (the clock was set back)
  // counts as starting now, so the offer never shows more than its whole duration.
  static int64_t GetTimeLeft(const OfferData& offer, bool createStartTimeIfNotExist);
  // The profile is initialized, its world's first arena is open, no skin of it is owned, the
  // level reaches levelLock, time is left and it was not taken.
  static bool CanBeShown(const OfferData& offer);
  static bool IsTaken(int32_t id);

  static bool IsShownAgressive(const OfferData& offer);
  static void SetShownAgressive(const OfferData& offer, bool shown);

  // Whole hours (not folded into days), minutes and seconds of a time left; negative reads 0.
  struct Clock {
    int64_t hours = 0;
    int32_t minutes = 0;
    int32_t seconds = 0;
  };
  static Clock Split(int64_t ticksLeft);
};

}  // namespace volley
