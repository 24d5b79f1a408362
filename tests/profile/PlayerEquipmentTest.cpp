// The inventory: look-ups, changes, the ring rule, the loadout's stats and the start-up upkeep.
#include <gtest/gtest.h>

#include <vector>

#include "profile/PlayerData.h"
#include "profile/PlayerEquipment.h"
#include "profile/ProfileStartUp.h"
#include "profile/ProfileTestSupport.h"

namespace volley::testing {
namespace {

using Type = PlayerEquipmentItemType;
using ItemData = PlayerEquipment::ItemData;

// Drives the inventory of a test profile: a test writes raw entries and slot values, calls an
// operation and reads the list, the slots and the counter back. Slots hold instance ids, not list
// positions, so a renumbering has to move both together. A raw entry is ordered i, c, t, p, with t
// 0 for a weapon, 1 for a ring and 2 for an armour, while PlayerEquipmentItem is ordered t, c, i,
// p: {5, 2, 1, 0} and {Type::r, 2, 5, 0} are the same ring.
class Inventory : public ProfileTest {
 protected:
  // [i, c, t, p] per entry.
  void setItems(std::vector<ItemData> list) { inventory().itemsData = std::move(list); }
  // Ids come back in list order, so a comparison checks the order as well as the ids. The list
  // must exist: itemsData is dereferenced unchecked.
  std::vector<int32_t> ids() {
    std::vector<int32_t> out;
    for (const ItemData& d : *inventory().itemsData) out.push_back(d[0]);
    return out;
  }
  // Dereferences the look-up unchecked, so the id must be in the list; tests of absent ids call
  // GetItem themselves.
  PlayerEquipmentItem item(int32_t iid) { return *inventory().GetItem(iid); }
};

TEST_F(Inventory, ANewProfileGetsTheDefaultWeaponAndArmourAtItsFirstStart) {
  const int64_t version = player->VersionNew();
  RunProfileCleanUp(*player);
  // Start-up takes a counter above 5 for a returning player's profile; a new one stays clear.
  EXPECT_EQ(player->VersionNew(), version + 2) << "one change per repaired slot";
  // Stops the test if the two items are not there, since item(1) and item(2) below dereference
  // what they find.
  ASSERT_EQ(inventory().ItemsCount(), 2);
  EXPECT_EQ(inventory().wep, 1);
  EXPECT_EQ(item(1), (PlayerEquipmentItem{Type::w, 24, 1, 0}));
  EXPECT_EQ(inventory().arm, 2);
  EXPECT_EQ(item(2), (PlayerEquipmentItem{Type::a, 1, 2, 0}));
  EXPECT_EQ(player->CurrentWeapon(), 24);
}

TEST_F(Inventory, MissingWeaponAndArmourSlotsTakeTheFirstItemOfTheirTypeInListOrder) {
  // The armour stands first, so taking the first entry whatever its type would put 5 in the weapon
  // slot. Weapon 6 wins over 7 by position, although 7 holds the default content id 24.
  setItems({{5, 2, 2, 0}, {6, 30, 0, 0}, {7, 24, 0, 0}});
  inventory().wep = 99;
  inventory().arm = 0;
  inventory().CheckCurrentEquip();
  EXPECT_EQ(inventory().wep, 6);
  EXPECT_EQ(inventory().arm, 5);
  EXPECT_EQ(inventory().ItemsCount(), 3) << "nothing added while items of the type exist";
}

TEST_F(Inventory, IdsOutOfOrderAreRenumberedAndTheSlotsFollowTheirItems) {
  // Ids become list positions counted from 1: 4 becomes 1, 9 becomes 2 and 2 becomes 3, and the
  // slots are translated the same way.
  setItems({{4, 24, 0, 0}, {9, 1, 2, 0}, {2, 2, 1, 0}});
  inventory().wep = 4;
  inventory().arm = 9;
  inventory().r1 = 2;
  inventory().r2 = 0;
  inventory().OptimizeIds();
  EXPECT_EQ(ids(), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(inventory().wep, 1);
  EXPECT_EQ(inventory().arm, 2);
  EXPECT_EQ(inventory().r1, 3);
  EXPECT_EQ(inventory().r2, 0);
  // The renumbering leaves nextiid at n + 2: the next added item gets n + 3 = 6.
  EXPECT_EQ(inventory().nextiid, 5);
  EXPECT_EQ(inventory().AddWeapon(30).i, 6);
}

TEST_F(Inventory, IdsAlreadyInOrderAreLeftAsTheyAre) {
  setItems({{1, 24, 0, 0}, {2, 1, 2, 0}});
  inventory().nextiid = 9;
  const int64_t version = player->VersionNew();
  inventory().OptimizeIds();
  // A rewrite would have set the counter to n + 2 = 4, so 9 shows that the list was not
  // renumbered.
  EXPECT_EQ(inventory().nextiid, 9);
  EXPECT_EQ(player->VersionNew(), version);
}

// A slot that named no entry used to keep its value; after renumbering it could name another
// item (here the armour), and the repair would not see it.
TEST_F(Inventory, ASlotNamingNoItemIsEmptiedByTheRenumberingSoTheRepairRuns) {
  setItems({{7, 1, 2, 0}, {8, 30, 0, 0}});  // armour 7, weapon 8
  inventory().wep = 1;                      // stale: no item 1
  inventory().arm = 7;
  inventory().r2 = 3;  // stale ring
  // Slots have to be matched against the old ids. Here 7 becomes 1 and 8 becomes 2, so the stale 1
  // in the weapon slot matches no old id although it is a valid new one.
  inventory().OptimizeIds();
  EXPECT_EQ(inventory().wep, 0) << "1 would now be the armour";
  EXPECT_EQ(inventory().arm, 1);
  EXPECT_EQ(inventory().r2, 0);
  inventory().CheckCurrentEquip();
  EXPECT_EQ(inventory().wep, 2) << "the weapon, repaired";
  EXPECT_EQ(item(inventory().wep).t, Type::w);
}

TEST_F(Inventory, AWeaponSlotHoldingAnArmourIsRepairedLikeAMissingOne) {
  // Item 1 exists but has type 2, so looking up the id is not enough to accept it as a weapon; the
  // type must match too.
  setItems({{1, 1, 2, 0}, {2, 24, 0, 0}});
  inventory().wep = 1;
  inventory().arm = 1;
  inventory().CheckCurrentEquip();
  EXPECT_EQ(inventory().wep, 2);
  EXPECT_EQ(inventory().arm, 1);
}

TEST_F(Inventory, DuplicateOldIdsSendTheSlotToTheFirstEntryThatHadTheId) {
  // Both entries carry id 3, so the slot cannot tell them apart; the first match decides, and
  // weapon 24 stays equipped as item 1.
  setItems({{3, 24, 0, 0}, {3, 30, 0, 0}});
  inventory().wep = 3;
  inventory().OptimizeIds();
  EXPECT_EQ(ids(), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(inventory().wep, 1);
}

TEST_F(Inventory, TheOlderItemListBecomesTheEntriesOnceAndIsDropped) {
  // Conversion keeps instance ids and points and only reorders the values: {Type::w, 30, 3, 12}
  // becomes {3, 30, 0, 12}. The gap between 3 and 5 stays, as this step does not renumber.
  inventory().items = std::vector<PlayerEquipmentItem>{{Type::w, 30, 3, 12}, {Type::r, 2, 5, 0}};
  inventory().itemsData.reset();
  inventory().OptimizeItems();
  EXPECT_EQ(*inventory().itemsData, (std::vector<ItemData>{{3, 30, 0, 12}, {5, 2, 1, 0}}));
  EXPECT_FALSE(inventory().items.has_value());

  // A list that is present but empty must not replace the two converted entries.
  inventory().items = std::vector<PlayerEquipmentItem>{};
  inventory().OptimizeItems();
  EXPECT_EQ(inventory().ItemsCount(), 2) << "an empty older list changes nothing";
}

TEST_F(Inventory, AProfileHoldingBothListsLosesNeitherAndEveryItemGetsItsOwnId) {
  setItems({{1, 24, 0, 0}, {2, 1, 2, 0}});
  // The older item's id 1 clashes with weapon 24. It goes after the existing entries and becomes 3
  // with its 12 points, while the slot's 1 still means weapon 24.
  inventory().items = std::vector<PlayerEquipmentItem>{{Type::w, 30, 1, 12}};
  inventory().wep = 1;
  RunProfileCleanUp(*player);
  EXPECT_EQ(*inventory().itemsData, (std::vector<ItemData>{{1, 24, 0, 0}, {2, 1, 2, 0}, {3, 30, 0, 12}}));
  EXPECT_EQ(inventory().wep, 1);
}

TEST_F(Inventory, AddedItemsGetTheNextIdEvenWhenADamagedCounterLagsBehind) {
  setItems({{1, 24, 0, 0}, {8, 30, 0, 0}});
  // The counter would hand out 3, but 8 is already in use; the new id has to pass both the counter
  // and the highest id in the list, hence 9.
  inventory().nextiid = 2;
  const PlayerEquipmentItem added = inventory().AddItem(catalogue->gameData.Equip.items[3]);
  EXPECT_EQ(added, (PlayerEquipmentItem{Type::r, 2, 9, 0}));
  EXPECT_EQ(inventory().nextiid, 9);
  // Dropping the list leaves the counter at 9, so numbering goes on with 10 and does not start
  // again at 1.
  inventory().itemsData.reset();
  EXPECT_EQ(inventory().AddWeapon(24).i, 10) << "a missing list is created";
  EXPECT_EQ(inventory().ItemsCount(), 1);
}

TEST_F(Inventory, LookUpsSwapsRemovalsAndPointsFindEntriesByInstanceId) {
  setItems({{1, 24, 0, 0}, {2, 30, 0, 5}, {3, 1, 2, 0}});
  EXPECT_EQ(inventory().GetItemIndex(3), 2);
  EXPECT_EQ(inventory().GetItemIndex(4), -1);
  EXPECT_FALSE(inventory().GetItem(4).has_value());
  EXPECT_FALSE(inventory().GetItemByIndex(3).has_value());
  // Filled with values no entry has, so that a failed look-up writing to its output would show.
  PlayerEquipmentItem out{Type::r, 7, 7, 7};
  EXPECT_FALSE(inventory().GetItemByIndex(-1, out));
  EXPECT_EQ(out, (PlayerEquipmentItem{Type::r, 7, 7, 7}));

  EXPECT_TRUE(inventory().SwapItems(item(1), item(3)));
  EXPECT_EQ(ids(), (std::vector<int32_t>{3, 2, 1}));
  // Item 1 exists but 42 does not; the swap must refuse before it moves either one.
  EXPECT_FALSE(inventory().SwapItems(item(1), PlayerEquipmentItem{Type::w, 24, 42, 0}));
  EXPECT_EQ(ids(), (std::vector<int32_t>{3, 2, 1}));

  EXPECT_TRUE(inventory().AddItemUpgradePoints(2, 20));
  EXPECT_EQ(item(2).p, 25);
  EXPECT_FALSE(inventory().AddItemUpgradePoints(42, 20));

  // Removal leaves the slot naming an id that is gone. CurrentWeapon then has to answer
  // NoWeaponId, so code that removes an equipped item must deal with the slot itself.
  inventory().wep = 2;
  inventory().RemoveItem(item(2));
  EXPECT_EQ(ids(), (std::vector<int32_t>{3, 1}));
  EXPECT_EQ(inventory().wep, 2) << "slots are not touched";
  EXPECT_EQ(player->CurrentWeapon(), PlayerData::NoWeaponId);
}

TEST_F(Inventory, ARingGoesToTheFirstFreeSlotThenReplacesTheRingOfLowerQuality) {
  struct Case {
    int32_t firstRing, secondRing;  // content ids in the slots: 1 q1, 2 q2, 3 q3
    int32_t replaced;               // 1 or 2
  };
  // The new ring has quality 1 and goes in even where both equipped rings are better. With 3/2 the
  // second slot gives way, with 1/3 the first, and the tie 2/2 goes to the first.
  for (const Case& c : std::vector<Case>{{3, 2, 2}, {2, 2, 1}, {1, 3, 1}}) {
    setItems({{1, c.firstRing, 1, 0}, {2, c.secondRing, 1, 0}, {3, 1, 1, 0}});
    inventory().r1 = 1;
    inventory().r2 = 2;
    inventory().EquipItem(item(3));
    EXPECT_EQ(c.replaced == 1 ? inventory().r1 : inventory().r2, 3) << c.firstRing << "/" << c.secondRing;
    // The other slot must keep its ring: id 2 in r2 when r1 was replaced, id 1 in r1 otherwise.
    EXPECT_EQ(c.replaced == 1 ? inventory().r2 : inventory().r1, c.replaced == 1 ? 2 : 1);
  }

  setItems({{1, 1, 1, 0}, {2, 2, 1, 0}});
  inventory().r1 = 0;
  inventory().r2 = 0;
  // Slots fill in the order of the calls, not of the ids or the list, so ring 2 lands in r1.
  inventory().EquipItem(item(2));
  inventory().EquipItem(item(1));
  EXPECT_EQ(inventory().r1, 2);
  EXPECT_EQ(inventory().r2, 1);

  // Without the entry for 40 there is no quality to compare, so neither slot may be overwritten.
  inventory().r2 = 40;  // an equipped ring that cannot be found: nothing changes
  setItems({{1, 1, 1, 0}, {2, 2, 1, 0}, {3, 3, 1, 0}});
  inventory().EquipItem(item(3));
  EXPECT_EQ(inventory().r1, 2);
  EXPECT_EQ(inventory().r2, 40);
}

TEST_F(Inventory, WeaponsAndArmoursGoStraightToTheirSlots) {
  setItems({{1, 24, 0, 0}, {2, 2, 2, 0}});
  inventory().EquipItem(item(1));
  inventory().EquipItem(item(2));
  EXPECT_EQ(inventory().wep, 1);
  EXPECT_EQ(inventory().arm, 2);
  EXPECT_TRUE(item(1).IsItemEquiped());
}

TEST_F(Inventory, AnItemsLevelComesFromItsPointsAndQuality) {
  // 60 points at 25 a level give 2.4, cut to level 2. The other two hold 500 points, so their
  // level 0 comes from the unknown content id 99 and the unknown type 7, not from a lack of
  // points.
  setItems({{1, 30, 0, 60}, {2, 99, 0, 500}, {3, 24, 7, 500}});
  EXPECT_EQ(item(1).GetQuality(), Quality::q2);
  EXPECT_EQ(item(1).GetLevel(), 2) << "q2: 25 points a level, 60 points";
  EXPECT_EQ(EquipUpgradeData::getPointFromDestroy(item(1).GetQuality(), item(1).p), 60);
  EXPECT_EQ(item(2).GetLevel(), 0) << "a weapon the catalogue lacks has no upgrade data";
  EXPECT_EQ(item(3).GetLevel(), 0) << "neither has a type outside w, r, a";
  EXPECT_EQ(item(3).GetItemName(), "Item");
  EXPECT_EQ(item(1).GetItemName(), "equip_weapon_name_30");
}

TEST_F(Inventory, EquippedItemsCountTheirLevelTwiceInTheLoadout) {
  // Weapon 24: damage 100 at level 4 (q1: 48 points). Armour 1: health 200 at level 2.
  setItems({{1, 24, 0, 48}, {2, 1, 2, 24}});
  // A single item's stats apply its level once and drop the fraction: 110.38 becomes 110.
  EXPECT_EQ(item(1).GetStats().damage, 110) << "100 × 1.025^4 = 110.38";
  EXPECT_EQ(item(2).GetStats().health, 220) << "200 × 1.05^2 = 220.5";
  inventory().wep = 1;
  inventory().arm = 2;
  // The loadout reads the slots, so they must be set first. Each equipped item's level is doubled
  // in the exponent, 4 to 8 for the weapon and 2 to 4 for the armour.
  const StatsContainer loadout = inventory().GetStats();
  EXPECT_EQ(loadout.damage, 121) << "100 × 1.025^8 = 121.84";
  EXPECT_EQ(loadout.health, 243) << "200 × 1.05^4 = 243.10";
  EXPECT_FLOAT_EQ(loadout.shotsPerSecond, 1.0f);
}

TEST_F(Inventory, ARingInBothRingSlotsCountsTwiceAndEmptySlotsNothing) {
  setItems({{1, 1, 1, 0}});
  EXPECT_EQ(inventory().GetStats().health, 0);
  // Both slots name the same entry, which adds 10 health per slot. Before this the ring was owned
  // but in no slot and added nothing.
  inventory().r1 = 1;
  inventory().r2 = 1;
  EXPECT_EQ(inventory().GetStats().health, 20);
}

}  // namespace
}  // namespace volley::testing
