// UIEquip: refresh, taps, and dragging items onto slots and other items.
#include "ui/UIEquip.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "catalogues/GameData.h"
#include "catalogues/GameSettings.h"
#include "catalogues/SkinData.h"
#include "core/Core.h"
#include "platform/engine/Input.h"
#include "profile/PlayerData.h"
#include "ui/EquipTutorial.h"
#include "ui/UICore.h"
#include "ui/UIEquipItem.h"
#include "ui/UIEquipUpgrade.h"
#include "ui/UIOutlets.h"
#include "ui/UISkins.h"
#include "ui/UIWidgets.h"

namespace volley {

namespace {

using engine::GameObject;
using Type = PlayerEquipmentItemType;

// Runs the equipment screen: shows the worn skin, the four slots and the item grid, and turns
// presses into taps or drags. Init collects the slots in allCells and hands that list to the grid.
// Show fills the screen and subscribes to the profile, so a change to the equipment comes back
// through Refresh. lateUpdate starts a drag, moves the cell's container and, on release, calls
// StopDrag, which picks a target with FindDropTarget and applies it with ResolveDrop. Init must
// run first, and dragItem is non-null just while a press is being followed.
InventoryItemUI* bindSlot(GameObject& from, std::string_view path, Type accepts) {
  GameObject* obj = engine::WidgetTree::Find(from, path);
  InventoryItemUI* cell = obj ? obj->getComponent<InventoryItemUI>() : nullptr;
  if (!cell) {
    engine::Log::warning(from.name() + ": no cell '" + std::string(path) + "'");
    return nullptr;
  }
  cell->Bind();
  cell->AddType(accepts);
  return cell;
}

// Points into the profile, or is null without a player or equipment. It is looked up at each use
// and not stored, since the profile can be reset.
PlayerEquipment* inventoryOfPlayer() {
  return Core::Player && Core::Player->Equipment ? &*Core::Player->Equipment : nullptr;
}

}  // namespace

bool UIEquip::TutorialActive() { return Core::UI && Core::UI->equipTutorial && Core::UI->equipTutorial->IsActive; }

// UICore keeps this screen as a plain UIBase, so the cast gives null when the screen is missing or
// is not of this type. Callers must test the result.
UIEquipItem* UIEquip::card() const { return Core::UI ? dynamic_cast<UIEquipItem*>(Core::UI->equipItem) : nullptr; }

UIEquipUpgrade* UIEquip::upgradeScreen() const {
  return Core::UI ? dynamic_cast<UIEquipUpgrade*>(Core::UI->equipUpgrade) : nullptr;
}

void UIEquip::Init() {
  // A restart (the profile reset) runs the root's Init again on the same screens: wired once.
  if (wired_) return;
  wired_ = true;
  GameObject& obj = gameObject();
  slotArmor = bindSlot(obj, "slots/slotArmor", Type::a);
  slotWeapon = bindSlot(obj, "slots/slotWeapon", Type::w);
  slotRing1 = bindSlot(obj, "slots/slotRing1", Type::r);
  slotRing2 = bindSlot(obj, "slots/slotRing2", Type::r);
  // The slots go in before the grid is set up, so they come first in the list. FindDropTarget
  // keeps the earlier cell when distances are equal, which lets a slot win over a grid cell.
  allCells.clear();
  for (InventoryItemUI* slot : {slotArmor, slotWeapon, slotRing1, slotRing2})
    if (slot) {
      allCells.push_back(slot);
      slot->onTap = [this](InventoryItemUI& c) { OnCellTap(c); };
      slot->SetContent(std::nullopt);
    }
  ring1Title = engine::WidgetTree::Find(obj, "slots/ring1Title");
  ring2Title = engine::WidgetTree::Find(obj, "slots/ring2Title");
  heroNameField = WidgetAt<engine::Text>(obj, "hero/name");
  heroQualityField = WidgetAt<engine::Text>(obj, "hero/quality");
  noPerks = engine::WidgetTree::Find(obj, "hero/noPerks");
  tutorialOverlay = engine::WidgetTree::Find(obj, "tutorialOverlay");
  for (const char* path : {"hero/btnChangeHero", "hero/btnChangeHero2"})
    if (WidgetAt<engine::Button>(obj, path))
      WireButton(obj, path, [] {
        if (!Core::UI) return;
        // Set before the state changes, so the flag is already in place when the skins screen is
        // shown.
        if (auto* skins = dynamic_cast<UISkins*>(Core::UI->skins)) skins->returnToEquip = true;
        Core::UI->SetState(UIState::Skins);
      });
  for (int k = 0; k < HeroPerkButtons; ++k) {
    heroPerksUI[static_cast<size_t>(k)].Bind(obj, "hero/perks/perk" + std::to_string(k));
    heroPerksUI[static_cast<size_t>(k)].Clear();
  }
  // The grid gets the shared list and the tap handler before its Init, so they are in place when
  // it sets itself up.
  inventory.allCells = &allCells;
  inventory.onTap = [this](InventoryItemUI& c) { OnCellTap(c); };
  if (GameObject* grid = engine::WidgetTree::Find(obj, "inventory"))
    inventory.Init(*grid);
  else
    engine::Log::warning(obj.name() + ": no grid 'inventory'");
}

void UIEquip::Show() {
  // Read before the base call, which marks the screen as active. Showing an open screen again then
  // skips the refill and the second subscription.
  const bool wasActive = Active;
  UIBase::Show();
  if (wasActive) return;
  // Comes before Refresh, so the cells are filled with the ids as this call leaves them.
  if (PlayerEquipment* inv = inventoryOfPlayer()) inv->OptimizeIds();
  SetShown(tutorialOverlay, false);
  if (UIOutlets::SetActiveSkinsCamera) UIOutlets::SetActiveSkinsCamera(true);
  Refresh();
  // subscribed_ pairs each add with one remove in Hide; without it a repeated add could run
  // Refresh more than once per change.
  if (Core::Player && !subscribed_) {
    Core::Player->OnChanged.add(this, &UIEquip::onProfileChanged);
    subscribed_ = true;
  }
  // Placed after Refresh because the hint needs the grid cells to be filled already.
  if (TutorialActive()) {
    SetShown(tutorialOverlay, true);
    inventory.ShowTutorialForItem();
  }
}

void UIEquip::Hide() {
  if (!Active) return;
  // The drag ends before the base call hides the screen, because FindDropTarget skips inactive
  // cells and would no longer see the other targets.
  if (dragItem) StopDrag();
  UIBase::Hide();
  if (UIOutlets::SetActiveSkinsCamera) UIOutlets::SetActiveSkinsCamera(false);
  // Skin and weapon may both have changed here, so the lobby fighter is spawned again from the
  // current profile.
  if (UIOutlets::SpawnLobbyCharacter && Core::Player)
    UIOutlets::SpawnLobbyCharacter(Core::Player->NewBalance().CurrentSkin(), Core::Player->CurrentWeapon());
  if (subscribed_ && Core::Player) Core::Player->OnChanged.remove(this, &UIEquip::onProfileChanged);
  subscribed_ = false;
}

// Rebuilds what is shown from the profile and keeps no earlier values, so it can be run at any
// time, also from the profile's change event.
void UIEquip::Refresh() {
  if (!Core::Player) return;
  PlayerData& player = *Core::Player;
  // The worn skin and its perks.
  if (Core::GameData) {
    const SkinData& skin = Core::GameData->GetSkin(player.NewBalance().CurrentSkin());
    SetText(heroNameField, Tr(skin.skinNameKey()));
    SetText(heroQualityField, Tr(GameSettings::GetQualityLocalization(skin.quality)));
    if (heroQualityField && Core::GameSettings)
      heroQualityField->color = Core::GameSettings->GetQualityColor(skin.quality);
    for (PerkItemUI& b : heroPerksUI) b.Clear();
    size_t k = 0;
    for (const SkinPerk& perk : skin.perks) {
      // Perks beyond the HeroPerkButtons cells are not shown; the rest of the cells stay cleared.
      if (k >= heroPerksUI.size()) break;
      heroPerksUI[k++].Set(perk.perk, perk.level);
    }
    SetShown(noPerks, skin.perks.empty());
  }
  inventory.update();
  const PlayerEquipment* inv = inventoryOfPlayer();
  auto fill = [inv](InventoryItemUI* slot, int32_t id) {
    // Id 0 means an empty slot. A null inventory is treated the same way, and the cell is then
    // cleared.
    if (slot) slot->SetContent(inv && id != 0 ? inv->GetItem(id) : std::nullopt);
  };
  fill(slotArmor, inv ? inv->arm : 0);
  fill(slotWeapon, inv ? inv->wep : 0);
  fill(slotRing1, inv ? inv->r1 : 0);
  fill(slotRing2, inv ? inv->r2 : 0);
  SetShown(ring1Title, !slotRing1 || slotRing1->IsFree());
  SetShown(ring2Title, !slotRing2 || slotRing2->IsFree());
}

void UIEquip::OnCellTap(InventoryItemUI& cell) {
  if (!cell.targetItem) return;
  // While the upgrade screen is open, a tap moves the item in or out of the forge and the card
  // stays closed. The card opens otherwise, without its upgrade button during the tutorial.
  if (UIEquipUpgrade* upgrade = upgradeScreen(); upgrade && upgrade->Active) {
    if (upgrade->HasItem(*cell.targetItem))
      upgrade->unforgeItem(cell);
    else
      upgrade->forgeItem(cell);
    return;
  }
  const bool tutorial = TutorialActive();
  if (tutorial) {
    SetShown(tutorialOverlay, false);
    inventory.HideTutorialForItems();
  }
  if (UIEquipItem* c = card()) c->Show(*cell.targetItem, !tutorial);
}

// --- dragging

bool UIEquip::isSlot(const InventoryItemUI* cell) const {
  return cell && (cell == slotArmor || cell == slotWeapon || cell == slotRing1 || cell == slotRing2);
}

// Converts pixels to canvas units by height alone: on a screen half of ReferenceHeight tall the
// factor is 2, so pixel 100 becomes 200. Presses, hit tests and drag offsets all use this unit.
glm::vec2 UIEquip::pointer() const {
  const engine::Touch t = engine::Input::GetTouch(0);
  return t.position * (engine::Canvas::ReferenceHeight / static_cast<float>(engine::Input::screenHeight()));
}

glm::vec2 UIEquip::centreOf(const GameObject& obj) const {
  const glm::vec2 canvas = engine::WidgetTree::CanvasSize(engine::Input::screenWidth(), engine::Input::screenHeight());
  return engine::WidgetTree::RectOf(obj, canvas).center();
}

void UIEquip::StartDrag(InventoryItemUI& cell) {
  // One drag at a time. The press is just recorded here; isDraging stays false until lateUpdate
  // sees enough sideways travel.
  if (dragItem) return;
  dragItem = &cell;
  isDraging = false;
  pressedAt_ = pointer();
  lastPointerPosition = pressedAt_;
}

// Takes the nearest cell that accepts the item's type. The dragged cell can win too, which means
// the item goes back: 30 units from home and 50 from a slot it stays, while at 20 from the slot
// the slot wins.
InventoryItemUI* UIEquip::FindDropTarget(const InventoryItemUI& dragged) const {
  if (!dragged.targetItem || !dragged.container) return nullptr;
  const glm::vec2 at = centreOf(*dragged.container);
  InventoryItemUI* best = nullptr;
  float bestDistance = 0.0f;
  for (InventoryItemUI* cell : allCells) {
    if (!cell->IsAvailableFor(dragged.targetItem->t)) continue;
    // An empty slot can receive an item, but an empty grid cell holds nothing to swap with.
    if (!isSlot(cell) && cell->IsFree()) continue;
    if (cell != &dragged && !cell->gameObject().activeInHierarchy()) continue;  // out of view or closed
    // The dragged cell is measured from its own origin to where its container is now.
    const float d = glm::distance(centreOf(cell->gameObject()), at);
    if (!best || d < bestDistance) {
      best = cell;
      bestDistance = d;
    }
  }
  return best;
}

void UIEquip::ResolveDrop(InventoryItemUI& dragged, InventoryItemUI& target) {
  if (&target == &dragged || !dragged.targetItem) return;
  PlayerEquipment* inv = inventoryOfPlayer();
  if (!inv || !Core::Player) return;
  if (isSlot(&target)) {
    const int32_t id = dragged.targetItem->i;
    // A slot takes the item as it is: no ring rule, so one ring may sit in both ring slots.
    if (&target == slotArmor) inv->arm = id;
    if (&target == slotWeapon) inv->wep = id;
    if (&target == slotRing1) inv->r1 = id;
    if (&target == slotRing2) inv->r2 = id;
    // Raises the profile's change event, through which the subscribed Refresh redraws the slots
    // and the grid.
    Core::Player->CallOnChanged(PlayerDataField::Equip);
    return;
  }
  if (!target.targetItem) return;
  if (!inv->SwapItems(*dragged.targetItem, *target.targetItem)) {
    // The screen no longer matches the inventory: leave it rather than act on stale cells.
    Hide();
    if (Core::UI) Core::UI->SetState(UIState::Lobby);
  }
}

void UIEquip::StopDrag() {
  InventoryItemUI* cell = dragItem;
  if (!cell) return;
  // Cleared first because ResolveDrop may call Hide, and Hide would enter StopDrag again while
  // dragItem is set.
  dragItem = nullptr;
  // The target must be found before resetContainer, since the distance is measured from where the
  // container was dragged to.
  if (InventoryItemUI* target = FindDropTarget(*cell)) ResolveDrop(*cell, *target);
  cell->isDown = false;
  cell->resetContainer();
  isDraging = false;
  inventory.SetScrollLock(false);
}

void UIEquip::lateUpdate() {
  inventory.Layout();
  const bool down = engine::Input::touchCount() > 0;
  const bool pressed = down && !touchWasDown_;
  // Updated in every frame before any return. A finger already down when the card or the tutorial
  // closes therefore does not count as a new press.
  touchWasDown_ = down;
  if (pressed && !dragItem && !TutorialActive()) {
    const UIEquipUpgrade* upgrade = upgradeScreen();
    const UIEquipItem* c = card();
    if (!(upgrade && upgrade->Active) && !(c && c->Active)) {
      const glm::vec2 canvas =
          engine::WidgetTree::CanvasSize(engine::Input::screenWidth(), engine::Input::screenHeight());
      // Walks up from the touched child, such as an icon, to the nearest cell and stops there,
      // even if that cell is empty.
      for (GameObject* hit = engine::WidgetTree::HitTest(gameObject(), pointer(), canvas); hit; hit = hit->parent()) {
        if (auto* cell = hit->getComponent<InventoryItemUI>()) {
          if (cell->targetItem) {
            cell->isDown = true;
            StartDrag(*cell);
          }
          break;
        }
      }
    }
  }
  if (!dragItem) return;
  if (!down) {
    StopDrag();
    return;
  }
  const glm::vec2 p = pointer();
  const glm::vec2 moved = p - pressedAt_;
  lastPointerPosition = p;
  // Travel is measured from the press. A move of (0.6, 0.3) has length 0.67 and starts a drag;
  // (0.3, 0.6) is mostly vertical and leaves the grid free to scroll. Once started, the drag
  // continues in any direction.
  if (!isDraging && glm::length(moved) > DragThreshold && std::fabs(moved.x) > std::fabs(moved.y)) {
    dragItem->addCnv();
    inventory.SetScrollLock(true);
    isDraging = true;
  }
  // Both corners get the same offset, so the container shifts without changing size. The value is
  // the whole travel since the press and is not added up per frame.
  if (isDraging && dragItem->isDown && dragItem->container)
    if (auto* r = dragItem->container->getComponent<engine::RectTransform>()) r->offsetMin = r->offsetMax = moved;
}

}  // namespace volley
