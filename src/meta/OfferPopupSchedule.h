// OfferPopupSchedule: which offer the lobby pops up by itself, and when.
#pragma once

#include "catalogues/OffersData.h"

namespace volley {

// At most one offer every Spacing seconds of play time, newest (last in the catalogue) first,
// each offer only once per device (Offer::IsShownAgressive).
class OfferPopupSchedule {
 public:
  static constexpr double Spacing = 120.0;  // seconds of play time

  double showOfferPopupTime = -10000.0;  // play time of the last automatic popup

  // The offer to pop up at play time `now`, or null; does not mark it.
  const OfferData* Next(const OffersData& offers, double now) const;
  // Marks `offer` as popped up at `now`.
  void MarkShown(const OfferData& offer, double now);
};

}  // namespace volley
