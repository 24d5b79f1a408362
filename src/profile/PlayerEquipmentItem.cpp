// PlayerEquipmentItem: catalogue look-ups for one owned item.
#include "profile/PlayerEquipmentItem.h"

#include "catalogues/EquipItemData.h"
#include "catalogues/EquipUpgradeData.h"
#include "catalogues/GameData.h"
#include "catalogues/WeaponsData.h"
#include "core/Core.h"
#include "profile/PlayerData.h"

namespace volley {

namespace {

// Resolves an owned item's type and content id to a catalogue entry and derives quality, level,
// name, icon and stats from it on each call, keeping no result in the item. Weapons are looked up
// in Core::WeaponsData, rings and armour in Core::GameData. Both helpers return null when their
// catalogue is not set, and the methods then fall back to a default. Stats start from the entry's
// bonuses, and the level found from quality and points is applied on top.
const WeaponData* catalogueWeapon(int32_t id) {
  if (!Core::WeaponsData) return nullptr;
  const auto& byId = Core::WeaponsData->weaponsById;
  auto it = byId.find(id);
  return it == byId.end() ? nullptr : it->second;
}

const EquipItemData* catalogueEquipment(int32_t id, PlayerEquipmentItemType type) {
  if (!Core::GameData) return nullptr;
  return Core::GameData->Equip.GetItem(id, type);
}

}  // namespace

std::string PlayerEquipmentItemTypeName(PlayerEquipmentItemType type) {
  switch (type) {
    case PlayerEquipmentItemType::w:
      return "w";
    case PlayerEquipmentItemType::r:
      return "r";
    case PlayerEquipmentItemType::a:
      return "a";
  }
  // The inventory casts a stored number to this type unchecked, so a value without a case can
  // arrive here.
  return std::to_string(static_cast<int32_t>(type));
}

bool PlayerEquipmentItem::IsItemEquiped() const {
  if (!Core::Player || !Core::Player->Equipment) return false;
  // Meaningful only once an instance id is handed out, since an i of 0 equals the value of an
  // empty slot.
  return Core::Player->Equipment->IsEquipped(i);
}

Quality PlayerEquipmentItem::GetQuality() const {
  if (t == PlayerEquipmentItemType::w) {
    if (const WeaponData* weapon = catalogueWeapon(c)) return weapon->quality;
  } else if (t == PlayerEquipmentItemType::r || t == PlayerEquipmentItemType::a) {
    if (const EquipItemData* entry = catalogueEquipment(c, t)) return entry->quality;
  }
  // EquipItem compares rings through this, so an equipped ring without a catalogue entry ranks as
  // q1 there.
  return Quality::q1;
}

const EquipUpgradeData* PlayerEquipmentItem::GetUpgradeData() const {
  if (t == PlayerEquipmentItemType::w) {
    if (const WeaponData* weapon = catalogueWeapon(c)) return &weapon->equipUpgrades;
  } else if (t == PlayerEquipmentItemType::r || t == PlayerEquipmentItemType::a) {
    if (const EquipItemData* entry = catalogueEquipment(c, t)) return &entry->upgrades;
  }
  return nullptr;
}

int PlayerEquipmentItem::GetLevel() const {
  // GetQuality answers q1 for an unknown entry too, so without this test its points would still be
  // turned into a level.
  if (!GetUpgradeData()) return 0;
  return EquipUpgradeData::getLevelFromUpgradePoints(GetQuality(), p);
}

std::string PlayerEquipmentItem::GetItemName() const {
  if (t == PlayerEquipmentItemType::w) return "equip_weapon_name_" + std::to_string(c);
  if (t == PlayerEquipmentItemType::r || t == PlayerEquipmentItemType::a) {
    if (const EquipItemData* entry = catalogueEquipment(c, t)) return entry->itemName();
    // Built from the id alone, so a ring or armour the catalogue lacks still gets a key of its
    // own.
    return (t == PlayerEquipmentItemType::r ? "equip_ring_name_" : "equip_armor_name_") + std::to_string(c);
  }
  return "Item";
}

std::string PlayerEquipmentItem::GetIcon() const {
  if (t == PlayerEquipmentItemType::w) {
    if (!Core::WeaponsData) return {};
    auto it = Core::WeaponsData->viewsById.find(c);
    return it == Core::WeaponsData->viewsById.end() ? std::string() : it->second->icon;
  }
  if (const EquipItemData* entry = catalogueEquipment(c, t)) return entry->icon;
  return {};
}

StatsContainer PlayerEquipmentItem::baseStats() const {
  StatsContainer stats;
  if (t == PlayerEquipmentItemType::w) {
    if (const WeaponData* weapon = catalogueWeapon(c)) stats.Add(weapon->bonusStats);
  } else if (t == PlayerEquipmentItemType::r || t == PlayerEquipmentItemType::a) {
    if (const EquipItemData* entry = catalogueEquipment(c, t)) stats.Add(entry->bonusStats);
  }
  return stats;
}

StatsContainer PlayerEquipmentItem::GetStats() const {
  StatsContainer stats = baseStats();
  stats.ApplyLevel(GetLevel(), t);
  return stats;
}

StatsContainer PlayerEquipmentItem::GetEquippedStats() const {
  StatsContainer stats = baseStats();
  // Level 3 is passed as 6, so ApplyLevel has to accept up to twice the highest item level.
  stats.ApplyLevel(2 * GetLevel(), t);
  return stats;
}

}  // namespace volley
