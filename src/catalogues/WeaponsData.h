// WeaponsData: the weapons catalogue ("Data/WeaponsData"), registry slot Core::WeaponsData.
#pragma once

#include <array>
#include <unordered_map>
#include <vector>

#include "catalogues/Quality.h"
#include "catalogues/WeaponData.h"
#include "catalogues/WeaponView.h"

namespace volley {

// Loaded at start-up step A3, initialised at B5, read-only afterwards. The tables point into
// the arrays, so the catalogue is not copied once initialised.
class WeaponsData {
 public:
  WeaponsData() = default;
  WeaponsData(const WeaponsData&) = delete;
  WeaponsData& operator=(const WeaponsData&) = delete;
  WeaponsData(WeaponsData&&) = default;
  WeaponsData& operator=(WeaponsData&&) = default;

  float baseBulletTravelDistance = 0.0f;  // throw distance every weapon starts with, world units
  std::vector<WeaponData> Weapons;        // sorted by levelLock by Init()
  std::vector<WeaponView> Views;          // matched to weapons by id

  std::unordered_map<int32_t, const WeaponData*> weaponsById;                 // built by Init()
  std::unordered_map<int32_t, const WeaponView*> viewsById;                   // built by Init()
  std::array<std::vector<const WeaponData*>, QualityCount> weaponsByQuality;  // sorted order

  // Sorts the weapons by levelLock (stable, so equal locks keep the file order) and builds the
  // tables. The pools of the views' templates are made by start-up.
  void Init();

  // Unknown ids log "not found weapon data<id>" / "not found weapon view<id>" and give an empty
  // record (id 0, q1, spin 700, no stats; a view with scale 1 and no template or sounds).
  const WeaponData& GetWeapon(int32_t id) const;
  const WeaponView& GetView(int32_t id) const;
  // Drawn uniformly; a quality with no weapons is a catalogue error: logged, the empty record.
  const WeaponData& GetRandomWeaponByQuality(Quality quality) const;

 private:
  WeaponData emptyWeapon_;
  WeaponView emptyView_;
};

}  // namespace volley
