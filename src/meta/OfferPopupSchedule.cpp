// OfferPopupSchedule: the spacing and the order of the automatic offer popup.
#include "meta/OfferPopupSchedule.h"

#include "meta/Offer.h"

namespace volley {

const OfferData* OfferPopupSchedule::Next(const OffersData& offers, double now) const {
  if (now - showOfferPopupTime <= Spacing) return nullptr;
  for (auto it = offers.all.rbegin(); it != offers.all.rend(); ++it)
    if (Offer::CanBeShown(*it) && !Offer::IsShownAgressive(*it)) return &*it;
  return nullptr;
}

void OfferPopupSchedule::MarkShown(const OfferData& offer, double now) {
  showOfferPopupTime = now;
  Offer::SetShownAgressive(offer, true);
}

}  // namespace volley
