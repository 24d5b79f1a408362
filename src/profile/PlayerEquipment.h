// PlayerEquipment: the inventory: every owned item, the four equipment slots, and their upkeep.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "catalogues/StatsContainer.h"
#include "profile/PlayerEquipmentItem.h"

namespace volley {

struct EquipItemData;

// PlayerData::Equipment. Stored as the members "wep", "arm", "r1", "r2", "nextiid", "items",
// "itemsData", in this order. Every change below reports the profile change Equip on the
// registry's profile (Core::Player) unless noted; a call that changes nothing reports nothing.
struct PlayerEquipment {
  // One stored item: [i, c, t, p].
  using ItemData = std::array<int32_t, 4>;

  int32_t wep = 0;      // instance id in the weapon slot; 0 = empty
  int32_t arm = 0;      // armour slot
  int32_t r1 = 0;       // first ring slot
  int32_t r2 = 0;       // second ring slot
  int32_t nextiid = 0;  // the last instance id handed out
  // The older layout of the list; read only by OptimizeItems, none afterwards.
  std::optional<std::vector<PlayerEquipmentItem>> items;
  // The items in the player's chosen order. A new inventory holds an empty list.
  std::optional<std::vector<ItemData>> itemsData = std::vector<ItemData>{};

  // --- look-ups
  int ItemsCount() const { return itemsData ? static_cast<int>(itemsData->size()) : 0; }
  // The entry at `index` copied into `out`; false (out untouched) outside the list.
  bool GetItemByIndex(int index, PlayerEquipmentItem& out) const;
  std::optional<PlayerEquipmentItem> GetItemByIndex(int index) const;
  // Position of the entry with that instance id, or -1.
  int GetItemIndex(int32_t instanceId) const;
  std::optional<PlayerEquipmentItem> GetItemByInstanceId(int32_t instanceId) const;
  std::optional<PlayerEquipmentItem> GetItem(int32_t instanceId) const { return GetItemByInstanceId(instanceId); }
  bool IsEquipped(int32_t instanceId) const;

  // --- changes
  // Hands out the next instance id into item.i and appends the item. The id is one above
  // nextiid, or above the highest id in the list when a damaged nextiid lags behind it, so ids
  // stay unique.
  void AddItem(PlayerEquipmentItem& item);
  // An item of the catalogue entry (its type and id, 0 points), returned with its instance id.
  PlayerEquipmentItem AddItem(const EquipItemData& entry);
  PlayerEquipmentItem AddWeapon(int32_t weaponId);
  // Removes the entry with the item's instance id; the slots are not touched.
  void RemoveItem(const PlayerEquipmentItem& item);
  // Exchanges the two entries' positions; false, with nothing changed, when either is missing.
  bool SwapItems(const PlayerEquipmentItem& item1, const PlayerEquipmentItem& item2);
  // Weapon → wep, armour → arm; a ring → the first empty ring slot, else replaces the ring of
  // lower quality (the second only when its quality is below the first's). Nothing changes when
  // an equipped ring cannot be found, or for a type outside w, r, a.
  void EquipItem(const PlayerEquipmentItem& item);
  // False, with nothing changed, when the entry is missing.
  bool AddItemUpgradePoints(int32_t instanceId, int32_t points);

  // The loadout: armour, weapon, first ring, second ring, each equipped item's stats with its
  // level counted twice (GetEquippedStats), summed. Empty slots add nothing; a ring in both
  // ring slots counts twice.
  StatsContainer GetStats() const;

  // --- start-up upkeep (in this order, by the profile clean-up)
  // With neither list present (a stored null), an empty list, so the upkeep below can give the
  // default items. Reports nothing.
  void Init();
  // The older `items` list, when it has entries, replaces itemsData and becomes none. Entries
  // itemsData already holds are kept, ahead of the older items.
  void OptimizeItems();
  // Renumbers ids that are not exactly 1 … n in list order to 1 … n. Each slot follows the
  // first entry that had its id; a slot whose id names no entry becomes empty (0), so that it
  // can never come to name another item. nextiid = n + 2, so the next new item gets n + 3.
  void OptimizeIds();
  // A weapon slot whose item is missing, or is not a weapon, gets the first weapon in list
  // order, or a new item of the catalogue's defaultWeaponId; the armour slot the same with
  // armour and defaultArmor. Ring slots are not checked. Without itemsData, or without the
  // catalogue for a needed default, nothing is added.
  void CheckCurrentEquip();

  friend bool operator==(const PlayerEquipment&, const PlayerEquipment&) = default;

 private:
  void appendItem(PlayerEquipmentItem& item);  // AddItem without the report
};

}  // namespace volley
