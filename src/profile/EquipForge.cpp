// EquipForge: choosing materials, the preview and the confirm of the upgrade by forging.
#include "profile/EquipForge.h"

#include <algorithm>

#include "catalogues/EquipUpgradeData.h"
#include "profile/PlayerData.h"
#include "profile/ProfileOutlets.h"

namespace volley {

// Target, materials and preview change together: each change to the choice ends in recompute(), so
// the preview getters never lag behind. The target is held as a copy, so later inventory changes
// do not show in it until Confirm() reads it back.
void EquipForge::SetTarget(const PlayerEquipmentItem& target) {
  target_ = target;
  materials_.clear();
  recompute();
}

void EquipForge::Clear() {
  target_.reset();
  materials_.clear();
  recompute();
}

std::vector<PlayerEquipmentItem> EquipForge::EligibleMaterials() const {
  std::vector<PlayerEquipmentItem> eligible;
  if (!target_ || !player_.Equipment) return eligible;
  const PlayerEquipment& inventory = *player_.Equipment;
  for (int k = 0; k < inventory.ItemsCount(); ++k) {
    PlayerEquipmentItem item;
    inventory.GetItemByIndex(k, item);
    // Items are matched by instance id i, so a second item of the same content remains eligible
    // while the target itself does not.
    if (item.t != target_->t || item.i == target_->i || inventory.IsEquipped(item.i) || HasItem(item)) continue;
    eligible.push_back(item);
  }
  return eligible;
}

bool EquipForge::HasItem(const PlayerEquipmentItem& item) const {
  return std::any_of(materials_.begin(), materials_.end(), [&](const PlayerEquipmentItem& m) { return m.i == item.i; });
}

// The item must also be found in a fresh EligibleMaterials() list, which rejects other types,
// equipped items and ids no longer in the inventory.
bool EquipForge::forgeItem(const PlayerEquipmentItem& item) {
  if (!target_ || HasItem(item) || static_cast<int>(materials_.size()) >= MaxMaterials || itemHasMaxLevel_)
    return false;
  const std::vector<PlayerEquipmentItem> eligible = EligibleMaterials();
  auto it = std::find_if(eligible.begin(), eligible.end(), [&](const PlayerEquipmentItem& e) { return e.i == item.i; });
  if (it == eligible.end()) return false;
  materials_.push_back(*it);  // the inventory's copy: its points are the ones that count
  recompute();
  return true;
}

void EquipForge::unforgeItem(const PlayerEquipmentItem& item) {
  // Dropping a material can lower the points below the maximum again, so recompute() may reopen
  // forgeItem().
  std::erase_if(materials_, [&](const PlayerEquipmentItem& m) { return m.i == item.i; });
  recompute();
}

int EquipForge::currentLevel() const {
  return target_ ? EquipUpgradeData::getLevelFromUpgradePoints(target_->GetQuality(), target_->p) : 0;
}

int EquipForge::reachedLevel() const {
  if (!target_) return 0;
  // The sum is made in 64 bits and capped at INT32_MAX, so large point counts cannot wrap to a
  // negative level lookup.
  const int64_t points = std::min<int64_t>(int64_t{target_->p} + upgradePoints_, INT32_MAX);
  return EquipUpgradeData::getLevelFromUpgradePoints(target_->GetQuality(), static_cast<int32_t>(points));
}

void EquipForge::recompute() {
  upgradePoints_ = 0;
  itemHasMaxLevel_ = false;
  if (!target_) return;
  int64_t points = 0;
  for (const PlayerEquipmentItem& m : materials_) points += EquipUpgradeData::getPointFromDestroy(m.GetQuality(), m.p);
  const int64_t missing =
      std::max(EquipUpgradeData::getPointToUpgradeForMaxLevel(target_->GetQuality(), target_->p), 0);
  // With materials worth 100 and 50 points and 120 missing, this gives 120, priced at 120 * 75 =
  // 9000. It must be set before reachedLevel(), which reads it.
  upgradePoints_ = static_cast<int32_t>(std::min(points, missing));
  itemHasMaxLevel_ = reachedLevel() >= EquipUpgradeData::maxEquipLevel();
}

EquipForge::ConfirmResult EquipForge::Confirm() {
  if (!target_ || materials_.empty()) return ConfirmResult::NothingChosen;
  const std::string item = "item_" + PlayerEquipmentItemTypeName(target_->t) + "_" + std::to_string(target_->c);
  // Payment comes first: a refused spend returns with the inventory and the choice untouched, so
  // the player can try again.
  if (!player_.SpendMoney(MoneyType::Soft, upgradePrice(), "upgrade_item", item)) {
    if (ProfileOutlets::ShowNoMoney) ProfileOutlets::ShowNoMoney();
    return ConfirmResult::NotEnoughMoney;
  }
  if (player_.Equipment) {
    PlayerEquipment& inventory = *player_.Equipment;
    inventory.AddItemUpgradePoints(target_->i, upgradePoints_);
    for (const PlayerEquipmentItem& m : materials_) inventory.RemoveItem(m);
    // Takes the item back with its new points; otherwise recompute() would preview from the old
    // ones.
    if (const std::optional<PlayerEquipmentItem> upgraded = inventory.GetItem(target_->i)) target_ = upgraded;
  }
  materials_.clear();
  recompute();
  // Reported last, so listeners find the inventory and the preview already updated.
  player_.CallOnChanged(PlayerDataField::Equip);
  return ConfirmResult::Upgraded;
}

}  // namespace volley
