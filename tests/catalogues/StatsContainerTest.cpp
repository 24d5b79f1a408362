// Tests of stat summing, level scaling and the display lines.
#include "catalogues/StatsContainer.h"

#include <gtest/gtest.h>

#include "catalogues/SkinData.h"

namespace volley {
namespace {

// Follows a stats record through its life: values are set, scaled by level, added into a total
// together with perks, and turned into display lines or text. The stats helper fills the four
// numbers and leaves the perk list absent, which differs from an empty list. Display lines are a
// snapshot, so the tests call updateData after setting the values and before reading them.
StatsContainer stats(int64_t damage, float sps, int64_t health, float speed) {
  StatsContainer s;
  s.damage = damage;
  s.shotsPerSecond = sps;
  s.health = health;
  s.moveSpeed = speed;
  return s;
}

TEST(StatsContainerTest, ApplyLevelScalesDamageAndHealthInSinglePrecisionTruncated) {
  struct Case {
    int64_t damage, health;
    int level;
    PlayerEquipmentItemType type;
    int64_t damageAfter, healthAfter;
  };
  // The expected numbers fit a factor per level, compounded: 1.025 for w and 1.05 for a and r. So
  // 100 at level 4 gives 100 × 1.025⁴ = 110.38, cut to 110. Changing to double precision or
  // rounding would alter results such as 104.
  const Case cases[] = {
      {100, 0, 4, PlayerEquipmentItemType::w, 110, 0},                                                     // 110.38
      {0, 200, 0, PlayerEquipmentItemType::a, 0, 200},   {0, 200, 2, PlayerEquipmentItemType::a, 0, 220},  // 220.5
      {50, 300, 3, PlayerEquipmentItemType::r, 57, 347},  // 57.88, 347.29
      {100, 0, 1, PlayerEquipmentItemType::a, 104, 0},    // 1.05f × 100 = 104.99999
      {-100, 0, 1, PlayerEquipmentItemType::a, -104, 0},  // toward zero
  };
  for (const Case& c : cases) {
    StatsContainer s = stats(c.damage, 1.5f, c.health, 4.0f);
    s.ApplyLevel(c.level, c.type);
    EXPECT_EQ(s.damage, c.damageAfter) << c.damage << " at level " << c.level;
    EXPECT_EQ(s.health, c.healthAfter) << c.health << " at level " << c.level;
    EXPECT_EQ(s.shotsPerSecond, 1.5f);
    EXPECT_EQ(s.moveSpeed, 4.0f);
  }
}

TEST(StatsContainerTest, AnEquippedWeaponIsScaledTwice) {
  StatsContainer item = stats(100, 1, 0, 0);
  item.ApplyLevel(4, PlayerEquipmentItemType::w);
  // The second call starts from the truncated 110: 110 × 1.1038 = 121.4, cut to 121.
  item.ApplyLevel(4, PlayerEquipmentItemType::w);
  EXPECT_EQ(item.damage, 121);
}

TEST(StatsContainerTest, AddSumsStatsAndAppendsPerksWithoutMerging) {
  StatsContainer total;
  EXPECT_FALSE(total.perks.has_value());
  StatsContainer noPerks = stats(10, 0.5f, 20, 1);
  total.Add(noPerks);
  // Adding a record without perks still creates the total's list, empty but present.
  ASSERT_TRUE(total.perks.has_value());
  EXPECT_TRUE(total.perks->empty());

  StatsContainer withPerks = stats(5, 0.25f, 0, 0);
  withPerks.perks = std::vector<EquipPerk>{{PerkType::Damage, 1}};
  total.Add(withPerks);
  // The same record goes in twice: damage becomes 10 + 5 + 5 = 20, and its perk stands in the list
  // twice.
  total.Add(withPerks);
  EXPECT_EQ(total.damage, 20);
  EXPECT_EQ(total.shotsPerSecond, 1.0f);
  EXPECT_EQ(total.health, 20);
  ASSERT_EQ(total.perks->size(), 2u);

  const std::vector<SkinPerk> skin = {{PerkType::CritChance, 2}, {PerkType::Damage, 3}};
  total.AddSkinPerks(&skin);
  // A null skin list is accepted and adds nothing, so the size stays at four.
  total.AddSkinPerks(nullptr);
  ASSERT_EQ(total.perks->size(), 4u);
  EXPECT_EQ((*total.perks)[2].perk, PerkType::CritChance);
  EXPECT_EQ((*total.perks)[2].level, 2);
}

TEST(StatsContainerTest, TotalPerkLevelSumsEveryEntryOfTheType) {
  StatsContainer s;
  // An absent perk list counts as level 0.
  EXPECT_EQ(s.GetTotalPerkLevel(PerkType::Damage).level, 0);
  s.perks = std::vector<EquipPerk>{{PerkType::Damage, 1}, {PerkType::CritChance, 2}, {PerkType::Damage, 3}};
  const EquipPerk total = s.GetTotalPerkLevel(PerkType::Damage);
  EXPECT_EQ(total.perk, PerkType::Damage);
  EXPECT_EQ(total.level, 4);
}

TEST(StatsContainerTest, DisplayLinesTakeThePositiveStatsInOrder) {
  // Shots per second are shown times 100. The value 1.125 is exact in binary, so 112.5 is a true
  // tie and goes to the even 112.
  StatsContainer s = stats(120, 1.125f, 0, 0);
  s.updateData();
  EXPECT_EQ(s.statsNumber, 2);
  EXPECT_EQ(s.statsNames[0], "stats_damage");
  EXPECT_EQ(s.statsValues[0], "120");
  EXPECT_TRUE(s.statsUpgradable[0]);
  EXPECT_EQ(s.statsNames[1], "stats_reload_speed");
  EXPECT_EQ(s.statsValues[1], "112");  // 112.5, half to even
  EXPECT_EQ(s.statsNumbers[1], 112.5f);
  EXPECT_FALSE(s.statsUpgradable[1]);
  // Lines past statsNumber are empty.
  EXPECT_EQ(s.statsNames[2], "");

  StatsContainer armour = stats(0, 0, 250, 4.2f);
  armour.updateData();
  EXPECT_EQ(armour.statsNumber, 2);
  EXPECT_EQ(armour.statsNames[0], "stats_health");
  EXPECT_EQ(armour.statsValues[0], "250");
  EXPECT_EQ(armour.statsNames[1], "stats_move_speed");
  EXPECT_EQ(armour.statsValues[1], "420");

  // Here the tie goes upward, because 38 is the even neighbour of 37.5. Move speed is also
  // multiplied by 100 but keeps its fraction.
  StatsContainer fast = stats(0, 0.375f, 0, 0.055f);
  fast.updateData();
  EXPECT_EQ(fast.statsValues[0], "38");   // 37.5, half to even
  EXPECT_EQ(fast.statsValues[1], "5.5");  // not rounded
}

TEST(StatsContainerTest, AFourthPositiveStatDoesNotFitTheLines) {
  // All four stats are positive and there are three lines; move speed, last in order, is dropped.
  StatsContainer s = stats(1, 1, 1, 1);
  s.updateData();
  EXPECT_EQ(s.statsNumber, 3);
  EXPECT_EQ(s.statsNames[2], "stats_health");
}

TEST(StatsContainerTest, TextFormNamesTheStatsAndThePerkCount) {
  StatsContainer s = stats(120, 1.5f, 300, 4);
  EXPECT_EQ(s.ToString(), "Stats: dmg-120; sps-1.5; health-300; ms-4");
  // The text counts entries, so two of the same type give 2.
  s.perks = std::vector<EquipPerk>{{PerkType::Damage, 1}, {PerkType::Damage, 1}};
  EXPECT_EQ(s.ToString(), "Stats: dmg-120; sps-1.5; health-300; ms-4; perks-2");
}

}  // namespace
}  // namespace volley
