// UIEquip: the equipment screen: the worn skin and its perks, the four slots and the grid of
// unequipped items; equipping by the item card or by dragging onto a slot.
#pragma once

#include <array>
#include <vector>

#include <glm/vec2.hpp>

#include "ui/InventoryItemUI.h"
#include "ui/PerkItemUI.h"
#include "ui/UIBase.h"

namespace volley::engine {
class GameObject;
class Text;
}  // namespace volley::engine

namespace volley {

class UIEquipItem;
class UIEquipUpgrade;

// Shown in UIState::Equip. Children: "hero/name", "hero/quality", "hero/btnChangeHero",
// "hero/perks/perk0…", "hero/noPerks"; the slots "slots/slotArmor", "slots/slotWeapon",
// "slots/slotRing1", "slots/slotRing2" (cells) with "slots/ring1Title", "slots/ring2Title"; the
// grid "inventory" (a scroll view with "content"); "tutorialOverlay".
class UIEquip : public UIBase {
 public:
  static constexpr int HeroPerkButtons = 4;
  // Pointer travel (canvas units) before a press becomes a drag, and only a mostly sideways one.
  static constexpr float DragThreshold = 0.5f;

  std::array<PerkItemUI, HeroPerkButtons> heroPerksUI{};
  engine::GameObject* noPerks = nullptr;
  InventoryUI inventory;
  InventoryItemUI* slotArmor = nullptr;
  InventoryItemUI* slotWeapon = nullptr;
  InventoryItemUI* slotRing1 = nullptr;
  InventoryItemUI* slotRing2 = nullptr;
  engine::Text* heroNameField = nullptr;
  engine::Text* heroQualityField = nullptr;
  engine::GameObject* ring1Title = nullptr;
  engine::GameObject* ring2Title = nullptr;
  engine::GameObject* tutorialOverlay = nullptr;
  // Every cell that can take a drop: the slots armour, weapon, ring 1, ring 2, then the grids'
  // cells in creation order (the upgrade screen's grid adds its own).
  std::vector<InventoryItemUI*> allCells;
  InventoryItemUI* dragItem = nullptr;
  bool isDraging = false;
  glm::vec2 lastPointerPosition{0.0f};

  void Init() override;
  void Show() override;
  void Hide() override;
  // Never consumes the key: the skins screen is a state of its own.
  bool BackAction() override { return false; }

  void Refresh();
  // A tap on any cell of the screen (grid, slot, or the upgrade screen's grid).
  void OnCellTap(InventoryItemUI& cell);
  // A press on a cell with an item, while neither the upgrade screen is open nor the tutorial on.
  void StartDrag(InventoryItemUI& cell);
  // The candidate nearest to the dragged cell's container (see the .cpp for the rule).
  InventoryItemUI* FindDropTarget(const InventoryItemUI& dragged) const;
  // What a drop of `dragged` onto `target` does: a slot takes the item, a grid item swaps places.
  void ResolveDrop(InventoryItemUI& dragged, InventoryItemUI& target);
  // Ends a drag: resolves it, resets the cell and unlocks the grid.
  void StopDrag();

  void lateUpdate() override;

  static bool TutorialActive();
  UIEquipItem* card() const;
  UIEquipUpgrade* upgradeScreen() const;

 private:
  bool wired_ = false;
  void onProfileChanged() { Refresh(); }
  bool isSlot(const InventoryItemUI* cell) const;
  glm::vec2 pointer() const;
  glm::vec2 centreOf(const engine::GameObject& obj) const;

  bool subscribed_ = false;
  bool touchWasDown_ = false;
  glm::vec2 pressedAt_{0.0f};  // the pointer where the press began, canvas units
};

}  // namespace volley
