// WeaponInSlot: the reload time with the perk and the slot's weapon id.
#include "combat/WeaponInSlot.h"

#include "catalogues/WeaponData.h"
#include "combat/PerksProgress.h"

namespace volley {

float WeaponInSlot::GetShotDelayWithPerk(const PerksProgress& progress) const {
  return shotDelay * progress.shotDelayWithPerk;
}

int32_t WeaponInSlot::weaponId() const { return data ? data->id : 0; }

}  // namespace volley
