// Tests of the weapons catalogue: sorting, look-ups and the pools of models and thrown copies.
#include "catalogues/WeaponsData.h"

#include <gtest/gtest.h>

#include <set>

#include "CatalogueTestSupport.h"
#include "app/CataloguePools.h"
#include "catalogues/CatalogueLoader.h"
#include "core/PoolController.h"
#include "platform/engine/Random.h"

namespace volley::testing {
namespace {

// Loads the weapons asset afresh for each test and follows it through Init, which sorts and groups
// the records, and CreateWeaponPools, which builds the models and thrown copies. SetUp leaves the
// catalogue loaded but not initialised, so each test calls Init before it uses a look-up or makes
// pools. The engine is started with the four template names the asset's views refer to.
class WeaponsDataTest : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    startEngine({"WeaponSword", "BulletSword", "WeaponAxe", "BulletAxe"});
    CatalogueErrors errors;
    ASSERT_TRUE(LoadCatalogueAsset("Data/WeaponsData", weapons, errors));
  }
  WeaponsData weapons;
};

TEST_F(WeaponsDataTest, InitOrdersWeaponsByLevelLock) {
  weapons.Init();
  std::vector<int> ids;
  for (const WeaponData& w : weapons.Weapons) ids.push_back(w.id);
  EXPECT_EQ(ids, (std::vector<int>{24, 7, 5}));  // level locks 0, 1, 3
  // Grouping keeps the sorted order, so within q1 weapon 24 precedes weapon 7; weapon 5 belongs to
  // another quality.
  ASSERT_EQ(weapons.weaponsByQuality[0].size(), 2u);
  EXPECT_EQ(weapons.weaponsByQuality[0][0]->id, 24);
  EXPECT_EQ(weapons.weaponsByQuality[0][1]->id, 7);
  EXPECT_TRUE(weapons.weaponsByQuality[2].empty());
}

TEST_F(WeaponsDataTest, ViewsOfOneTemplateShareAPoolAndOnlyThrownCopiesGetTheirOwn) {
  weapons.Init();
  CreateWeaponPools(weapons);
  // Views in file order: 5 (sword, thrown sword), 24 (axe, thrown axe), 7 (axe, nothing thrown).
  EXPECT_EQ(firstBuilds(), (std::vector<std::string>{"WeaponSword", "BulletSword", "WeaponAxe", "BulletAxe"}));
  ASSERT_NE(Core::FindPool("WeaponAxe"), nullptr);
  EXPECT_EQ(Core::FindPool("WeaponAxe")->objectsNumber, 3);
  ASSERT_NE(Core::FindPool("BulletAxe"), nullptr);
  EXPECT_EQ(Core::FindPool("BulletAxe")->objectsNumber, 20);
  // Two views use the axe model, yet three copies are built in all: the second view neither makes
  // a pool nor enlarges the first one.
  EXPECT_EQ(std::count(built.begin(), built.end(), "WeaponAxe"), 3);
}

TEST_F(WeaponsDataTest, UnknownIdsAreLoggedAndGiveEmptyRecords) {
  weapons.Init();
  EXPECT_EQ(weapons.GetWeapon(5).rotationSpeed, 650.0f);
  EXPECT_EQ(weapons.GetView(5).defScale, glm::vec3(1.2f));
  engine::LogCapture log;
  // An unknown id gives a usable record with default values, so callers get a reference and need
  // no null check. An id of 0 marks it.
  const WeaponData& w = weapons.GetWeapon(99);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "not found weapon data99"));
  EXPECT_EQ(w.id, 0);
  EXPECT_EQ(w.quality, Quality::q1);
  EXPECT_EQ(w.rotationSpeed, 700.0f);
  EXPECT_EQ(w.levelLock, 0);
  EXPECT_EQ(w.bonusStats.damage, 0);
  const WeaponView& v = weapons.GetView(98);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "not found weapon view98"));
  EXPECT_EQ(v.defScale, glm::vec3(1.0f));
  EXPECT_EQ(v.templateName, "");
  EXPECT_EQ(v.shotAudio, "");
}

TEST_F(WeaponsDataTest, RandomWeaponsComeFromTheirQuality) {
  weapons.Init();
  engine::Random::InitState(9);
  std::set<int> seen;
  // Sixty seeded draws are enough for both q1 weapons to come up.
  for (int i = 0; i < 60; ++i) seen.insert(weapons.GetRandomWeaponByQuality(Quality::q1).id);
  EXPECT_EQ(seen, (std::set<int>{24, 7}));
  engine::LogCapture log;
  // No weapon has q4, so the empty record comes back; the message says 3 because qualities count
  // from zero.
  EXPECT_EQ(weapons.GetRandomWeaponByQuality(Quality::q4).id, 0);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no weapons of quality 3"));
}

}  // namespace
}  // namespace volley::testing
