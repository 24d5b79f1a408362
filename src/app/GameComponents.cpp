/*
 * Gathers the registration calls of the engine layers and the game's subsystems behind two entry
 * points, one for component types and one for the templates that the loaded catalogues name.
 */
#include "app/GameComponents.h"

#include "ai/BotController.h"
#include "combat/CombatComponents.h"
#include "combat/FighterTemplates.h"
#include "combat/PickupTemplates.h"
#include "combat/WeaponTemplates.h"
#include "core/CoreComponents.h"
#include "match/MatchComponents.h"
#include "platform/engine/EngineComponents.h"
#include "platform/engine/GameObject.h"
#include "platform/navigation/NavigationComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "services/ServicesComponents.h"

namespace volley {

void RegisterGameComponents() {
  engine::RegisterEngineComponents();
  physics::RegisterPhysicsComponents();
  navigation::RegisterNavigationComponents();
  RegisterCoreComponents();
  RegisterServicesComponents();
  RegisterCombatComponents();
  RegisterMatchComponents();
}

void RegisterCatalogueTemplates() {
  RegisterEffectTemplates();
  RegisterSkinTemplates();
  RegisterWeaponTemplates();
  RegisterPickupTemplates();
  // The lambda puts a BotController on the root object it is handed; the fighter registration
  // receives it as a callback.
  RegisterFighterTemplates([](engine::GameObject& root) { root.addComponent<BotController>(); });
}

}  // namespace volley
