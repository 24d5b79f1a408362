#include "match/MatchComponents.h"

namespace volley {

void RegisterMatchComponents() {}

}  // namespace volley
