// The equipment screen, the item card and the forge on the shipped layout: the grid's packing,
// taps, drags onto slots and items, the tutorial's path, and the forge's preview and payment.
#include <cmath>
#include <string>

#include "EquipScreensTestSupport.h"
#include "catalogues/EquipUpgradeData.h"
#include "platform/engine/Input.h"
#include "profile/EquipForge.h"
#include "ui/EquipTutorial.h"
#include "ui/UIEquip.h"
#include "ui/UIEquipItem.h"
#include "ui/UIEquipUpgrade.h"
#include "ui/UIWidgets.h"

namespace volley::testing {
namespace {

using Type = PlayerEquipmentItemType;

class UIEquipScreens : public EquipUITest {
 protected:
  UIEquip& equip() { return *dynamic_cast<UIEquip*>(ui->equip); }
  UIEquipItem& card() { return *dynamic_cast<UIEquipItem*>(ui->equipItem); }
  UIEquipUpgrade& forge() { return *dynamic_cast<UIEquipUpgrade*>(ui->equipUpgrade); }
  void openEquip() {
    ui->SetState(UIState::Equip);
    frames(0.3f);
  }
  std::string text(const std::string& path) {
    engine::Text* t = WidgetAt<engine::Text>(root(), path);
    return t ? t->text : "<no text at " + path + ">";
  }
  bool shown(const std::string& path) {
    engine::GameObject* o = engine::WidgetTree::Find(root(), path);
    return o && engine::WidgetTree::IsShown(*o);
  }
  // A finger pressed on `from`'s centre, moved by `by` over a few frames, then lifted.
  void drag(const engine::GameObject& from, glm::vec2 by) {
    const glm::vec2 at = engine::WidgetTree::RectOf(from, canvas()).center();
    engine::Input::BeginTouch(0, at);
    frames(0.04f);
    for (int k = 1; k <= 4; ++k) {
      engine::Input::MoveTouch(0, at + by * (static_cast<float>(k) / 4.0f));
      frames(0.02f);
    }
    engine::Input::EndTouch(0);
    frames(0.04f);
  }
};

TEST_F(UIEquipScreens, TheGridPacksTheUnequippedItemsInListOrderAndGrowsFourCellsAtATime) {
  // 23 entries, two of them in the slots: 21 for the grid, one more than its first 20 cells.
  for (int k = 0; k < 23; ++k) give(k % 2 ? Type::w : Type::r, k % 2 ? 24 : 1);
  PlayerEquipment& inv = *player.Equipment;
  inv.wep = 2;
  inv.r1 = 5;
  openEquip();
  const auto& cells = equip().inventory.items;
  ASSERT_EQ(cells.size(), 24u);
  std::vector<int32_t> ids;
  for (const InventoryItemUI* c : cells) ids.push_back(c->targetItem ? c->targetItem->i : 0);
  std::vector<int32_t> expected;
  for (int32_t id = 1; id <= 23; ++id)
    if (id != 2 && id != 5) expected.push_back(id);
  expected.resize(24, 0);
  EXPECT_EQ(ids, expected);
  EXPECT_EQ(equip().slotWeapon->targetItem->i, 2);
  EXPECT_EQ(equip().slotRing1->targetItem->i, 5);
  EXPECT_FALSE(shown("equip/slots/ring1Title"));
  EXPECT_TRUE(shown("equip/slots/ring2Title"));
}

TEST_F(UIEquipScreens, TheCardShowsTheWornStatsAndEquipsWithTheRingRule) {
  give(Type::w, 24, 48);  // level 4 of a q1 weapon: damage 100 × 1.025^8
  const int32_t r1 = give(Type::r, 3);
  const int32_t r2 = give(Type::r, 2);
  const int32_t r3 = give(Type::r, 1);
  player.Equipment->wep = 1;
  player.Equipment->r1 = r1;  // q3
  player.Equipment->r2 = r2;  // q2
  openEquip();
  ASSERT_TRUE(tap("equip/slots/slotWeapon").ok);
  frames(0.3f);
  EXPECT_TRUE(card().Active);
  EXPECT_EQ(text("equipItem/panel/level"), "Lv. 5");
  EXPECT_EQ(text("equipItem/panel/stats/row0"), "Damage 121");
  EXPECT_FALSE(shown("equipItem/panel/btnEquip")) << "a worn item offers no equip";
  EXPECT_TRUE(shown("equipItem/panel/btnUpgrade"));
  ASSERT_TRUE(tap("equipItem/panel/btnClose").ok);
  frames(0.3f);
  ASSERT_TRUE(tap("equip/inventory/content/cell0").ok);
  frames(0.3f);
  ASSERT_EQ(card().targetItem->i, r3);
  ASSERT_TRUE(tap("equipItem/panel/btnEquip").ok);
  EXPECT_FALSE(card().Active);
  EXPECT_EQ(player.Equipment->r1, r1);
  EXPECT_EQ(player.Equipment->r2, r3) << "the lower-quality second ring goes";
  EXPECT_EQ(equip().slotRing2->targetItem->i, r3) << "the screen follows the profile";
}

TEST_F(UIEquipScreens, DraggingSidewaysDropsOnASlotAndMostlyUpwardsOnlyScrolls) {
  const int32_t ring = give(Type::r, 1);
  give(Type::r, 2);
  player.Equipment->r1 = ring;
  openEquip();
  // The grid holds the second ring only (the first is worn): drag it a little upwards.
  engine::GameObject& spare = equip().inventory.items[0]->gameObject();
  drag(spare, {0.3f, 40.0f});
  EXPECT_FALSE(equip().isDraging);
  EXPECT_EQ(player.Equipment->r2, 0) << "an upward move scrolls the grid and drops nothing";
  // The worn ring from its slot onto the second ring slot: one ring may sit in both.
  engine::GameObject& from = equip().slotRing1->gameObject();
  const glm::vec2 to = engine::WidgetTree::RectOf(equip().slotRing2->gameObject(), canvas()).center() -
                       engine::WidgetTree::RectOf(from, canvas()).center();
  ASSERT_GT(std::abs(to.y), 0.0f);
  // Sideways first, so the press becomes a drag, then down onto the slot.
  const glm::vec2 at = engine::WidgetTree::RectOf(from, canvas()).center();
  engine::Input::BeginTouch(0, at);
  frames(0.04f);
  engine::Input::MoveTouch(0, at + glm::vec2{20.0f, 0.0f});
  frames(0.04f);
  EXPECT_TRUE(equip().isDraging);
  engine::Input::MoveTouch(0, at + to);
  frames(0.04f);
  engine::Input::EndTouch(0);
  frames(0.04f);
  EXPECT_EQ(player.Equipment->r1, ring);
  EXPECT_EQ(player.Equipment->r2, ring);
  EXPECT_EQ(equip().dragItem, nullptr);
  EXPECT_FALSE(equip().slotRing1->lifted);
}

TEST_F(UIEquipScreens, ADropHalfwayToAnotherItemStaysWithItsOwnCellAndPastItSwapsThem) {
  const int32_t a = give(Type::w, 24);
  const int32_t b = give(Type::w, 30);
  openEquip();
  InventoryItemUI& first = *equip().inventory.items[0];
  InventoryItemUI& second = *equip().inventory.items[1];
  const glm::vec2 gap = engine::WidgetTree::RectOf(second.gameObject(), canvas()).center() -
                        engine::WidgetTree::RectOf(first.gameObject(), canvas()).center();
  auto* r = first.container->getComponent<engine::RectTransform>();
  r->offsetMin = r->offsetMax = gap * 0.5f;
  EXPECT_EQ(equip().FindDropTarget(first), &first) << "a tie goes to the cell met first";
  r->offsetMin = r->offsetMax = gap * 0.75f;
  ASSERT_EQ(equip().FindDropTarget(first), &second);
  equip().ResolveDrop(first, second);
  EXPECT_EQ(player.Equipment->GetItemIndex(b), 0);
  EXPECT_EQ(player.Equipment->GetItemIndex(a), 1);
  // An exchange with an item that is gone leaves the screen for the lobby.
  player.Equipment->itemsData->erase(player.Equipment->itemsData->begin());  // behind the screen's back
  equip().ResolveDrop(*equip().inventory.items[0], *equip().inventory.items[1]);
  EXPECT_EQ(ui->state, UIState::Lobby);
}

TEST_F(UIEquipScreens, TheTutorialRaisesTheFirstCellAndEquippingFromItsCardEndsIt) {
  give(Type::w, 24);
  give(Type::a, 1);
  const int32_t spare = give(Type::w, 30);
  player.Equipment->wep = 1;
  player.Equipment->arm = 2;
  ui->equipTutorial->IsActive = true;
  openEquip();
  EXPECT_TRUE(shown("equip/tutorialOverlay"));
  EXPECT_TRUE(shown("equip/inventory/content/cell0/hand"));
  EXPECT_FALSE(tap("equip/inventory/content/cell1").ok) << "only the raised cell answers";
  // A press starts no drag while the tutorial runs.
  drag(equip().inventory.items[0]->gameObject(), {30.0f, 0.0f});
  EXPECT_EQ(equip().dragItem, nullptr);
  EXPECT_FALSE(equip().isDraging);
  ASSERT_TRUE(tap("equip/inventory/content/cell0").ok);
  frames(0.3f);
  EXPECT_FALSE(shown("equip/tutorialOverlay"));
  EXPECT_FALSE(shown("equip/inventory/content/cell0/hand"));
  EXPECT_TRUE(equip().inventory.items[1]->btn->interactable);
  EXPECT_TRUE(shown("equipItem/panel/btnEquip/hand"));
  EXPECT_FALSE(shown("equipItem/panel/btnUpgrade"));
  EXPECT_FALSE(shown("equipItem/panel/btnClose"));
  ASSERT_TRUE(tap("equipItem/panel/btnEquip").ok);
  EXPECT_FALSE(ui->equipTutorial->IsActive);
  EXPECT_EQ(player.Equipment->wep, spare);
}

TEST_F(UIEquipScreens, ACatalogueWeaponsCardIsReadOnlyAtLevelOneWithItsBaseStats) {
  give(Type::w, 41, 100);  // an owned copy with points must not lend its level
  card().ShowWeaponInfo(41);
  frames(0.3f);
  EXPECT_EQ(text("equipItem/panel/title"), Tr("equip_weapon_name_41"));
  EXPECT_EQ(text("equipItem/panel/level"), "Lv. 1");
  EXPECT_EQ(text("equipItem/panel/stats/row0"), "Damage 200");
  EXPECT_FALSE(shown("equipItem/panel/btnEquip"));
  EXPECT_FALSE(shown("equipItem/panel/btnUpgrade"));
  EXPECT_TRUE(shown("equipItem/panel/btnClose"));
}

class UIForge : public UIEquipScreens {
 protected:
  void openForge(int32_t target) {
    openEquip();
    forge().Show(*player.Equipment->GetItem(target));
    frames(0.3f);
  }
  void choose(int k) { ASSERT_TRUE(tap("equipUpgrade/panel/inventory/content/cell" + std::to_string(k)).ok); }
};

TEST_F(UIForge, TheLevelTextsAndTheComparedLevelsFollowTheChosenPoints) {
  catalogue->gameData.Equip.maxEquipLevel = 10;
  const int32_t target = give(Type::w, 24, 36);  // q1, level 3 exactly
  give(Type::w, 24, 0);                          // worth 10
  give(Type::w, 24, 12);                         // level 1: worth 20
  give(Type::w, 41, 0);                          // q3: worth 40
  give(Type::w, 41, 0);
  openForge(target);
  EXPECT_EQ(text("equipUpgrade/panel/level"), "Lv. 4");
  EXPECT_FALSE(forge().upgradeBtn->interactable);
  choose(0);  // the grid keeps the unchosen ones packed: the next is cell 0 again
  choose(0);
  // 36 + 30 = 66 points: level 5, so the texts read 6 and 7 and the stats compare 3 with 5.
  EXPECT_EQ(text("equipUpgrade/panel/progress/current"), "6");
  EXPECT_EQ(text("equipUpgrade/panel/progress/next"), "7");
  EXPECT_EQ(text("equipUpgrade/panel/btnUpgrade/price"), "2 250");
  EXPECT_FALSE(shown("equipUpgrade/panel/maxLevel"));
  StatsContainer at3 = player.Equipment->GetItem(target)->GetStats();
  StatsContainer at5 = at3;
  at3.ApplyLevel(3, Type::w);
  at5.ApplyLevel(5, Type::w);
  EXPECT_EQ(text("equipUpgrade/panel/stats/row0"), "Damage " + std::to_string(at3.damage) + " <color=#1A8C04>+" +
                                                       std::to_string(at5.damage - at3.damage) + "</color>");
  EXPECT_EQ(text("equipUpgrade/panel/stats/row1"), "Throw rate 100") << "the reload line does not grow";
  EXPECT_TRUE(forge().upgradeBtn->interactable);
  // Two q3 weapons bring the target to the top: 10 and 11, the marker, and 3 against 9.
  choose(0);
  choose(0);
  EXPECT_EQ(text("equipUpgrade/panel/progress/current"), "10");
  EXPECT_EQ(text("equipUpgrade/panel/progress/next"), "11");
  EXPECT_TRUE(shown("equipUpgrade/panel/maxLevel"));
  EXPECT_EQ(forge().forge()->upgradePoints(), 84) << "capped at what the target misses";
  // At the top nothing more is taken, but a chosen material still comes off.
  give(Type::w, 24, 0);
  forge().Hide();
  openForge(target);
  for (int k = 0; k < 5; ++k) choose(0);
  EXPECT_EQ(forge().forge()->itemsForUpgrade().size(), 4u);
  ASSERT_TRUE(tap("equipUpgrade/panel/materials/cell0").ok);
  EXPECT_EQ(forge().forge()->itemsForUpgrade().size(), 3u);
}

TEST_F(UIForge, TheNinthMaterialIsRefusedAndAnUpgradeIsPaidOnceOrKeptWhenShort) {
  const int32_t target = give(Type::w, 41, 0);  // q3 misses 450 points: room for nine q1 weapons
  for (int k = 0; k < 9; ++k) give(Type::w, 24, 0);
  openForge(target);
  for (int k = 0; k < 9; ++k) choose(0);
  ASSERT_EQ(forge().forge()->itemsForUpgrade().size(), 8u);
  EXPECT_EQ(forge().inventory.items[0]->targetItem.has_value(), true) << "the ninth stays in the grid";
  // 80 points cost 6 000; with 5 999 the popup shows and nothing moves.
  int noMoney = 0;
  ProfileOutlets::ShowNoMoney = [&noMoney] { ++noMoney; };
  player.NewBalance().sm = 5999;
  ASSERT_TRUE(tap("equipUpgrade/panel/btnUpgrade").ok);
  EXPECT_EQ(noMoney, 1);
  EXPECT_EQ(player.Equipment->ItemsCount(), 10);
  EXPECT_EQ(forge().forge()->itemsForUpgrade().size(), 8u);
  player.NewBalance().sm = 6000;
  ASSERT_TRUE(tap("equipUpgrade/panel/btnUpgrade").ok);
  forge().upgradeBtn->click();  // a second tap finds nothing chosen
  EXPECT_EQ(player.NewBalance().sm, 0);
  EXPECT_EQ(player.Equipment->ItemsCount(), 2);
  EXPECT_EQ(player.Equipment->GetItem(target)->p, 80);
  EXPECT_EQ(text("equipUpgrade/panel/level"), "Lv. 2");
  EXPECT_TRUE(forge().Active) << "the player may go on forging into the same item";
  EXPECT_TRUE(forge().forge()->itemsForUpgrade().empty());
}

}  // namespace
}  // namespace volley::testing
