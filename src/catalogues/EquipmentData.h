// EquipmentData: the older equipment catalogue ("Data/EquipmentData"), registry slot Core::Equipment.
#pragma once

#include <cstdint>
#include <vector>

#include "catalogues/CharConfig.h"

namespace volley {

enum class EquipmentType : int32_t { None = 0, Armor = 1, Weapon = 2, Ring = 3 };
enum class EquipmentQuality : int32_t { None = 0, Common = 1, Rare = 2, Legendary = 3 };

struct EquipmentItem {
  int32_t id = 0;
  EquipmentType type = EquipmentType::None;
  EquipmentQuality quality = EquipmentQuality::None;
  CharConfig charBonus;
  int32_t weaponId = 0;
};

// Loaded at start-up with the other catalogues; no rule reads it (the rings and armours in use
// are GameData::Equip).
class EquipmentData {
 public:
  std::vector<EquipmentItem> items;

  void Init() {}
};

}  // namespace volley
