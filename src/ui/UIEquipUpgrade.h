// UIEquipUpgrade: the forge: up to 8 materials of the target's type forged into it, with the
// level, progress, price and stat gains it would bring.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "profile/PlayerEquipmentItem.h"
#include "ui/InventoryItemUI.h"
#include "ui/UIBase.h"

namespace volley::engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace volley::engine

namespace volley {

class EquipForge;

// A popup over the equipment screen; the rules are EquipForge's. Children: "panel/name",
// "panel/level", "panel/icon", "panel/bg", "panel/stats/row0…2", the material cells
// "panel/materials/cell0…7", "panel/progress/current", "panel/progress/next",
// "panel/progress/bar" (a fill), "panel/maxLevel", "panel/btnUpgrade" (with "price"),
// "panel/inventory" (its grid), "panel/noItems", "panel/btnClose".
class UIEquipUpgrade : public UIBase {
 public:
  static constexpr int MaterialCells = 8;
  static constexpr int StatRows = 3;
  static constexpr int MaxShownLevel = 999;

  InventoryUI inventory;
  engine::Text* itemNameField = nullptr;
  engine::Text* levelField = nullptr;
  engine::Image* iconImg = nullptr;
  engine::Image* bgImg = nullptr;
  std::array<engine::Text*, StatRows> statsFields{};
  engine::Text* itemCurrentLevelField = nullptr;
  engine::Text* itemUpgradeLevelField = nullptr;
  engine::Image* itemUpgradeProgressImage = nullptr;
  engine::Button* upgradeBtn = nullptr;
  engine::Text* upgradePriceField = nullptr;
  engine::GameObject* noItemsToUseMessage = nullptr;
  engine::GameObject* maxLevel = nullptr;
  std::array<InventoryItemUI*, MaterialCells> upgradeCells{};

  UIEquipUpgrade();
  ~UIEquipUpgrade() override;

  void Init() override;
  void Show() override;
  // Sets the target and shows the screen with no material chosen.
  void Show(const PlayerEquipmentItem& item);
  void Hide() override;

  bool HasItem(const PlayerEquipmentItem& item) const;
  void forgeItem(InventoryItemUI& cell);
  void unforgeItem(InventoryItemUI& cell);
  // Spends and forges (the not-enough-money popup when short; the choice is then kept).
  void OnUpgrade();

  const EquipForge* forge() const { return forge_.get(); }
  const std::optional<PlayerEquipmentItem>& targetItem() const;

 private:
  bool wired_ = false;
  void refreshScreen();
  void refreshGrid();  // the grid without the chosen materials
  void refreshCells();
  void statRows(int levelA, int levelB);
  void onProfileChanged();

  std::unique_ptr<EquipForge> forge_;
  std::optional<PlayerEquipmentItem> pendingTarget_;
  bool subscribed_ = false;
  bool confirming_ = false;  // the profile change of our own upgrade refreshes once, after it
};

}  // namespace volley
