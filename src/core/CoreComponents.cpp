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

// Ties the component names used in scene files to the code that builds them. Two types take values
// from their scene settings, so each has its own factory that adds the component, copies the
// settings into its fields and returns it. The others are registered as plain types, with no
// setting read here. The strings are the names scene files must spell, so changing one also means
// changing the scenes that use it.
void RegisterCoreComponents() {
  // Scene settings: "attributionObject" names a child of the Core object.
  engine::Templates::RegisterComponent("Core",
                                       [](engine::GameObject& obj, const engine::Params& p) -> engine::Component& {
                                         Core& core = obj.addComponent<Core>();
                                         // Set only once addComponent has returned, so code that
                                         // runs inside that call still sees the field's initial
                                         // value.
                                         core.attributionObjectName = p.getString("attributionObject");
                                         return core;
                                       });
  // Scene settings: "delay", seconds.
  engine::Templates::RegisterComponent("ReturnToPool",
                                       [](engine::GameObject& obj, const engine::Params& p) -> engine::Component& {
                                         ReturnToPool& r = obj.addComponent<ReturnToPool>();
                                         // The component's own initial value is the fallback, so
                                         // the default of 1 second is kept in one place,
                                         // ReturnToPool.h.
                                         r.delay = p.getFloat("delay", r.delay);
                                         return r;
                                       });
  engine::Templates::RegisterPlainComponent<CoreChecker>("CoreChecker");
  engine::Templates::RegisterPlainComponent<ApplicationVersion>("ApplicationVersion");
  engine::Templates::RegisterPlainComponent<ResetProcess>("ResetProcess");
  engine::Templates::RegisterPlainComponent<GlobalEvents>("GlobalEvents");
  engine::Templates::RegisterPlainComponent<ScenesLoader>("ScenesLoader");
  engine::Templates::RegisterPlainComponent<TimeManager>("TimeManager");
  engine::Templates::RegisterPlainComponent<Timer>("Timer");
  engine::Templates::RegisterPlainComponent<services::ConsentManager>("ConsentManager");
}

}  // namespace volley
