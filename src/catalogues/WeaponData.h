// WeaponData: the game data of one throwable weapon.
#pragma once

#include <cstdint>
#include <string>

#include "catalogues/EquipUpgradeData.h"
#include "catalogues/Price.h"
#include "catalogues/Quality.h"
#include "catalogues/StatsContainer.h"

namespace volley {

struct WeaponData {
  static constexpr float DefaultRotationSpeed = 700.0f;

  int32_t id = 0;
  // A price of kind Offer marks a weapon sold only in offers.
  Price price;
  Quality quality = Quality::q1;
  float rotationSpeed = DefaultRotationSpeed;  // spin in flight, degrees per second
  StatsContainer bonusStats;                   // what the weapon adds to its holder
  EquipUpgradeData equipUpgrades;
  int32_t levelLock = 0;  // the player level from which it is available

  // "equip_weapon_name_<id>".
  std::string itemName() const { return "equip_weapon_name_" + std::to_string(id); }
};

}  // namespace volley
