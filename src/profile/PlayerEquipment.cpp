// PlayerEquipment: look-ups, changes, the loadout's stats and the start-up upkeep.
#include "profile/PlayerEquipment.h"

#include <algorithm>

#include "catalogues/EquipItemData.h"
#include "catalogues/GameData.h"
#include "core/Core.h"
#include "profile/PlayerData.h"

namespace volley {

namespace {

constexpr size_t I = 0, C = 1, T = 2, P = 3;  // positions in a stored item

PlayerEquipmentItem toItem(const PlayerEquipment::ItemData& d) {
  PlayerEquipmentItem item;
  item.i = d[I];
  item.c = d[C];
  item.t = static_cast<PlayerEquipmentItemType>(d[T]);
  item.p = d[P];
  return item;
}

PlayerEquipment::ItemData toData(const PlayerEquipmentItem& item) {
  return {item.i, item.c, static_cast<int32_t>(item.t), item.p};
}

void reportEquip() {
  if (Core::Player) Core::Player->CallOnChanged(PlayerDataField::Equip);
}

}  // namespace

// --- look-ups

bool PlayerEquipment::GetItemByIndex(int index, PlayerEquipmentItem& out) const {
  if (!itemsData || index < 0 || static_cast<size_t>(index) >= itemsData->size()) return false;
  out = toItem((*itemsData)[static_cast<size_t>(index)]);
  return true;
}

std::optional<PlayerEquipmentItem> PlayerEquipment::GetItemByIndex(int index) const {
  PlayerEquipmentItem item;
  if (!GetItemByIndex(index, item)) return std::nullopt;
  return item;
}

int PlayerEquipment::GetItemIndex(int32_t instanceId) const {
  if (!itemsData) return -1;
  for (size_t k = 0; k < itemsData->size(); ++k)
    if ((*itemsData)[k][I] == instanceId) return static_cast<int>(k);
  return -1;
}

std::optional<PlayerEquipmentItem> PlayerEquipment::GetItemByInstanceId(int32_t instanceId) const {
  return GetItemByIndex(GetItemIndex(instanceId));
}

bool PlayerEquipment::IsEquipped(int32_t instanceId) const {
  return instanceId == wep || instanceId == arm || instanceId == r1 || instanceId == r2;
}

// --- changes

void PlayerEquipment::AddItem(PlayerEquipmentItem& item) {
  appendItem(item);
  reportEquip();
}

void PlayerEquipment::appendItem(PlayerEquipmentItem& item) {
  if (!itemsData) itemsData.emplace();
  int32_t highest = nextiid;
  for (const ItemData& d : *itemsData) highest = std::max(highest, d[I]);
  if (highest < INT32_MAX) {
    nextiid = highest + 1;
    item.i = nextiid;
  } else {
    // A damaged counter at the end of the range: the smallest free id keeps ids unique.
    int32_t id = 1;
    while (GetItemIndex(id) >= 0) ++id;
    item.i = id;
  }
  itemsData->push_back(toData(item));
}

PlayerEquipmentItem PlayerEquipment::AddItem(const EquipItemData& entry) {
  PlayerEquipmentItem item;
  item.t = entry.type;
  item.c = entry.id;
  AddItem(item);
  return item;
}

PlayerEquipmentItem PlayerEquipment::AddWeapon(int32_t weaponId) {
  PlayerEquipmentItem item;
  item.t = PlayerEquipmentItemType::w;
  item.c = weaponId;
  AddItem(item);
  return item;
}

void PlayerEquipment::RemoveItem(const PlayerEquipmentItem& item) {
  const int index = GetItemIndex(item.i);
  if (index < 0) return;
  itemsData->erase(itemsData->begin() + index);
  reportEquip();
}

bool PlayerEquipment::SwapItems(const PlayerEquipmentItem& item1, const PlayerEquipmentItem& item2) {
  const int a = GetItemIndex(item1.i), b = GetItemIndex(item2.i);
  if (a < 0 || b < 0) return false;
  std::swap((*itemsData)[static_cast<size_t>(a)], (*itemsData)[static_cast<size_t>(b)]);
  reportEquip();
  return true;
}

void PlayerEquipment::EquipItem(const PlayerEquipmentItem& item) {
  switch (item.t) {
    case PlayerEquipmentItemType::w:
      wep = item.i;
      break;
    case PlayerEquipmentItemType::a:
      arm = item.i;
      break;
    case PlayerEquipmentItemType::r:
      if (r1 == 0) {
        r1 = item.i;
      } else if (r2 == 0) {
        r2 = item.i;
      } else {
        const std::optional<PlayerEquipmentItem> first = GetItem(r1), second = GetItem(r2);
        if (!first || !second) return;
        if (second->GetQuality() < first->GetQuality())
          r2 = item.i;
        else
          r1 = item.i;
      }
      break;
    default:
      return;
  }
  reportEquip();
}

bool PlayerEquipment::AddItemUpgradePoints(int32_t instanceId, int32_t points) {
  const int index = GetItemIndex(instanceId);
  if (index < 0) return false;
  int32_t& p = (*itemsData)[static_cast<size_t>(index)][P];
  // Points never wrap round: a sum past the int range stays at its end.
  const int64_t sum = int64_t{p} + points;
  p = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
  reportEquip();
  return true;
}

StatsContainer PlayerEquipment::GetStats() const {
  StatsContainer total;
  for (int32_t slot : {arm, wep, r1, r2}) {
    if (slot == 0) continue;
    const std::optional<PlayerEquipmentItem> item = GetItem(slot);
    if (!item) continue;
    total.Add(item->GetEquippedStats());
  }
  return total;
}

// --- start-up upkeep

void PlayerEquipment::Init() {
  if (!itemsData && !items) itemsData.emplace();
}

void PlayerEquipment::OptimizeItems() {
  if (!items || items->empty()) return;
  std::vector<ItemData> list;
  // A profile holding both lists (only a damaged or hand-made one can) keeps the entries it
  // has, with the older items after them, rather than losing either; OptimizeIds then gives
  // every item an id of its own.
  if (itemsData) list = std::move(*itemsData);
  list.reserve(list.size() + items->size());
  for (const PlayerEquipmentItem& item : *items) list.push_back(toData(item));
  itemsData = std::move(list);
  items.reset();
  reportEquip();
}

void PlayerEquipment::OptimizeIds() {
  if (!itemsData) return;
  std::vector<ItemData>& list = *itemsData;
  bool inOrder = true;
  for (size_t k = 0; k < list.size() && inOrder; ++k) inOrder = list[k][I] == static_cast<int32_t>(k + 1);
  if (inOrder) return;

  std::vector<int32_t> oldIds;
  oldIds.reserve(list.size());
  for (const ItemData& d : list) oldIds.push_back(d[I]);
  for (size_t k = 0; k < list.size(); ++k) list[k][I] = static_cast<int32_t>(k + 1);
  // Each slot follows the first entry that had its id. A slot naming no entry is emptied:
  // kept, its old value could now be the id of another item (a weapon slot naming an armour).
  for (int32_t* slot : {&wep, &r1, &r2, &arm}) {
    if (*slot == 0) continue;
    auto it = std::find(oldIds.begin(), oldIds.end(), *slot);
    *slot = it == oldIds.end() ? 0 : static_cast<int32_t>(it - oldIds.begin()) + 1;
  }
  nextiid = static_cast<int32_t>(list.size()) + 2;
  reportEquip();
}

void PlayerEquipment::CheckCurrentEquip() {
  if (!itemsData) return;
  // One recorded change per repaired slot: a new profile's first start counts two changes,
  // which keeps its change counter clear of the "returning player" mark of start-up.
  auto repair = [this](int32_t& slot, PlayerEquipmentItemType type) {
    const std::optional<PlayerEquipmentItem> current = slot == 0 ? std::nullopt : GetItem(slot);
    if (current && current->t == type) return;
    for (const ItemData& d : *itemsData) {
      if (d[T] == static_cast<int32_t>(type)) {
        slot = d[I];
        reportEquip();
        return;
      }
    }
    if (!Core::GameData) return;
    PlayerEquipmentItem item;
    item.t = type;
    item.c = type == PlayerEquipmentItemType::w ? Core::GameData->Equip.defaultWeaponId
                                                : Core::GameData->Equip.defaultArmor.id;
    appendItem(item);
    slot = item.i;
    reportEquip();
  };
  repair(wep, PlayerEquipmentItemType::w);
  repair(arm, PlayerEquipmentItemType::a);
}

}  // namespace volley
