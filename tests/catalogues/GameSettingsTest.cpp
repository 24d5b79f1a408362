// Tests of the settings catalogue: its presentation look-ups and the pools start-up makes of it.
#include "catalogues/GameSettings.h"

#include <gtest/gtest.h>

#include "CatalogueTestSupport.h"
#include "app/CataloguePools.h"
#include "catalogues/CatalogueLoader.h"
#include "catalogues/GameData.h"
#include "catalogues/WeaponsData.h"
#include "core/PoolController.h"

namespace volley::testing {
namespace {

// Exercises the settings catalogue in two ways. The look-up tests turn an enum value or index into
// a colour, key or link and pin the fallback for values outside the known range. The last two
// tests follow start-up instead: an asset is loaded, Init runs on it, and the result is either
// handed to CreateEffectPools or read back through the icon, key and chest tables. The pool test
// also starts an engine, which has to exist before the pools are made, and measures the objects
// made against a count taken before Init.
class GameSettingsTest : public CatalogueTest {};

TEST_F(GameSettingsTest, QualityColoursFallBackToOpaqueWhite) {
  GameSettings s;
  // The first and last qualities get different colours, neither of them white, so a mixed-up field
  // or an accidental fallback would show.
  s.Icons.Quality1Color = {0.1f, 0.2f, 0.3f, 1.0f};
  s.Icons.Quality5Color = {1.0f, 0.5f, 0.0f, 1.0f};
  EXPECT_EQ(s.GetQualityColor(Quality::q1), s.Icons.Quality1Color);
  EXPECT_EQ(s.GetQualityColor(Quality::q5), s.Icons.Quality5Color);
  // q1 is 0 and q5 is 4, so 5 is the first value past the end and -1 the first below the start.
  // The casts make values that no enumerator names, as a bad number in data could.
  EXPECT_EQ(s.GetQualityColor(static_cast<Quality>(5)), glm::vec4(1.0f));
  EXPECT_EQ(s.GetQualityColor(static_cast<Quality>(-1)), glm::vec4(1.0f));
  EXPECT_EQ(GameSettings::GetQualityLocalization(Quality::q1), "quality_1");
  EXPECT_EQ(GameSettings::GetQualityLocalization(Quality::q5), "quality_5");
}

TEST_F(GameSettingsTest, LeagueNameKeysExistForTheThreeLeaguesOnly) {
  EXPECT_EQ(GameSettings::GetLeagueNameKey(0), "bronze_league_name");
  EXPECT_EQ(GameSettings::GetLeagueNameKey(1), "silver_league_name");
  EXPECT_EQ(GameSettings::GetLeagueNameKey(2), "gold_league_name");
  EXPECT_EQ(GameSettings::GetLeagueNameKey(3), "");
  EXPECT_EQ(GameSettings::GetLeagueNameKey(-1), "");
}

TEST_F(GameSettingsTest, PerkFeatureNamesExistExactlyWhereADescriptionIsNeeded) {
  // Types 24 and 25 share one key, so a key cannot be turned back into its type. The numbers are
  // the enum's own values: 18, for example, is PerkType::Damage.
  const std::pair<int, const char*> named[] = {{1, "equip_bonus_distance"},
                                               {2, "equip_bonus_bulletspeed"},
                                               {3, "equip_bonus_reloadspeed"},
                                               {4, "equip_bonus_size"},
                                               {5, "equip_bonus_speed"},
                                               {11, "equip_bonus_axesnumber"},
                                               {12, "equip_bonus_firemode_sides"},
                                               {13, "equip_bonus_firemode_back"},
                                               {15, "equip_bonus_poison"},
                                               {17, "equip_bonus_health"},
                                               {18, "equip_bonus_damage"},
                                               {19, "equip_bonus_critchance"},
                                               {20, "equip_bonus_punch"},
                                               {21, "equip_bonus_weaponsnumber"},
                                               {22, "equip_bonus_aoedamage"},
                                               {23, "equip_bonus_gold_bonus"},
                                               {24, "equip_bonus_exp_bonus"},
                                               {25, "equip_bonus_exp_bonus"},
                                               {26, "equip_bonus_healthpersecond"},
                                               {27, "equip_bonus_blockdamage_weapons"},
                                               {28, "equip_bonus_blockdamage_punch"},
                                               {29, "equip_bonus_blockdamage_traps"},
                                               {30, "equip_bonus_blockdamage_poison"}};
  for (auto [type, key] : named) {
    EXPECT_EQ(GameSettings::GetPerkFeatureName(static_cast<PerkType>(type)), key) << type;
    EXPECT_TRUE(GameSettings::NeedPerkFeatureDescription(static_cast<PerkType>(type))) << type;
  }
  // With the list above, these numbers cover -1 to 33 without a gap. A type given a feature name
  // later has to move from here to that list, as both functions are expected to agree on each
  // type.
  for (int type : {-1, 0, 6, 7, 8, 9, 10, 14, 16, 31, 32, 33}) {
    EXPECT_EQ(GameSettings::GetPerkFeatureName(static_cast<PerkType>(type)), "") << type;
    EXPECT_FALSE(GameSettings::NeedPerkFeatureDescription(static_cast<PerkType>(type))) << type;
  }
}

TEST_F(GameSettingsTest, TheStorePageFollowsThePlatform) {
  GameSettings s;
  // The two links differ, so the result shows which field was read.
  s.AndroidStoreLink = "android";
  s.ItuneStoreLink = "ios";
  EXPECT_EQ(s.AppStoreLink(), "ios");  // the desktop build is not Android
}

TEST_F(GameSettingsTest, InitTurnsTheDebugSwitchOffAndStartUpPoolsTheEffectsInOrder) {
  // These twelve template names are the same ones the table of expected pools holds; a new effect
  // template has to be added in both places.
  engine::Engine& engine = startEngine({"PointA", "PointB", "Level1FX", "Level2FX", "Level3FX", "QuadFX", "ExplosionA",
                                        "ExplosionB", "GemFX", "HealthItem", "PunchFX", "RotatingBlade"});
  GameSettings s;
  CatalogueErrors errors;
  ASSERT_TRUE(LoadCatalogueAsset("Data/GameSettings", s, errors));
  // The asset has to arrive with the switch on; otherwise the check after Init would pass even if
  // Init did nothing.
  ASSERT_TRUE(s.DebugWithoutBots);
  const size_t objectsBefore = engine.objectCount();
  // Init accepts null for both other catalogues; the switch and the effect templates do not depend
  // on them.
  s.Init(nullptr, nullptr);
  EXPECT_FALSE(s.DebugWithoutBots);
  EXPECT_EQ(engine.objectCount(), objectsBefore) << "the catalogue makes no objects";
  CreateEffectPools(s);

  // The table serves three checks: the size of each pool, the total number of objects, and the
  // order in which templates are first built. Its rows must therefore stay in creation order.
  const std::pair<const char*, int> pools[] = {
      {"PointA", 300},   {"PointB", 300},   {"Level1FX", 2}, {"Level2FX", 2},    {"Level3FX", 2}, {"QuadFX", 2},
      {"ExplosionA", 3}, {"ExplosionB", 3}, {"GemFX", 10},   {"HealthItem", 10}, {"PunchFX", 3},  {"RotatingBlade", 5}};
  int copies = 0;
  for (auto [name, number] : pools) {
    const PoolController* pool = Core::FindPool(name);
    // Stops the test before a missing pool is dereferenced in the next check.
    ASSERT_NE(pool, nullptr) << name;
    EXPECT_EQ(pool->objectsNumber, number) << name;
    copies += number + 1;  // the copies and the pool's own object
  }
  // The sizes add up to 642 and the twelve pools bring one object of their own apiece, so 654 new
  // objects are expected.
  EXPECT_EQ(engine.objectCount() - objectsBefore, static_cast<size_t>(copies));
  std::vector<std::string> order;
  for (auto [name, number] : pools) order.push_back(name);
  EXPECT_EQ(firstBuilds(), order);
}

TEST_F(GameSettingsTest, InitBuildsTheIconKeyAndChestTables) {
  GameData gameData;
  WeaponsData weapons;
  GameSettings s;
  CatalogueErrors errors;
  ASSERT_TRUE(LoadCatalogueAsset("Data/GameData", gameData, errors));
  ASSERT_TRUE(LoadCatalogueAsset("Data/WeaponsData", weapons, errors));
  ASSERT_TRUE(LoadCatalogueAsset("Data/GameSettings", s, errors));
  s.Templates = {};  // no pools: no engine here
  weapons.Views.clear();
  // The weapons are initialised first because the chest lists are expected in level-lock order:
  // weapon 24 with lock 0 comes before weapon 7 with lock 1.
  weapons.Init();
  s.Init(&gameData, &weapons);

  EXPECT_EQ(s.Icons.GetQuestIcon(QuestType::q_make_n_kills), "quest_2");
  EXPECT_EQ(s.KillEffects.GetKey(EffectType::MegaKill), "megakill");
  // Weapons first (sorted by level lock), then the equipment, each in its quality's list.
  const auto& q1 = s.Chests.itemsByQuality[0];
  // Two weapons and two pieces of equipment; the size is asserted because the following lines
  // index the list.
  ASSERT_EQ(q1.size(), 4u);
  EXPECT_EQ(q1[0].weapon->id, 24);
  EXPECT_EQ(q1[1].weapon->id, 7);
  EXPECT_EQ(q1[2].equipItem->id, 1);
  EXPECT_EQ(q1[3].equipItem->id, 2);
  const auto& q2 = s.Chests.itemsByQuality[1];
  ASSERT_EQ(q2.size(), 3u);
  EXPECT_EQ(q2[0].weapon->id, 5);
  // A chest entry carries two pointers, and the one that does not apply stays null, so a reader
  // has to test before using either.
  EXPECT_EQ(q2[0].equipItem, nullptr);
  // A quality without items still has its list, just an empty one.
  EXPECT_TRUE(s.Chests.itemsByQuality[4].empty());
}

}  // namespace
}  // namespace volley::testing
