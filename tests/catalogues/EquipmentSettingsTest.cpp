// Tests of the ring and armour tables and look-ups.
#include "catalogues/EquipmentSettings.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace volley {
namespace {

// Builds a small equipment table by hand and checks how Init files it and how the look-ups read
// it. The same id is used for two types, and two items have a type or quality outside the tables.
// Init files pointers to the items, so it is called on the object that the test keeps.
EquipItemData item(int id, PlayerEquipmentItemType type, Quality q) {
  EquipItemData i;
  i.id = id;
  i.type = type;
  i.quality = q;
  return i;
}

EquipmentSettings settings() {
  EquipmentSettings e;
  e.items = {item(1, PlayerEquipmentItemType::a, Quality::q1),
             item(1, PlayerEquipmentItemType::r, Quality::q1),
             item(2, PlayerEquipmentItemType::r, Quality::q1),
             item(3, PlayerEquipmentItemType::a, Quality::q2),
             item(4, static_cast<PlayerEquipmentItemType>(5), Quality::q1),
             item(5, PlayerEquipmentItemType::r, static_cast<Quality>(9))};
  return e;
}

TEST(EquipmentSettingsTest, InitFilesItemsByQualityAndTypeAndLeavesOutBadOnes) {
  EquipmentSettings e = settings();
  engine::LogCapture log;
  e.Init();
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Equipment item 4 has type 5 and quality 0"));
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Equipment item 5 has type 1 and quality 9"));
  // Item 4 has quality q1 as well, but its bad type keeps it out of this list too, which leaves
  // three.
  ASSERT_EQ(e.itemsByQuality[0].size(), 3u);
  EXPECT_EQ(e.itemsByQuality[0][0], &e.items[0]);
  EXPECT_EQ(e.itemsByQuality[0][2], &e.items[2]);
  const auto& rings = e.itemsByTypeAndQuality[static_cast<size_t>(PlayerEquipmentItemType::r)][0];
  ASSERT_EQ(rings.size(), 2u);
  EXPECT_EQ(rings[0]->id, 1);
  EXPECT_EQ(rings[1]->id, 2);
}

TEST(EquipmentSettingsTest, ItemsAreFoundByIdAndTypeTogether) {
  EquipmentSettings e = settings();
  e.Init();
  EXPECT_EQ(e.GetItem(1, PlayerEquipmentItemType::r), &e.items[1]);
  EXPECT_EQ(e.GetItem(1, PlayerEquipmentItemType::a), &e.items[0]);
  // Id 3 exists only with the other type, so the id alone does not match.
  EXPECT_EQ(e.GetItem(3, PlayerEquipmentItemType::r), nullptr);
}

TEST(EquipmentSettingsTest, RandomItemsComeFromTheirTypeAndQuality) {
  EquipmentSettings e = settings();
  e.Init();
  engine::Random::InitState(4);
  std::set<int> seen;
  // The result is used without a null check, which holds because two items match this type and
  // quality.
  for (int i = 0; i < 50; ++i) seen.insert(e.GetRandomItemByQuality(PlayerEquipmentItemType::r, Quality::q1)->id);
  EXPECT_EQ(seen, (std::set<int>{1, 2}));
  // Starts after Init, whose own two errors would otherwise be counted below.
  engine::LogCapture log;
  EXPECT_EQ(e.GetRandomItemByQuality(PlayerEquipmentItemType::r, Quality::q2), nullptr);
  EXPECT_EQ(e.GetRandomItemByQuality(PlayerEquipmentItemType::w, Quality::q1), nullptr);
  // Each draw without a match returns null and logs one error.
  EXPECT_EQ(log.count(engine::LogLevel::Error), 2);
}

}  // namespace
}  // namespace volley
