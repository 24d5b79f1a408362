// ChestDrops: what a chest holds: the quality drawn from its drop table and an item of it.
#pragma once

#include <cstdint>
#include <string>

#include "catalogues/ChestsData.h"
#include "catalogues/Price.h"
#include "catalogues/Quality.h"

namespace volley {

// Draws go through the engine's one seeded generator, so a seed fixes every chest. The tables
// are Core::GameSettings->Chests; without them every call falls back (q1, nothing).
struct ChestDrops {
  // The first three chests of the first kind and the first four of the second follow fixed
  // rules, so that a new player's start is predictable.
  static constexpr int64_t FirstChests1 = 3;
  static constexpr int64_t FirstChests2 = 4;

  // The first entry of `chests` for that key, or null.
  static const ChestData* GetChestData(const ChestsData& chests, MoneyType type);
  // From chest2ForFirstGames while fewer than FirstChests2 chests of the second kind were opened
  // (`chest2Opened`), else from the kind's table; q1 when the kind has no table.
  static Quality GetRandomQualityForCase(const ChestsData& chests, MoneyType type, int64_t chest2Opened);
  // The same over the preview tables, without the first-chests rule.
  static Quality GetRandomQualityForCasePreview(const ChestsData& chests, MoneyType type);
  // Uniform over the items of quality q; an empty quality falls back to the next lower one, down
  // to q1; nothing at all when every list at or below q is empty.
  static EquipItemContainer GetRandomItemByQuality(const ChestsData& chests, Quality q);

  // The content of the chest the screen opens now: the fixed first rewards of the first kind
  // (entry Chest1Opened of FirstRewardsForChest1), otherwise a quality and an item drawn. A
  // first reward that names an item the catalogues no longer hold falls back to a draw.
  static EquipItemContainer DecideContent(MoneyType type);

  // The quality of the content; q1 for an empty one.
  static Quality ContentQuality(const EquipItemContainer& content);
  // "weapon", "ring", "armor" or "none" (analytics).
  static std::string ContentKind(const EquipItemContainer& content);
  // The localization key of the content's name, or "none".
  static std::string ContentNameKey(const EquipItemContainer& content);
  // The sprite of the content; "" for an empty one.
  static std::string ContentIcon(const EquipItemContainer& content);
};

}  // namespace volley
