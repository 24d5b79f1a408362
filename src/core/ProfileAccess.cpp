// ProfileAccess: the no-profile answers that need a body.
#include "core/ProfileAccess.h"

namespace volley {

engine::Routine ProfileAccess::LoadLocal() { co_return; }

}  // namespace volley
