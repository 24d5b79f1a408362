#include "combat/WeaponTemplates.h"

namespace volley {

void RegisterWeaponTemplates() {}
void RegisterSkinTemplates() {}
void RegisterEffectTemplates() {}

}  // namespace volley
