#include "combat/PickupComponents.h"

namespace volley {

void RegisterPickupComponents() {}

}  // namespace volley
