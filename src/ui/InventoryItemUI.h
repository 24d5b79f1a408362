// InventoryItemUI: one cell of the equipment screens (grid cell, slot, upgrade material) and
// InventoryUI, the scrolling grid of unequipped items.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/engine/Component.h"
#include "profile/PlayerEquipmentItem.h"

namespace volley::engine {
class Button;
class GameObject;
class Image;
class ScrollRect;
class Text;
}  // namespace volley::engine

namespace volley {

class EquipForge;

// A component on the cell's object. Children: "container" (the part that moves while dragged)
// with "content" (shown only with an item: "icon", "level") and the tutorial hand "hand". The
// cell's own image is the quality background.
class InventoryItemUI : public engine::Component {
 public:
  static constexpr glm::vec4 EmptyCellColor{0.2f, 0.22f, 0.3f, 1.0f};
  engine::Button* btn = nullptr;
  engine::GameObject* container = nullptr;
  engine::GameObject* content = nullptr;
  engine::Text* level = nullptr;
  engine::Image* icon = nullptr;
  engine::Image* qualityBg = nullptr;
  engine::GameObject* tutorialHand = nullptr;
  bool isForUpgrades = false;
  std::optional<PlayerEquipmentItem> targetItem;
  bool isDown = false;
  bool lifted = false;  // drawn above everything while dragged
  std::vector<PlayerEquipmentItemType> availableItems;
  // Runs on a tap (the screen decides what a tap means).
  std::function<void(InventoryItemUI&)> onTap;

  // A new cell object named `name` under `parent`, laid out later by its grid or the layout.
  static InventoryItemUI& Create(engine::GameObject& parent, const std::string& name);
  // Finds the widgets below an existing cell object (the slots of the layout) and wires the tap.
  void Bind();

  bool IsFree() const { return !targetItem; }
  void SetContent(const std::optional<PlayerEquipmentItem>& item);
  void AddType(PlayerEquipmentItemType type);
  bool IsAvailableFor(PlayerEquipmentItemType type) const;
  // Lifts the cell above the rest (an overlay canvas of sorting order 100) and back.
  void addCnv();
  void resetContainer();
};

// The grid: cells under `content`, four added whenever the list outgrows them.
class InventoryUI {
 public:
  static constexpr int InitialCells = 20;
  static constexpr int GrowBy = 4;
  static constexpr int Columns = 5;
  static constexpr float CellHeight = 180.0f;  // canvas units, one row

  engine::GameObject* content = nullptr;
  engine::ScrollRect* sr = nullptr;
  std::vector<InventoryItemUI*> items;
  // Every new cell is appended here too (the equipment screen's drop targets).
  std::vector<InventoryItemUI*>* allCells = nullptr;
  std::function<void(InventoryItemUI&)> onTap;

  // `scroll` holds a ScrollRect and the child "content" the cells go under.
  void Init(engine::GameObject& scroll);
  // Empties every cell, then places the inventory's items in list order, skipping the equipped
  // ones, and with `upgradedItem` those of another type and the item itself, and with `forge`
  // the chosen materials. Gives the number of items placed.
  int update(const std::optional<PlayerEquipmentItem>& upgradedItem = std::nullopt, const EquipForge* forge = nullptr);
  void SetScrollLock(bool locked);
  void ShowTutorialForItem();
  void HideTutorialForItems();
  // Places the cells by rows, shifted by the scroll position; rows out of view are switched off.
  void Layout();

 private:
  InventoryItemUI& addCell();
  float lastScroll_ = -1.0f;
};

}  // namespace volley
