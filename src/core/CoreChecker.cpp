// CoreChecker: the start-up guard of later scenes.
#include "core/CoreChecker.h"

#include "core/Core.h"
#include "core/ScenesLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace volley {

void CoreChecker::awake() {
  if (Core::HasGameData()) return;
  engine::Log::info("CoreChecker: start-up has not run, loading First");
  engine::Engine::current().scenes().LoadSceneAsync(ScenesLoader::First);
}

}  // namespace volley
