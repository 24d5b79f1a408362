#include "combat/PickupTemplates.h"

namespace volley {

void RegisterPickupTemplates() {}

}  // namespace volley
