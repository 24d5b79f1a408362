// The upgrade by forging: which materials may be chosen, the capped preview, paying and applying.
#include <gtest/gtest.h>

#include <vector>

#include "catalogues/EquipUpgradeData.h"
#include "profile/EquipForge.h"
#include "profile/ProfileTestSupport.h"

namespace volley::testing {
namespace {

using Type = PlayerEquipmentItemType;

// Runs EquipForge against a small inventory: a target is set, materials are added or taken back,
// and the preview of points, price and level is read before Confirm. In the item literals the id
// comes first and the points last; a level takes 12 points and a point costs 75 soft money.
// EquipForge holds its own target and selection, so the tests read the inventory again to see what
// Confirm changed there.
class Forge : public ProfileTest {
 protected:
  // Returns a copy made at the moment of the call, so calling again after Confirm shows the new
  // points. The iid must be in the inventory, because the result of GetItem is dereferenced
  // unchecked.
  PlayerEquipmentItem item(int32_t iid) { return *inventory().GetItem(iid); }
};

TEST_F(Forge, MaterialsAreTheSameTypeNotTheTargetNotEquippedAndNotChosenYet) {
  inventory().itemsData =
      std::vector<PlayerEquipment::ItemData>{{1, 24, 0, 0}, {2, 30, 0, 0}, {3, 1, 2, 0}, {4, 41, 0, 0}, {5, 24, 0, 0}};
  // Item 4 has the target's type, so being equipped is what rules it out.
  inventory().wep = 4;
  EquipForge forge(*player);
  forge.SetTarget(item(1));
  std::vector<int32_t> ids;
  for (const PlayerEquipmentItem& m : forge.EligibleMaterials()) ids.push_back(m.i);
  EXPECT_EQ(ids, (std::vector<int32_t>{2, 5}));

  EXPECT_FALSE(forge.forgeItem(item(3))) << "an armour";
  EXPECT_FALSE(forge.forgeItem(item(4))) << "equipped";
  EXPECT_FALSE(forge.forgeItem(item(1))) << "the target";
  EXPECT_TRUE(forge.forgeItem(item(2)));
  EXPECT_FALSE(forge.forgeItem(item(2))) << "chosen already";
  EXPECT_TRUE(forge.HasItem(item(2)));
  ids.clear();
  for (const PlayerEquipmentItem& m : forge.EligibleMaterials()) ids.push_back(m.i);
  EXPECT_EQ(ids, std::vector<int32_t>{5});
  forge.unforgeItem(item(2));
  EXPECT_FALSE(forge.HasItem(item(2)));
  EXPECT_EQ(forge.upgradePoints(), 0);
}

TEST_F(Forge, TheChosenPointsAreCappedAtTheMaximumLevelAndNineMaterialsCannotBeChosen) {
  catalogue->gameData.Equip.maxEquipLevel = 10;
  std::vector<PlayerEquipment::ItemData> list{{1, 24, 0, 0}};
  for (int32_t k = 2; k <= 11; ++k) list.push_back({k, 24, 0, 48});  // q1 at level 4: 10 × 5 = 50 each
  inventory().itemsData = list;
  EquipForge forge(*player);
  forge.SetTarget(item(1));

  EXPECT_TRUE(forge.forgeItem(item(2)));
  EXPECT_EQ(forge.upgradePoints(), 50);
  EXPECT_EQ(forge.upgradePrice(), 50 * 75);
  // 50 points make 50 / 12 = 4 full levels, with 2 points left over.
  EXPECT_EQ(forge.reachedLevel(), 4);
  EXPECT_TRUE(forge.forgeItem(item(3)));
  // Two materials give 100 of the 120 points, so a third is accepted although 30 of its points are
  // cut; a fourth then meets a full target.
  EXPECT_TRUE(forge.forgeItem(item(4)));
  EXPECT_EQ(forge.upgradePoints(), 120) << "150 chosen, 10 × 12 = 120 missing";
  EXPECT_TRUE(forge.itemHasMaxLevel());
  EXPECT_FALSE(forge.forgeItem(item(5))) << "the target is at its maximum with the chosen points";
  forge.unforgeItem(item(4));
  EXPECT_FALSE(forge.itemHasMaxLevel());

  // Cheap materials: eight fit, the ninth does not.
  inventory().itemsData = std::vector<PlayerEquipment::ItemData>{{1, 24, 0, 0}};
  for (int32_t k = 2; k <= 10; ++k) inventory().itemsData->push_back({k, 24, 0, 0});  // 10 points each
  // Items 2 and 3 are still chosen at this point. Setting the target again drops them, or
  // forgeItem would refuse item 2 below as chosen already.
  forge.SetTarget(item(1));
  for (int32_t k = 2; k <= 9; ++k) EXPECT_TRUE(forge.forgeItem(item(k))) << k;
  // Eight materials bring 80 of 120 points, so this refusal comes from the count and not from the
  // level cap.
  EXPECT_FALSE(forge.forgeItem(item(10)));
  EXPECT_EQ(forge.itemsForUpgrade().size(), 8u);
  EXPECT_EQ(forge.upgradePoints(), 80);
}

TEST_F(Forge, ConfirmPaysAddsThePointsAndRemovesEveryMaterialEvenThoseTheCapCut) {
  catalogue->gameData.Equip.maxEquipLevel = 1;
  inventory().itemsData =
      std::vector<PlayerEquipment::ItemData>{{1, 24, 0, 0}, {2, 24, 0, 0}, {3, 24, 0, 0}, {4, 30, 0, 0}};
  balance().sm = 1000;
  std::vector<std::string> items;
  ProfileOutlets::SoftCurrency = [&](const std::string& source, const std::string& item, int64_t amount) {
    items.push_back(source + " " + item + " " + std::to_string(amount));
  };
  EquipForge forge(*player);
  forge.SetTarget(item(1));
  ASSERT_TRUE(forge.forgeItem(item(2)));
  EXPECT_EQ(forge.upgradePoints(), 10);
  ASSERT_TRUE(forge.forgeItem(item(3))) << "2 points still missing";
  EXPECT_EQ(forge.upgradePoints(), 12);

  EXPECT_EQ(forge.Confirm(), EquipForge::ConfirmResult::Upgraded);
  // The price follows the capped 12 points, not the 20 the two materials bring: 12 × 75 = 900,
  // which leaves 100.
  EXPECT_EQ(balance().SoftMoney(), 1000 - 12 * 75);
  EXPECT_EQ(items, std::vector<std::string>{"upgrade_item item_w_24 -900"});
  EXPECT_EQ(item(1).p, 12);
  EXPECT_FALSE(inventory().GetItem(2).has_value());
  EXPECT_FALSE(inventory().GetItem(3).has_value());
  EXPECT_TRUE(inventory().GetItem(4).has_value());
  EXPECT_TRUE(forge.itemsForUpgrade().empty());
  EXPECT_EQ(forge.targetItem()->p, 12) << "the held target gains the points too";
  EXPECT_EQ(forge.upgradePoints(), 0);
  EXPECT_EQ(forge.Confirm(), EquipForge::ConfirmResult::NothingChosen);
}

TEST_F(Forge, AnUpgradeThatCannotBePaidShowsThePopupAndChangesNothing) {
  inventory().itemsData = std::vector<PlayerEquipment::ItemData>{{1, 24, 0, 0}, {2, 24, 0, 0}};
  balance().sm = 749;  // 10 points cost 750
  int popups = 0;
  ProfileOutlets::ShowNoMoney = [&] { ++popups; };
  EquipForge forge(*player);
  forge.SetTarget(item(1));
  ASSERT_TRUE(forge.forgeItem(item(2)));
  // A copy is needed for the comparison below, as inventory() gives access to the live record.
  const PlayerEquipment before = inventory();

  EXPECT_EQ(forge.Confirm(), EquipForge::ConfirmResult::NotEnoughMoney);
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(inventory(), before);
  EXPECT_EQ(balance().SoftMoney(), 749);
  EXPECT_EQ(forge.itemsForUpgrade().size(), 1u) << "the choice is kept";
}

}  // namespace
}  // namespace volley::testing
