// EquipForge: the upgrade by forging: materials chosen for a target item, the preview, the confirm.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "profile/PlayerEquipmentItem.h"

namespace volley {

class PlayerData;

// The model the upgrade screen drives: it holds the target and the chosen materials and keeps
// the preview up to date after every change. Items are copies; the inventory is the profile's.
class EquipForge {
 public:
  static constexpr int MaxMaterials = 8;
  static constexpr int64_t PricePerPoint = 75;  // soft currency per upgrade point

  enum class ConfirmResult {
    NothingChosen,   // no material: nothing happens
    NotEnoughMoney,  // the not-enough-money popup was shown; items, points and balance kept
    Upgraded,
  };

  explicit EquipForge(PlayerData& player) : player_(player) {}

  // A new target; the materials are cleared.
  void SetTarget(const PlayerEquipmentItem& target);
  void Clear();
  const std::optional<PlayerEquipmentItem>& targetItem() const { return target_; }

  // Items that may be chosen now: same type as the target, not the target, not equipped, not
  // already chosen; any quality and level; in inventory order.
  std::vector<PlayerEquipmentItem> EligibleMaterials() const;
  // An item with that instance id is chosen.
  bool HasItem(const PlayerEquipmentItem& item) const;
  // Adds an eligible item while fewer than MaxMaterials are chosen and the chosen points do not
  // yet bring the target to the maximum level. True when added.
  bool forgeItem(const PlayerEquipmentItem& item);
  // Removes every chosen item with that instance id.
  void unforgeItem(const PlayerEquipmentItem& item);
  const std::vector<PlayerEquipmentItem>& itemsForUpgrade() const { return materials_; }

  // --- preview
  // Sum of each material's destroy points, capped at what the target still misses to the
  // maximum level.
  int32_t upgradePoints() const { return upgradePoints_; }
  int64_t upgradePrice() const { return upgradePoints_ * PricePerPoint; }
  int currentLevel() const;  // the target's level from its points
  int reachedLevel() const;  // the level from its points + upgradePoints
  bool itemHasMaxLevel() const { return itemHasMaxLevel_; }

  // Spends upgradePrice soft currency ("upgrade_item", "item_<type>_<content id>"), adds the
  // points to the target, removes every chosen material from the inventory (even those whose
  // points the cap cut), clears the choice and reports Equip. The held target gains the points.
  ConfirmResult Confirm();

 private:
  void recompute();

  PlayerData& player_;
  std::optional<PlayerEquipmentItem> target_;
  std::vector<PlayerEquipmentItem> materials_;
  int32_t upgradePoints_ = 0;
  bool itemHasMaxLevel_ = false;
};

}  // namespace volley
