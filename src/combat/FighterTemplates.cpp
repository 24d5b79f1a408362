#include "combat/FighterTemplates.h"

namespace volley {

void RegisterFighterTemplates() {}

}  // namespace volley
