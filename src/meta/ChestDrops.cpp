// ChestDrops: drop tables, the first chests' fixed contents and the item draw.
#include "meta/ChestDrops.h"

#include "catalogues/EquipItemData.h"
#include "catalogues/GameData.h"
#include "catalogues/GameSettings.h"
#include "catalogues/PlayerEquipmentItemType.h"
#include "catalogues/WeaponsData.h"
#include "core/Core.h"
#include "core/WeightedRandomization.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "profile/PlayerData.h"

namespace volley {

namespace {

// Turns a chest kind into its content in two draws: a weighted one for the quality, then a uniform
// one for an item of that quality. DecideContent ties them together and lets fixed first rewards
// take precedence, using the profile's opened-chest counts, which it reads but does not advance.
// The Content functions describe the resulting container for display and analytics. Missing tables
// or items lead to a fallback instead of an error.
Quality chooseQuality(const ChestData* table) {
  if (!table) return Quality::q1;
  const ChestDropTypeByQuality* drop = WeightedRandomization::Choose(table->chances);
  return drop && IsValidQuality(drop->q) ? drop->q : Quality::q1;
}

// The first match wins when two tables share a key. The result points into the vector and lasts
// only as long as its elements stay in place.
const ChestData* firstOf(const std::vector<ChestData>& tables, MoneyType type) {
  for (const ChestData& table : tables)
    if (table.keyType == type) return &table;
  return nullptr;
}

// A first reward as a container; empty when the catalogues lack the item it names.
EquipItemContainer firstReward(const ChestFirstItem& item) {
  EquipItemContainer content;
  const auto type = static_cast<PlayerEquipmentItemType>(item.t);
  if (type == PlayerEquipmentItemType::w) {
    if (Core::WeaponsData) {
      // The loop runs to the end, so the last weapon with a matching id is taken; the container
      // keeps a pointer into the catalogue, not a copy.
      for (const WeaponData& w : Core::WeaponsData->Weapons)
        if (w.id == item.c) content.weapon = &w;
    }
  } else if (Core::GameData) {
    content.equipItem = Core::GameData->Equip.GetItem(item.c, type);
  }
  return content;
}

}  // namespace

const ChestData* ChestDrops::GetChestData(const ChestsData& chests, MoneyType type) {
  return firstOf(chests.chests, type);
}

Quality ChestDrops::GetRandomQualityForCase(const ChestsData& chests, MoneyType type, int64_t chest2Opened) {
  // With FirstChests2 at 4, counts 0 to 3 use the beginners' table and count 4 moves on to the
  // ordinary one.
  if (type == MoneyType::Key2 && chest2Opened < FirstChests2) return chooseQuality(&chests.chest2ForFirstGames);
  return chooseQuality(firstOf(chests.chests, type));
}

Quality ChestDrops::GetRandomQualityForCasePreview(const ChestsData& chests, MoneyType type) {
  return chooseQuality(firstOf(chests.chestsPreviews, type));
}

EquipItemContainer ChestDrops::GetRandomItemByQuality(const ChestsData& chests, Quality q) {
  // The quality becomes an array index below, so an invalid one is replaced first.
  if (!IsValidQuality(q)) q = Quality::q1;
  // If the lists at indexes 3 and 2 are empty and index 1 holds five items, one of those five is
  // drawn. The level is a signed int so that the countdown can pass 0 and end the loop.
  for (int level = static_cast<int>(q); level >= 0; --level) {
    const auto& list = chests.itemsByQuality[static_cast<size_t>(level)];
    if (list.empty()) continue;
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
  }
  return {};
}

EquipItemContainer ChestDrops::DecideContent(MoneyType type) {
  if (!Core::GameSettings) return {};
  const ChestsData& chests = Core::GameSettings->Chests;
  PlayerStatsLight* stats = Core::Player ? &Core::Player->NewBalance().Stats() : nullptr;
  // Without a profile both counts are 0, so the chest is treated as a new player's first.
  const int64_t opened1 = stats ? stats->Chest1Opened() : 0;
  const int64_t opened2 = stats ? stats->Chest2Opened() : 0;
  // Count 1 selects entry 1, the second reward. The lower bound keeps a negative count from
  // becoming a huge index, and the size test lets a list shorter than FirstChests1 go over to
  // random draws early.
  if (type == MoneyType::Key1 && opened1 >= 0 && opened1 < FirstChests1 &&
      opened1 < static_cast<int64_t>(chests.FirstRewardsForChest1.size())) {
    const EquipItemContainer content = firstReward(chests.FirstRewardsForChest1[static_cast<size_t>(opened1)]);
    if (content.weapon || content.equipItem) return content;
    engine::Log::warning("The first chest reward " + std::to_string(opened1) +
                         " names an item that does not exist; a random item is given");
  }
  return GetRandomItemByQuality(chests, GetRandomQualityForCase(chests, type, opened2));
}

Quality ChestDrops::ContentQuality(const EquipItemContainer& content) {
  if (content.weapon) return content.weapon->quality;
  if (content.equipItem) return content.equipItem->quality;
  return Quality::q1;
}

std::string ChestDrops::ContentKind(const EquipItemContainer& content) {
  if (content.weapon) return "weapon";
  if (!content.equipItem) return "none";
  // There is no default case, so a type value outside the three ends at the final "none".
  switch (content.equipItem->type) {
    case PlayerEquipmentItemType::w:
      return "weapon";
    case PlayerEquipmentItemType::r:
      return "ring";
    case PlayerEquipmentItemType::a:
      return "armor";
  }
  return "none";
}

std::string ChestDrops::ContentNameKey(const EquipItemContainer& content) {
  if (content.weapon) return content.weapon->itemName();
  if (content.equipItem) {
    if (!content.equipItem->title.empty()) return content.equipItem->title;
    // An item without a title gets a key built from its type and id: a ring with id 7 becomes
    // "equip_ring_name_7".
    const char* prefix = content.equipItem->type == PlayerEquipmentItemType::r   ? "equip_ring_name_"
                         : content.equipItem->type == PlayerEquipmentItemType::a ? "equip_armor_name_"
                                                                                 : "equip_item_name_";
    return prefix + std::to_string(content.equipItem->id);
  }
  return "none";
}

std::string ChestDrops::ContentIcon(const EquipItemContainer& content) {
  // A weapon's icon comes from the catalogue's view looked up by id, while an equipment item
  // carries its own.
  if (content.weapon) return Core::WeaponsData ? Core::WeaponsData->GetView(content.weapon->id).icon : "";
  if (content.equipItem) return content.equipItem->icon;
  return "";
}

}  // namespace volley
