// OffersData: the offer look-up.
#include "catalogues/OffersData.h"

namespace volley {

// Finds an offer by a linear scan in catalogue order.
const OfferData* OffersData::GetOffer(int32_t id) const {
  for (const OfferData& offer : all)
    if (offer.id == id) return &offer;
  return nullptr;
}

// Reuses the const search; casting const away is allowed because this object is not const.
OfferData* OffersData::GetOffer(int32_t id) {
  return const_cast<OfferData*>(static_cast<const OffersData&>(*this).GetOffer(id));
}

}  // namespace volley
