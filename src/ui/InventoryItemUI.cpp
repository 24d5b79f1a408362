// InventoryItemUI: cell content, lifting; InventoryUI: packing the unequipped items into the grid.
#include "ui/InventoryItemUI.h"

#include <algorithm>
#include <cmath>

#include "catalogues/GameSettings.h"
#include "core/Core.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "profile/EquipForge.h"
#include "profile/PlayerData.h"
#include "ui/UIWidgets.h"

namespace volley {

namespace {

using engine::GameObject;

// Builds equipment cells and arranges them in a scrolling grid. Init creates the first cells
// through addCell, which calls Create, and that ends in Bind to look up the widgets. A later
// update empties the cells, packs the eligible items into them through SetContent and calls
// Layout, which moves cells only when the scroll position differs from the last one it handled.
// The tutorial methods raise the first cell and put it back.
GameObject& child(GameObject& parent, const std::string& name) {
  return engine::Engine::current().createObject(name, &parent);
}

// Reuses a rectangle the object already has; zero offsets make it cover exactly the area between
// its anchors.
engine::RectTransform& rectOf(GameObject& obj, glm::vec2 amin, glm::vec2 amax) {
  auto* r = obj.getComponent<engine::RectTransform>();
  if (!r) r = &obj.addComponent<engine::RectTransform>();
  r->anchorMin = amin;
  r->anchorMax = amax;
  r->offsetMin = r->offsetMax = {0.0f, 0.0f};
  return *r;
}

}  // namespace

InventoryItemUI& InventoryItemUI::Create(GameObject& parent, const std::string& name) {
  GameObject& cell = child(parent, name);
  rectOf(cell, {0, 0}, {1, 1});
  auto& bg = cell.addComponent<engine::Image>();
  bg.sprite = "cell";
  cell.addComponent<engine::Button>();
  GameObject& container = child(cell, "container");
  rectOf(container, {0, 0}, {1, 1});
  GameObject& content = child(container, "content");
  rectOf(content, {0, 0}, {1, 1});
  GameObject& icon = child(content, "icon");
  rectOf(icon, {0.15f, 0.25f}, {0.85f, 0.92f});
  // The picture lies over the cell's button, so it must not take the taps meant for it.
  icon.addComponent<engine::Image>().raycastTarget = false;
  GameObject& level = child(content, "level");
  rectOf(level, {0.0f, 0.0f}, {1.0f, 0.25f});
  level.addComponent<engine::Text>().fontSize = 30.0f;
  GameObject& hand = child(cell, "hand");
  // Anchors outside 0 to 1 let the hand stick out of the cell, here by 0.3 of its height below and
  // 0.05 of its width to the right.
  rectOf(hand, {0.55f, -0.3f}, {1.05f, 0.3f});
  auto& handImg = hand.addComponent<engine::Image>();
  handImg.sprite = "hand";
  handImg.raycastTarget = false;
  hand.setActive(false);
  auto& ui = cell.addComponent<InventoryItemUI>();
  // Must come last: Bind finds the button and the children by path, so they have to exist already.
  ui.Bind();
  return ui;
}

void InventoryItemUI::Bind() {
  GameObject& obj = gameObject();
  btn = obj.getComponent<engine::Button>();
  qualityBg = obj.getComponent<engine::Image>();
  container = engine::WidgetTree::Find(obj, "container");
  content = engine::WidgetTree::Find(obj, "container/content");
  icon = WidgetAt<engine::Image>(obj, "container/content/icon");
  level = WidgetAt<engine::Text>(obj, "container/content/level");
  tutorialHand = engine::WidgetTree::Find(obj, "hand");
  if (btn)
    btn->addListener([self = obj.getComponentRef<InventoryItemUI>()] {
      InventoryItemUI* c = self.get();
      // onTap is read at the moment of the tap, so a screen can set or replace it after Bind.
      if (c && c->onTap) c->onTap(*c);
    });
}

void InventoryItemUI::SetContent(const std::optional<PlayerEquipmentItem>& item) {
  // Any change of content also ends the tutorial hint on this cell.
  SetShown(tutorialHand, false);
  targetItem = item;
  SetShown(content, item.has_value());
  const GameSettings* settings = Core::GameSettings;
  if (!item) {
    if (qualityBg) {
      if (settings) qualityBg->sprite = settings->Icons.EmptyInventoryCell;
      qualityBg->color = EmptyCellColor;
    }
    return;
  }
  // The quality shows as the cell's colour, deeper behind a lighter picture of the item.
  const glm::vec4 quality = settings ? settings->GetQualityColor(item->GetQuality()) : glm::vec4{1.0f};
  if (qualityBg) {
    if (settings) qualityBg->sprite = settings->Icons.GetBackgroundByQuality(item->GetQuality());
    // Each channel is darkened to 55 percent, so 0.8 becomes 0.44.
    qualityBg->color = {quality.r * 0.55f, quality.g * 0.55f, quality.b * 0.55f, 1.0f};
  }
  if (icon) {
    icon->sprite = item->GetIcon();
    // Weapons stand out with a full-strength picture (their outline); rings and armour softer.
    const float mix = item->t == PlayerEquipmentItemType::w ? 0.35f : 0.6f;
    // Moves each channel towards white by the mix: 0.2 becomes 0.48 at 0.35 and 0.68 at 0.6.
    icon->color = {quality.r + (1.0f - quality.r) * mix, quality.g + (1.0f - quality.g) * mix,
                   quality.b + (1.0f - quality.b) * mix, 1.0f};
  }
  // Levels are stored from zero and shown from one, so a stored 0 reads "1".
  SetText(level, std::to_string(item->GetLevel() + 1));
}

void InventoryItemUI::AddType(PlayerEquipmentItemType type) {
  if (!IsAvailableFor(type)) availableItems.push_back(type);
}

bool InventoryItemUI::IsAvailableFor(PlayerEquipmentItemType type) const {
  return std::find(availableItems.begin(), availableItems.end(), type) != availableItems.end();
}

void InventoryItemUI::addCnv() {
  if (lifted) return;
  lifted = true;
  if (!gameObject().getComponent<engine::Canvas>()) gameObject().addComponent<engine::Canvas>().sortingOrder = 100;
}

void InventoryItemUI::resetContainer() {
  // The container goes back into place even if the cell was not lifted; only the canvas removal
  // below depends on that flag.
  if (container)
    if (auto* r = container->getComponent<engine::RectTransform>()) r->offsetMin = r->offsetMax = {0.0f, 0.0f};
  if (!lifted) return;
  lifted = false;
  if (auto* c = gameObject().getComponent<engine::Canvas>()) engine::Engine::Destroy(*c);
}

// --- the grid

void InventoryUI::Init(GameObject& scroll) {
  sr = scroll.getComponent<engine::ScrollRect>();
  content = engine::WidgetTree::Find(scroll, "content");
  // A scroll object without a "content" child holds the cells itself.
  if (!content) content = &scroll;
  for (int k = 0; k < InitialCells; ++k) addCell();
  Layout();
}

InventoryItemUI& InventoryUI::addCell() {
  InventoryItemUI& cell = InventoryItemUI::Create(*content, "cell" + std::to_string(items.size()));
  for (auto t : {PlayerEquipmentItemType::a, PlayerEquipmentItemType::r, PlayerEquipmentItemType::w}) cell.AddType(t);
  cell.SetContent(std::nullopt);
  // The lambda keeps the grid's address, so the grid must stay where it is while its cells can be
  // tapped.
  cell.onTap = [this](InventoryItemUI& c) {
    if (onTap) onTap(c);
  };
  items.push_back(&cell);
  // allCells has to be set before Init, or the initial cells are not added to it.
  if (allCells) allCells->push_back(&cell);
  return cell;
}

int InventoryUI::update(const std::optional<PlayerEquipmentItem>& upgradedItem, const EquipForge* forge) {
  // Emptying comes first, so cells past the last placed item stay blank, also when there is no
  // inventory.
  for (InventoryItemUI* cell : items) cell->SetContent(std::nullopt);
  const PlayerEquipment* inventory = Core::Player && Core::Player->Equipment ? &*Core::Player->Equipment : nullptr;
  if (!inventory) return 0;
  int skipped = 0;
  // Taken before the loop adds cells, as the comparison would be false afterwards.
  const bool grew = inventory->ItemsCount() > static_cast<int>(items.size());
  for (int i = 0; i < inventory->ItemsCount(); ++i) {
    // Growth follows the list index, skipped items included: a 21st item takes 20 cells to 24 even
    // if some items are equipped.
    while (static_cast<int>(items.size()) <= i)
      for (int k = 0; k < GrowBy; ++k) addCell();
    PlayerEquipmentItem item;
    inventory->GetItemByIndex(i, item);
    const bool skip = inventory->IsEquipped(item.i) ||
                      (upgradedItem && (item.t != upgradedItem->t || item.i == upgradedItem->i)) ||
                      (forge && forge->HasItem(item));
    if (skip) {
      ++skipped;
      continue;
    }
    // Subtracting the skipped count closes the gaps: with items 0 and 2 skipped, item 1 goes to
    // cell 0 and item 3 to cell 1.
    items[static_cast<size_t>(i - skipped)]->SetContent(item);
  }
  // New cells have no position yet, so the remembered scroll is invalidated to get Layout past its
  // early return.
  if (grew) lastScroll_ = -1.0f;
  Layout();
  return inventory->ItemsCount() - skipped;
}

void InventoryUI::Layout() {
  if (!content) return;
  const float scroll = sr ? sr->verticalNormalizedPosition() : 1.0f;
  // Rounds up to whole rows: 24 cells in 5 columns make 5 rows. With 4 of them visible, the first
  // row is 0 at scroll 1 and 1 at scroll 0.
  const int rows = (static_cast<int>(items.size()) + Columns - 1) / Columns;
  constexpr int VisibleRows = InitialCells / Columns;
  // The first visible row: 0 at the top (position 1), the last rows at the bottom (position 0).
  const int first =
      static_cast<int>(std::lround((1.0f - scroll) * static_cast<float>(std::max(0, rows - VisibleRows))));
  if (scroll == lastScroll_) return;
  lastScroll_ = scroll;
  for (size_t k = 0; k < items.size(); ++k) {
    // Counted from the first visible row, so rows scrolled off the top are negative and get
    // hidden.
    const int row = static_cast<int>(k) / Columns - first;
    const int col = static_cast<int>(k) % Columns;
    GameObject& cell = items[k]->gameObject();
    SetShown(&cell, row >= 0 && row < VisibleRows);
    auto* r = cell.getComponent<engine::RectTransform>();
    const float x0 = static_cast<float>(col) / Columns;
    // Leaves a margin around each cell: column 1 spans 0.21 to 0.39 of the width, and row 1 runs
    // from -188 down to -352.
    r->anchorMin = {x0 + 0.01f, 1.0f};
    r->anchorMax = {x0 + 1.0f / Columns - 0.01f, 1.0f};
    r->offsetMin = {0.0f, -static_cast<float>(row + 1) * CellHeight + 8.0f};
    r->offsetMax = {0.0f, -static_cast<float>(row) * CellHeight - 8.0f};
  }
}

void InventoryUI::SetScrollLock(bool locked) {
  if (!sr) return;
  // The scroll's own flag and the component are switched together, so unlocking restores both.
  sr->vertical = !locked;
  sr->setEnabled(!locked);
}

void InventoryUI::ShowTutorialForItem() {
  if (items.empty()) return;
  items.front()->addCnv();
  SetShown(items.front()->tutorialHand, true);
  // Only the raised cell answers; the others wait under the overlay.
  for (size_t k = 1; k < items.size(); ++k)
    if (items[k]->btn) items[k]->btn->interactable = false;
}

void InventoryUI::HideTutorialForItems() {
  for (InventoryItemUI* cell : items) {
    SetShown(cell->tutorialHand, false);
    cell->resetContainer();
    // Every cell gets its taps back, undoing the block that the tutorial put on all but the first.
    if (cell->btn) cell->btn->interactable = true;
  }
}

}  // namespace volley
