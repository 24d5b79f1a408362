// EquipmentSettings: the tables by quality and the item look-ups.
#include "catalogues/EquipmentSettings.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace volley {

void EquipmentSettings::Init() {
  // Both tables are emptied first, so a repeated Init() neither doubles items nor keeps old
  // pointers.
  for (auto& list : itemsByQuality) list.clear();
  for (auto& byQuality : itemsByTypeAndQuality)
    for (auto& list : byQuality) list.clear();
  for (const EquipItemData& item : items) {
    const int t = static_cast<int>(item.type);
    // Both values become array indexes below, so they are checked before either push; a rejected
    // item enters neither table.
    if (t < 0 || t >= PlayerEquipmentItemTypeCount || !IsValidQuality(item.quality)) {
      engine::Log::error("Equipment item " + std::to_string(item.id) + " has type " + std::to_string(t) +
                         " and quality " + std::to_string(static_cast<int>(item.quality)));
      continue;
    }
    const auto q = static_cast<size_t>(item.quality);
    // The address is that of the element inside `items`; adding to or removing from that vector
    // later can leave these pointers dangling until Init() runs again.
    itemsByQuality[q].push_back(&item);
    itemsByTypeAndQuality[static_cast<size_t>(t)][q].push_back(&item);
  }
}

const EquipItemData* EquipmentSettings::GetItem(int32_t id, PlayerEquipmentItemType type) const {
  // Scans `items` and not the tables, so it works before Init() and also finds items that Init()
  // left out.
  for (const EquipItemData& item : items)
    if (item.id == id && item.type == type) return &item;
  return nullptr;
}

const EquipItemData* EquipmentSettings::GetRandomItemByQuality(PlayerEquipmentItemType type, Quality quality) const {
  const int t = static_cast<int>(type);
  if (t >= 0 && t < PlayerEquipmentItemTypeCount && IsValidQuality(quality)) {
    const List& list = itemsByTypeAndQuality[static_cast<size_t>(t)][static_cast<size_t>(quality)];
    // The size is passed as the upper bound, so this relies on Range excluding it: three items
    // need an index of 0, 1 or 2.
    if (!list.empty()) return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
  }
  // Reached for arguments out of range as well as for an empty list, which includes every call
  // made before Init().
  engine::Log::error("no equipment items of type " + std::to_string(t) + " and quality " +
                     std::to_string(static_cast<int>(quality)));
  return nullptr;
}

}  // namespace volley
