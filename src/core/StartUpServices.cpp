// StartUpServices: the answers of a game without the layers above core that need a body.
#include "core/StartUpServices.h"

#include "core/Core.h"
#include "core/GlobalEvents.h"
#include "core/ScenesLoader.h"
#include "core/TimeManager.h"

namespace volley {

void StartUpServices::CreateServices(Core& /*core*/) {
  Core::CreateInstance<GlobalEvents>();
  Core::Time = Core::CreateInstance<TimeManager>();
}

std::string StartUpServices::NextMatchScene(const ScenesLoader& loader) { return loader.GetRandomLevel(); }

}  // namespace volley
