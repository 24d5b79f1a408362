// PlayerEquipmentItem: one owned weapon, ring or armour with its upgrade points.
#pragma once

#include <cstdint>
#include <string>

#include "catalogues/PlayerEquipmentItemType.h"
#include "catalogues/Quality.h"
#include "catalogues/StatsContainer.h"

namespace volley {

struct EquipUpgradeData;

// A value: the inventory stores its items as [i, c, t, p] and hands out copies. The look-ups
// below read the registry's catalogues (weapons for w, GameData.Equip for r and a) and, for
// IsItemEquiped, the registry's profile.
struct PlayerEquipmentItem {
  PlayerEquipmentItemType t = PlayerEquipmentItemType::w;  // item type
  int32_t c = 0;  // content id: a weapon id for w, an equipment item id for r and a
  int32_t i = 0;  // instance id, unique in the inventory, 1 or more; 0 means none in the slots
  int32_t p = 0;  // upgrade points collected

  // Its instance id is in one of the four slots of the registry profile's inventory.
  bool IsItemEquiped() const;
  // The catalogue entry's quality; q1 for an unknown entry or type, or without the catalogue.
  Quality GetQuality() const;
  // The weapon's or the equipment entry's upgrade curve; null for an entry the catalogue lacks
  // or a type outside w, r, a (such an item cannot level). Do not keep it past the catalogue.
  const EquipUpgradeData* GetUpgradeData() const;
  // 0 without upgrade data; else the level its points reach (0 … maxEquipLevel).
  int GetLevel() const;
  // Localization key: "equip_weapon_name_<c>", the equipment entry's name key, or "Item".
  std::string GetItemName() const;
  // The weapon view's or equipment entry's icon; "" when unknown.
  std::string GetIcon() const;
  // The catalogue bonusStats with the item's level applied once.
  StatsContainer GetStats() const;
  // What the item gives when equipped (the loadout, the item screens): its level applied a
  // second time, as one power, base × factor^(2 × level), truncated once, so an armour of
  // health 200 at level 2 gives 243 (200 × 1.05^4 = 243.1), not 242 from truncating 220.5
  // between the two applications.
  StatsContainer GetEquippedStats() const;

  friend bool operator==(const PlayerEquipmentItem&, const PlayerEquipmentItem&) = default;

 private:
  StatsContainer baseStats() const;
};

// "w", "r", "a"; the number as text outside the enumeration (as analytics texts use them).
std::string PlayerEquipmentItemTypeName(PlayerEquipmentItemType type);

}  // namespace volley
