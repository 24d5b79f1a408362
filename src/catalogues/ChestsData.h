// ChestsData: the chest drop tables and the items chests can give (GameSettings::Chests).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "catalogues/Price.h"
#include "catalogues/Quality.h"
#include "catalogues/Reward.h"

namespace volley {

struct WeaponData;
struct EquipItemData;
class WeaponsData;
class EquipmentSettings;

// One line of a drop table: a quality and its weight.
struct ChestDropTypeByQuality {
  Quality q = Quality::q1;
  int32_t chance = 0;

  int GetWeight() const { return chance; }
};

struct ChestData {
  MoneyType keyType = MoneyType::Key1;  // Key1 or Key2
  std::vector<ChestDropTypeByQuality> chances;
};

// An inventory item as the first chests name it: only its type and content id count.
struct ChestFirstItem {
  int32_t t = 0;  // PlayerEquipmentItemType
  int32_t c = 0;  // weapon id for w, equipment item id for r and a
};

// What one chest holds: a weapon, an equipment item, or neither.
struct EquipItemContainer {
  const WeaponData* weapon = nullptr;
  const EquipItemData* equipItem = nullptr;
};

// The records and the item lists only; drawing and opening belong to the chests code.
struct ChestsData {
  ChestData chest2ForFirstGames;                      // the first four chests of the second kind
  std::vector<ChestData> chests;                      // each kind's table
  std::vector<ChestData> chestsPreviews;              // the tables of the spinning preview strip only
  std::vector<ChestFirstItem> FirstRewardsForChest1;  // the first three chests of the first kind
  Reward simpleQuestReward;
  Reward lastQuestReward;

  // Every weapon, then every equipment item, each in the list of its quality in catalogue
  // order. Built by Init().
  std::array<std::vector<EquipItemContainer>, QualityCount> itemsByQuality;

  // Builds itemsByQuality from the weapons and the equipment items (either may be null).
  void Init(const WeaponsData* weapons, const EquipmentSettings* equipment);
};

}  // namespace volley
