// WeaponInSlot: the fighter's one weapon slot: which weapon, its reload and its damage.
#pragma once

#include <cstdint>

namespace volley {

class PerksProgress;
struct WeaponData;
struct WeaponView;

// A plain record replaced at every SetWeapon; the catalogue records it points to are shared
// read-only and outlive every match.
struct WeaponInSlot {
  const WeaponData* data = nullptr;  // null for an empty slot
  const WeaponView* view = nullptr;
  float shotDelay = 0.0f;         // seconds between throws before the reload perk
  float shotDelayCounter = 0.0f;  // seconds until the next throw; 0 or less is ready
  float damage = 0.0f;            // base damage of one hit
  float distance = 0.0f;          // base throw distance, world units

  bool hasWeaponInHands() const { return shotDelayCounter <= 0.0f; }
  // shotDelay scaled by the fighter's reload perk.
  float GetShotDelayWithPerk(const PerksProgress& progress) const;
  // The weapon's id, 0 for an empty slot.
  int32_t weaponId() const;
};

}  // namespace volley
