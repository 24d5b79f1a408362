// PerkOffers: the perks the perk popup offers the player for one level-up.
#pragma once

#include <vector>

namespace volley {

class PerksProgress;
struct PerkData;

// Draws `slots` offers for the fighter of `progress`, each drawn with the earlier ones excluded,
// so the offers differ in type whenever enough types are drawable (and repeat one otherwise).
// Fewer offers only when the catalogue can give nothing at all; none for `slots` ≤ 0.
std::vector<const PerkData*> DrawPerkOffers(const PerksProgress& progress, int slots);

}  // namespace volley
