// EquipmentSettings: the rings and armours of the game data, with their tables by quality.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "catalogues/EquipItemData.h"
#include "catalogues/PlayerEquipmentItemType.h"
#include "catalogues/Quality.h"

namespace volley {

// GameData::Equip. The tables built by Init() point into `items`, so the record is not copied
// once initialised.
class EquipmentSettings {
 public:
  static constexpr int DefaultMaxEquipLevel = 9;  // shown as level 10

  EquipmentSettings() = default;
  EquipmentSettings(const EquipmentSettings&) = delete;
  EquipmentSettings& operator=(const EquipmentSettings&) = delete;
  EquipmentSettings(EquipmentSettings&&) = default;
  EquipmentSettings& operator=(EquipmentSettings&&) = default;

  int32_t defaultWeaponId = 0;  // given when the player has no weapon
  EquipItemData defaultArmor;   // given when the player has no armour; worn by q1 bots
  int32_t maxEquipLevel = DefaultMaxEquipLevel;
  std::vector<EquipItemData> items;  // every ring and armour, catalogue order

  using List = std::vector<const EquipItemData*>;
  std::array<List, QualityCount> itemsByQuality;  // built by Init()
  // [type][quality], built by Init(); only the lists of items present are filled.
  std::array<std::array<List, QualityCount>, PlayerEquipmentItemTypeCount> itemsByTypeAndQuality;

  // Builds both tables in catalogue order. An item whose type is not w, r or a, or whose quality
  // is outside q1 … q5, is a catalogue error: logged and left out.
  void Init();
  // The first item with that id and type; null when there is none.
  const EquipItemData* GetItem(int32_t id, PlayerEquipmentItemType type) const;
  // Drawn uniformly from the items of that type and quality; null, with the error logged, when
  // there are none (the catalogue must hold every type and quality bots draw).
  const EquipItemData* GetRandomItemByQuality(PlayerEquipmentItemType type, Quality quality) const;
};

}  // namespace volley
