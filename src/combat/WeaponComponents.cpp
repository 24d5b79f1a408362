#include "combat/WeaponComponents.h"

namespace volley {

void RegisterWeaponComponents() {}

}  // namespace volley
