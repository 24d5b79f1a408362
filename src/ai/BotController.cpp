// BotController: the bot's name, look and stats until the roster and the logics exist.
#include "ai/BotController.h"

#include "catalogues/CharConfig.h"
#include "catalogues/GameData.h"
#include "catalogues/WeaponsData.h"
#include "core/Core.h"
#include "platform/engine/Random.h"

namespace volley {

void BotController::Init() {
  if (!Core::GameData) return;
  const std::string name = Core::GameData->BotNames.GetRandom();
  if (!name.empty()) botName = name;
  if (!Core::GameData->Skins.empty()) skinId = Core::GameData->Skins.front().id;
  if (weaponId == 0) weaponId = Core::GameData->Equip.defaultWeaponId;
}

void BotController::RandomizeBot(bool firstSpawn) {
  if (firstSpawn || !Core::GameData) return;
  const auto& skins = Core::GameData->Skins;
  if (!skins.empty()) skinId = skins[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(skins.size())))].id;
  if (Core::WeaponsData && !Core::WeaponsData->Weapons.empty()) {
    const auto& weapons = Core::WeaponsData->Weapons;
    weaponId = weapons[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(weapons.size())))].id;
  }
}

StatsContainer BotController::GetEquipStats() {
  CharConfig base;
  base.SetBaseValues();
  StatsContainer stats;
  stats.damage = base.baseDamage;
  stats.shotsPerSecond = base.shotsPerSecond;
  stats.health = base.baseHealth;
  stats.moveSpeed = base.moveSpeed;
  if (Core::WeaponsData && weaponId != 0) {
    for (const auto& w : Core::WeaponsData->Weapons) {
      if (w.id != weaponId) continue;
      stats.Add(w.bonusStats);
      break;
    }
  }
  if (!stats.perks) stats.perks.emplace();
  return stats;
}

}  // namespace volley
