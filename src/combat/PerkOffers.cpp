// PerkOffers: drawing the popup's offers one after another from the perks catalogue.
#include "combat/PerkOffers.h"

#include "catalogues/PerksData.h"
#include "combat/PerksProgress.h"

namespace volley {

std::vector<const PerkData*> DrawPerkOffers(const PerksProgress& progress, int slots) {
  std::vector<const PerkData*> offers;
  PerksData* perks = progress.perksData();
  if (!perks || slots <= 0) return offers;
  offers.reserve(static_cast<size_t>(slots));
  for (int k = 0; k < slots; ++k) {
    const PerkData* offer = perks->GetRandomPerk(progress, offers);
    if (!offer) break;
    offers.push_back(offer);
  }
  return offers;
}

}  // namespace volley
