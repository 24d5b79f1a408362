// Hit: one blow described for the fighter that takes it (damage, its kind and its effects).
#pragma once

#include <cstdint>

namespace volley {

// Where damage comes from; the fighter's perks reduce each kind by its own factor.
enum class DamageSource : int32_t { Weapon = 0, Trap = 1, Poison = 2, Punch = 3, Suicide = 4 };

// What Character::ApplyHit and ApplyDamage take. Every field but the damage has the value of a
// plain weapon blow, so a caller names only what differs.
struct Hit {
  int64_t damage = 0;                          // health taken before the perks' reductions
  bool critical = false;                       // a critical blow: shows the critical effect
  bool poison = false;                         // poisons the target (the BulletPoison perk)
  bool candyPoison = false;                    // the candy poison (the CandyPoison perk)
  DamageSource source = DamageSource::Weapon;  // ApplyHit always deals weapon damage
};

}  // namespace volley
