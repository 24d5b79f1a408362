// PickupComponents: the scene-file factories of the pick-up components.
#include "combat/PickupComponents.h"

#include <string>

#include "combat/BonusesSpawner.h"
#include "combat/Corners.h"
#include "combat/PowerUp.h"
#include "combat/Trap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Params.h"
#include "platform/engine/Templates.h"

namespace volley {

namespace {

// A config whose type is not a power-up is left out (logged), so the stand never offers "None".
void readConfigs(const engine::Params& p, PowerUp& stand, const engine::GameObject& obj) {
  for (const engine::Params& c : p.children("configs")) {
    const int type = c.getInt("type", 0);
    if (type < static_cast<int>(PowerUpType::QuadDamage) || type > static_cast<int>(PowerUpType::Haste)) {
      engine::Log::warning("PowerUp: config of unknown type " + std::to_string(type) + " on object " + obj.name());
      continue;
    }
    PowerUpConfig config;
    config.type = static_cast<PowerUpType>(type);
    config.weight = c.getInt("weight", config.weight);
    config.duration = c.getFloat("duration", config.duration);
    config.graphicsName = c.getString("graphics");
    stand.configs.push_back(std::move(config));
  }
}

}  // namespace

void RegisterPickupComponents() {
  engine::Templates::RegisterComponent(
      "Corners",
      [](engine::GameObject& obj, const engine::Params&) -> engine::Component& { return obj.addComponent<Corners>(); });
  // Settings: "MaxBonuses" (bonus points kept on the map).
  engine::Templates::RegisterComponent("BonusesSpawner",
                                       [](engine::GameObject& obj, const engine::Params& p) -> engine::Component& {
                                         auto& spawner = obj.addComponent<BonusesSpawner>();
                                         spawner.MaxBonuses = p.getInt("MaxBonuses", spawner.MaxBonuses);
                                         if (spawner.MaxBonuses < 0) spawner.MaxBonuses = 0;
                                         return spawner;
                                       });
  // Settings: "restoreTime" (seconds), "restoreTimerField" (the label's object name), "configs"
  // [{type 1…3, weight, duration (seconds), graphics (object name)}].
  engine::Templates::RegisterComponent("PowerUp",
                                       [](engine::GameObject& obj, const engine::Params& p) -> engine::Component& {
                                         auto& stand = obj.addComponent<PowerUp>();
                                         stand.restoreTime = p.getFloat("restoreTime", stand.restoreTime);
                                         stand.restoreTimerFieldName = p.getString("restoreTimerField");
                                         readConfigs(p, stand, obj);
                                         return stand;
                                       });
  // Settings: "damage" (percent of the victim's maximum health per second).
  engine::Templates::RegisterComponent("Trap",
                                       [](engine::GameObject& obj, const engine::Params& p) -> engine::Component& {
                                         auto& trap = obj.addComponent<Trap>();
                                         trap.damage = p.getInt("damage", trap.damage);
                                         return trap;
                                       });
}

}  // namespace volley
