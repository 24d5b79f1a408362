// ChestsData: the item lists by quality.
#include "catalogues/ChestsData.h"

#include "catalogues/EquipmentSettings.h"
#include "catalogues/WeaponsData.h"

namespace volley {

void ChestsData::Init(const WeaponsData* weapons, const EquipmentSettings* equipment) {
  // Emptying the lists first lets Init() run again without doubling entries.
  for (auto& list : itemsByQuality) list.clear();
  // Entries point into the catalogues' own vectors, so those must not grow or be replaced
  // afterwards without another Init(). Records with a quality out of range are skipped without a
  // message.
  if (weapons)
    for (const WeaponData& w : weapons->Weapons)
      if (IsValidQuality(w.quality)) itemsByQuality[static_cast<size_t>(w.quality)].push_back({&w, nullptr});
  if (equipment)
    for (const EquipItemData& item : equipment->items)
      if (IsValidQuality(item.quality)) itemsByQuality[static_cast<size_t>(item.quality)].push_back({nullptr, &item});
}

}  // namespace volley
