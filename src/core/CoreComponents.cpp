// CoreComponents: the scene-file factories of the core's components.
#include "core/CoreComponents.h"

#include "core/ApplicationVersion.h"
#include "core/Core.h"
#include "core/CoreChecker.h"
#include "core/GlobalEvents.h"
#include "core/ResetProcess.h"
#include "core/ReturnToPool.h"
#include "core/ScenesLoader.h"
#include "core/TimeManager.h"
#include "core/Timer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Params.h"
#include "platform/engine/Templates.h"
#include "platform/services/ConsentManager.h"

namespace volley {

namespace {

template <class T>
void registerPlain(const char* typeName) {
  engine::Templates::RegisterComponent(
      typeName, [](engine::GameObject& obj, const engine::Params&) -> engine::Component& { return obj.addComponent<T>(); });
}

}  // namespace

void RegisterCoreComponents() {
  // Scene settings: "attributionObject" names a child of the Core object.
  engine::Templates::RegisterComponent("Core", [](engine::GameObject& obj, const engine::Params& p) -> engine::Component& {
    Core& core = obj.addComponent<Core>();
    core.attributionObjectName = p.getString("attributionObject");
    return core;
  });
  // Scene settings: "delay", seconds.
  engine::Templates::RegisterComponent("ReturnToPool", [](engine::GameObject& obj, const engine::Params& p) -> engine::Component& {
    ReturnToPool& r = obj.addComponent<ReturnToPool>();
    r.delay = p.getFloat("delay", r.delay);
    return r;
  });
  registerPlain<CoreChecker>("CoreChecker");
  registerPlain<ApplicationVersion>("ApplicationVersion");
  registerPlain<ResetProcess>("ResetProcess");
  registerPlain<GlobalEvents>("GlobalEvents");
  registerPlain<ScenesLoader>("ScenesLoader");
  registerPlain<TimeManager>("TimeManager");
  registerPlain<Timer>("Timer");
  registerPlain<services::ConsentManager>("ConsentManager");
}

}  // namespace volley
