// WeaponsData: sorting, tables, pools and look-ups.
#include "catalogues/WeaponsData.h"

#include <algorithm>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace volley {

using engine::Log;

// Orders the weapons catalogue and answers look-ups by id and by quality. Init fills tables of
// pointers into Weapons and Views, so it must run before the look-ups and again after either
// vector changes. A failed look-up logs an error and returns a member empty record, so the caller
// still gets a valid reference.
void WeaponsData::Init() {
  weaponsById.clear();
  viewsById.clear();
  // Sorting precedes the tables because it moves records between slots; pointers taken earlier
  // would then refer to other weapons.
  std::stable_sort(Weapons.begin(), Weapons.end(),
                   [](const WeaponData& a, const WeaponData& b) { return a.levelLock < b.levelLock; });
  // For a repeated id the first in sorted order stays, the one with the lower levelLock.
  for (const WeaponData& w : Weapons)
    if (!weaponsById.emplace(w.id, &w).second) Log::error("Weapon id listed twice " + std::to_string(w.id));
  for (const WeaponView& v : Views) {
    if (!viewsById.emplace(v.id, &v).second) Log::error("Weapon view id listed twice " + std::to_string(v.id));
  }
  for (auto& list : weaponsByQuality) list.clear();
  for (const WeaponData& w : Weapons)
    if (IsValidQuality(w.quality)) weaponsByQuality[static_cast<size_t>(w.quality)].push_back(&w);
}

const WeaponData& WeaponsData::GetWeapon(int32_t id) const {
  auto it = weaponsById.find(id);
  if (it != weaponsById.end()) return *it->second;
  Log::error("not found weapon data" + std::to_string(id));
  return emptyWeapon_;
}

const WeaponView& WeaponsData::GetView(int32_t id) const {
  auto it = viewsById.find(id);
  if (it != viewsById.end()) return *it->second;
  Log::error("not found weapon view" + std::to_string(id));
  return emptyView_;
}

const WeaponData& WeaponsData::GetRandomWeaponByQuality(Quality quality) const {
  if (IsValidQuality(quality)) {
    const auto& list = weaponsByQuality[static_cast<size_t>(quality)];
    if (!list.empty()) return *list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
  }
  Log::error("no weapons of quality " + std::to_string(static_cast<int>(quality)));
  return emptyWeapon_;
}

}  // namespace volley
