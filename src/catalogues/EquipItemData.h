// EquipItemData: one ring or armour of the equipment catalogue.
#pragma once

#include <cstdint>
#include <string>

#include "catalogues/EquipUpgradeData.h"
#include "catalogues/PlayerEquipmentItemType.h"
#include "catalogues/Quality.h"
#include "catalogues/StatsContainer.h"

namespace volley {

struct EquipItemData {
  int32_t id = 0;  // unique together with `type`: a ring and an armour may share an id
  PlayerEquipmentItemType type = PlayerEquipmentItemType::w;  // r or a
  Quality quality = Quality::q1;
  std::string icon;   // sprite name
  std::string bg;     // sprite name of the icon's background
  std::string title;  // localization key
  int32_t weight = 0;
  EquipUpgradeData upgrades;
  StatsContainer bonusStats;  // the stats at level 0

  int GetWeight() const { return weight; }
  // "equip_ring_name_<id>", "equip_armor_name_<id>", or "equip_item_name_<id>" for another type.
  std::string itemName() const;
};

}  // namespace volley
