// UIEquipUpgrade: the material cells, the preview and the confirm.
#include "ui/UIEquipUpgrade.h"

#include <algorithm>
#include <cmath>

#include "catalogues/EquipUpgradeData.h"
#include "catalogues/GameSettings.h"
#include "core/Core.h"
#include "core/Utils.h"
#include "profile/EquipForge.h"
#include "profile/PlayerData.h"
#include "ui/UICore.h"
#include "ui/UIEquip.h"
#include "ui/UIOutlets.h"
#include "ui/UIText.h"
#include "ui/UIWidgets.h"

namespace volley {

namespace {

// Shows the upgrade screen as a view of an EquipForge, which holds the target and the chosen
// materials. Show(item) stores a pending target and Show() builds a new forge for it, so each
// showing starts with nothing chosen. A tap on a cell changes the forge through forgeItem or
// unforgeItem, and the grid and the cells are then redrawn from it. OnUpgrade confirms the choice
// and redraws the whole screen. Changes of the profile made elsewhere arrive through
// onProfileChanged, which is subscribed from Show until Hide.
const std::optional<PlayerEquipmentItem> noItem;

}  // namespace

UIEquipUpgrade::UIEquipUpgrade() { animType = AnimationType::Popup; }
UIEquipUpgrade::~UIEquipUpgrade() = default;

// Without a forge the reference goes to the empty noItem, so callers can test the result in either
// case. Don't keep the reference across Show(), which replaces or drops the forge that owns the
// target.
const std::optional<PlayerEquipmentItem>& UIEquipUpgrade::targetItem() const {
  return forge_ ? forge_->targetItem() : noItem;
}

void UIEquipUpgrade::Init() {
  // A restart (the profile reset) runs the root's Init again on the same screens: wired once.
  if (wired_) return;
  wired_ = true;
  engine::GameObject& obj = gameObject();
  itemNameField = WidgetAt<engine::Text>(obj, "panel/name");
  levelField = WidgetAt<engine::Text>(obj, "panel/level");
  iconImg = WidgetAt<engine::Image>(obj, "panel/icon");
  bgImg = WidgetAt<engine::Image>(obj, "panel/bg");
  for (int k = 0; k < StatRows; ++k)
    statsFields[static_cast<size_t>(k)] = WidgetAt<engine::Text>(obj, "panel/stats/row" + std::to_string(k));
  itemCurrentLevelField = WidgetAt<engine::Text>(obj, "panel/progress/current");
  itemUpgradeLevelField = WidgetAt<engine::Text>(obj, "panel/progress/next");
  itemUpgradeProgressImage = WidgetAt<engine::Image>(obj, "panel/progress/bar");
  upgradeBtn = WireButton(obj, "panel/btnUpgrade", [this] { OnUpgrade(); });
  upgradePriceField = WidgetAt<engine::Text>(obj, "panel/btnUpgrade/price");
  noItemsToUseMessage = engine::WidgetTree::Find(obj, "panel/noItems");
  maxLevel = engine::WidgetTree::Find(obj, "panel/maxLevel");
  for (int k = 0; k < MaterialCells; ++k) {
    auto* cell = WidgetAt<InventoryItemUI>(obj, "panel/materials/cell" + std::to_string(k));
    upgradeCells[static_cast<size_t>(k)] = cell;
    if (!cell) continue;
    cell->Bind();
    cell->isForUpgrades = true;
    cell->onTap = [this](InventoryItemUI& c) {
      if (c.targetItem) unforgeItem(c);
    };
    cell->SetContent(std::nullopt);
  }
  // The grid's cells are drop targets of the equipment screen too, which is set up first.
  UIEquip* equip = Core::UI ? dynamic_cast<UIEquip*>(Core::UI->equip) : nullptr;
  if (equip) inventory.allCells = &equip->allCells;
  // A tap in the grid toggles: an item already in the forge is taken out, another one is put in.
  inventory.onTap = [this](InventoryItemUI& c) {
    if (!c.targetItem) return;
    if (HasItem(*c.targetItem))
      unforgeItem(c);
    else
      forgeItem(c);
  };
  if (engine::GameObject* grid = engine::WidgetTree::Find(obj, "panel/inventory")) inventory.Init(*grid);
  refreshCells();
}

void UIEquipUpgrade::Show(const PlayerEquipmentItem& item) {
  pendingTarget_ = item;
  Show();
}

void UIEquipUpgrade::Show() {
  // A repeated call while the screen is up must not build a new forge, as that would drop the
  // materials already chosen.
  if (Active) return;
  UIBase::Show();
  // Without a target (or a profile) the screen shows with nothing to forge.
  if (!Core::Player || !pendingTarget_) {
    // With the forge gone, targetItem() is empty, so refreshCells shows one empty material cell
    // and leaves the preview fields untouched.
    forge_.reset();
    refreshCells();
    return;
  }
  forge_ = std::make_unique<EquipForge>(*Core::Player);  // no material carries over from an earlier showing
  // The inventory's copy of the target: its points as they stand now.
  std::optional<PlayerEquipmentItem> target = pendingTarget_;
  // The lookup goes by the item's `i`; if the inventory has no such entry, the copy passed to Show
  // is used.
  if (Core::Player->Equipment)
    if (auto stored = Core::Player->Equipment->GetItem(pendingTarget_->i)) target = stored;
  // The target must be set before refreshScreen, which reads it back through targetItem().
  forge_->SetTarget(*target);
  if (UIOutlets::SetActiveSkinsCamera) UIOutlets::SetActiveSkinsCamera(true);
  refreshScreen();
  if (!subscribed_) {
    Core::Player->OnChanged.add(this, &UIEquipUpgrade::onProfileChanged);
    subscribed_ = true;
  }
  for (InventoryItemUI* cell : upgradeCells)
    if (cell) cell->AddType(target->t);
  refreshCells();
}

// Dropping pendingTarget_ means that a later Show() without an item opens the empty screen instead
// of the previous target. The handler is removed only if it was added, and clearing subscribed_
// lets the next Show add it again.
void UIEquipUpgrade::Hide() {
  if (!Active) return;
  UIBase::Hide();
  if (subscribed_ && Core::Player) Core::Player->OnChanged.remove(this, &UIEquipUpgrade::onProfileChanged);
  subscribed_ = false;
  if (forge_) forge_->Clear();
  pendingTarget_.reset();
}

void UIEquipUpgrade::onProfileChanged() {
  if (confirming_ || !Active) return;
  refreshScreen();
  refreshCells();
}

bool UIEquipUpgrade::HasItem(const PlayerEquipmentItem& item) const { return forge_ && forge_->HasItem(item); }

// Both redraws read the forge, so the screen follows whatever the forge made of the item. The
// redraw may also replace the content of the tapped cell, so cell.targetItem must be read before
// it.
void UIEquipUpgrade::forgeItem(InventoryItemUI& cell) {
  if (!forge_ || !cell.targetItem) return;
  forge_->forgeItem(*cell.targetItem);
  refreshGrid();
  refreshCells();
}

void UIEquipUpgrade::unforgeItem(InventoryItemUI& cell) {
  if (!forge_ || !cell.targetItem) return;
  forge_->unforgeItem(*cell.targetItem);
  refreshGrid();
  refreshCells();
}

void UIEquipUpgrade::refreshGrid() {
  // update returns how many items it placed; zero brings up the message that there is nothing to
  // use.
  const int placed = inventory.update(targetItem(), forge_.get());
  SetShown(noItemsToUseMessage, placed == 0);
}

void UIEquipUpgrade::refreshScreen() {
  refreshGrid();
  const std::optional<PlayerEquipmentItem>& target = targetItem();
  if (!target) return;
  SetText(levelField, FormatText(Tr("level_short"), {std::to_string(target->GetLevel() + 1)}));
  if (iconImg) iconImg->sprite = target->GetIcon();
  if (bgImg && Core::GameSettings)
    bgImg->sprite = Core::GameSettings->Icons.GetBackgroundByQuality(target->GetQuality());
  // Equal levels give rows with a gain of 0. This is only a first fill: the callers run
  // refreshCells next, which writes the rows with the real levels.
  statRows(0, 0);
}

void UIEquipUpgrade::refreshCells() {
  // With 3 materials chosen, cells 0 to 3 show and the last of them is empty; with 8 chosen all
  // cells are filled and no empty one follows. A count above zero also implies that forge_ exists,
  // which the indexing below relies on.
  const size_t chosen = forge_ ? forge_->itemsForUpgrade().size() : 0;
  for (size_t k = 0; k < upgradeCells.size(); ++k) {
    InventoryItemUI* cell = upgradeCells[k];
    if (!cell) continue;
    // The chosen materials and one empty cell after them.
    SetShown(&cell->gameObject(), k <= chosen);
    cell->SetContent(k < chosen ? std::optional(forge_->itemsForUpgrade()[k]) : std::nullopt);
  }
  const std::optional<PlayerEquipmentItem>& target = targetItem();
  if (!target) return;
  const Quality q = target->GetQuality();
  // Levels count from 0 in the forge and from 1 on the screen, so n is the reached level as shown.
  // For l0 = 2 and l1 = 4 below the maximum, n is 5: the fields read 5 and 6, and the stat rows
  // compare levels 2 and 4. std::clamp needs its lower bound not above the upper one, so l0 + 1
  // must not exceed MaxShownLevel.
  const int l0 = forge_->currentLevel();
  const int l1 = forge_->reachedLevel();
  const int a = EquipUpgradeData::getPointToUpgrade(q, l1);
  const int b = EquipUpgradeData::getPointToUpgrade(q, l1 + 1);
  const bool atMax = forge_->itemHasMaxLevel();
  const int n = atMax ? EquipUpgradeData::maxEquipLevel() : l1 + 1;
  SetShown(maxLevel, atMax);
  SetText(itemCurrentLevelField, std::to_string(std::clamp(n, l0 + 1, MaxShownLevel)));
  SetText(itemUpgradeLevelField, std::to_string(n + 1));
  if (itemUpgradeProgressImage) {
    // The bar covers the span from a to b. With a = 100, b = 200, 120 points on the target and 30
    // from the materials, gained is 50 and the fill is 0.5. When b is not above a, the bar is full
    // and the division is skipped.
    const float gained = static_cast<float>(int64_t{target->p} + forge_->upgradePoints() - a);
    itemUpgradeProgressImage->setFill(b > a ? gained / static_cast<float>(b - a) : 1.0f);
  }
  SetText(upgradePriceField, Utils::NumberWithSpacec(forge_->upgradePrice()));
  if (upgradeBtn) upgradeBtn->interactable = chosen > 0;
  SetText(itemNameField, Tr(target->GetItemName()));
  statRows(l0, std::clamp(n - 1, l0, MaxShownLevel));
}

void UIEquipUpgrade::statRows(int levelA, int levelB) {
  const std::optional<PlayerEquipmentItem>& target = targetItem();
  if (!target) return;
  // Two separate copies are needed because ApplyLevel changes the container it is called on.
  // updateData must follow it, since the names, values and numbers read below are prepared there.
  StatsContainer first = target->GetStats();
  StatsContainer second = target->GetStats();
  first.ApplyLevel(levelA, target->t);
  second.ApplyLevel(levelB, target->t);
  first.updateData();
  second.updateData();
  for (size_t k = 0; k < statsFields.size(); ++k) {
    engine::Text* row = statsFields[k];
    if (!row) continue;
    const bool used = static_cast<int>(k) < first.statsNumber;
    SetShown(&row->gameObject(), used);
    if (!used) continue;
    const std::string name = Tr(first.statsNames[k]);
    if (first.statsUpgradable[k]) {
      // The gain is rounded after the subtraction: 10.2 against 14.9 differs by 4.7 and reads +5.
      const double gain = std::nearbyint(static_cast<double>(second.statsNumbers[k]) - first.statsNumbers[k]);
      SetText(row, FormatText("{0} {1} <color=#1A8C04>+{2}</color>",
                              {name, first.statsValues[k], std::to_string(static_cast<long long>(gain))}));
    } else {
      SetText(row, FormatText("{0} {1}", {name, first.statsValues[k]}));
    }
  }
}

void UIEquipUpgrade::OnUpgrade() {
  if (!forge_ || forge_->itemsForUpgrade().empty()) return;
  // Confirm changes the profile, which would call onProfileChanged in the middle of the upgrade.
  // The flag holds those redraws back, and the two calls below do them once, whether or not the
  // upgrade went through.
  confirming_ = true;
  forge_->Confirm();
  confirming_ = false;
  refreshScreen();
  refreshCells();
}

}  // namespace volley
