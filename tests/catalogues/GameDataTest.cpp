// Tests of the game data catalogue: Init() over the fixture package and the skin and quest look-ups.
#include "catalogues/GameData.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "CatalogueTestSupport.h"
#include "app/CataloguePools.h"
#include "catalogues/CatalogueLoader.h"
#include "core/PoolController.h"
#include "platform/engine/Random.h"

namespace volley::testing {
namespace {

// Init() creates pools, so every test runs with an engine that knows the fixture's templates.
class GameDataTest : public CatalogueTest {
 protected:
  // The base set-up has to run first, because it empties the registry and selects the fixture
  // folder. The engine then gets an empty template for every listed name, and each build of one is
  // recorded in built.
  void SetUp() override {
    CatalogueTest::SetUp();
    startEngine({"SkinKnight", "SkinRogue", "WeaponSword", "BulletSword", "WeaponAxe", "BulletAxe"});
  }

  // Reads only GameData.json; levels, bot names and the other parts stay as they are until Init
  // reads them. The assertion leaves just this helper when it fails, so the calling test would
  // carry on.
  void load(GameData& data) {
    CatalogueErrors errors;
    ASSERT_TRUE(LoadCatalogueAsset("Data/GameData", data, errors));
  }
};

TEST_F(GameDataTest, InitReadsThePartsAndThePerksAndChecksScenesAndTheTrophyRoad) {
  GameData data;
  load(data);
  // A wrong table is planted so that the check after Init proves it was replaced by the contents
  // of Levels.json.
  data.Levels.expForLevel = {1, 2};
  engine::LogCapture log;
  data.Init();

  EXPECT_EQ(data.Levels.expForLevel, (std::vector<int32_t>{0, 100, 250, 400}));
  EXPECT_EQ(data.BotNames.namesKR, std::vector<std::string>{"Minjun"});
  EXPECT_EQ(data.DailyQuestsData.QuestsDaily.size(), 24u);
  ASSERT_NE(data.Perks.GetPerk(PerkType::Damage), nullptr);
  ASSERT_NE(data.Perks.DefaultPerk, nullptr);
  EXPECT_EQ(data.Perks.DefaultPerk->type, PerkType::Damage);

  // Only World1_Arena0 is in the fixture's scenes.
  EXPECT_FALSE(log.containsText("Scene not available World1_Arena0"));
  // Each missing scene is logged as an error, yet Init carries on and still completes the reward
  // checks below.
  for (const char* scene :
       {"World1_Arena1", "World1_Arena2", "World2_Arena0", "World2_Arena1", "L2_World1_Arena0", "L2_World1_Arena1"})
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, std::string("Scene not available ") + scene)) << scene;
  EXPECT_TRUE(log.contains(engine::LogLevel::Info, "Free rewards check complete"));
  EXPECT_TRUE(log.contains(engine::LogLevel::Info, "Vip rewards check complete"));

  // Start-up's pools: one per skin template; two skins with one template share it.
  CreateSkinPools(data);
  ASSERT_NE(Core::FindPool("SkinKnight"), nullptr);
  EXPECT_EQ(Core::FindPool("SkinKnight")->objectsNumber, 3);
  ASSERT_NE(Core::FindPool("SkinRogue"), nullptr);
  // A pool builds several objects from one template, so repeats are dropped and only the order of
  // the first builds counts.
  EXPECT_EQ(firstBuilds(), (std::vector<std::string>{"SkinKnight", "SkinRogue"}));
}

TEST_F(GameDataTest, SkinsByQualityKeepCatalogueOrderAndUnknownIdsGiveTheEmptySkin) {
  GameData data;
  load(data);
  SkinData extra;
  extra.id = 30;
  extra.quality = Quality::q1;
  // The skin has to be added before Init, which builds the lists by quality. Skin 3 is of quality
  // q2, so the q1 list reads 1, 10, 30.
  data.Skins.push_back(extra);
  data.Init();

  ASSERT_EQ(data.skinsByQuality[0].size(), 3u);
  EXPECT_EQ(data.skinsByQuality[0][0]->id, 1);
  EXPECT_EQ(data.skinsByQuality[0][1]->id, 10);
  EXPECT_EQ(data.skinsByQuality[0][2]->id, 30);
  EXPECT_EQ(data.GetSkin(3).templateName, "SkinRogue");
  EXPECT_EQ(data.GetIconBySkin(10), "skin_10");

  engine::LogCapture log;
  // An unknown id gives a reference to an empty skin with id 0, never null, so callers recognise a
  // miss by the id.
  const SkinData& missing = data.GetSkin(99);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "not found skin data99"));
  EXPECT_EQ(missing.id, 0);
  EXPECT_EQ(missing.templateName, "");
  EXPECT_EQ(missing.icon, "");
  EXPECT_EQ(missing.quality, Quality::q1);

  engine::Random::InitState(2);
  EXPECT_EQ(data.GetRandomSkinByQuality(Quality::q2).id, 3);
  // A quality without skins gives the same kind of empty skin. The log shows the enum's number,
  // which is 4 for q5.
  EXPECT_EQ(data.GetRandomSkinByQuality(Quality::q5).id, 0);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no skins of quality 4"));
}

TEST_F(GameDataTest, DuplicateIdsKeepTheFirstRecord) {
  GameData data;
  load(data);
  data.Skins.push_back(data.Skins[1]);
  // The copy has the same id as the second skin, and the changed icon shows which of the two
  // records a look-up returns.
  data.Skins.back().icon = "second";
  engine::LogCapture log;
  data.Init();
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Skin id listed twice 3"));
  EXPECT_EQ(data.GetSkin(3).icon, "skin_3");
  ASSERT_NE(data.GetDailyQuest(5), nullptr);
  EXPECT_EQ(data.GetDailyQuest(5)->targetNumber, 10);
  // Unlike GetSkin, the quest look-up returns null for an unknown id.
  EXPECT_EQ(data.GetDailyQuest(500), nullptr);
}

TEST_F(GameDataTest, APartThatCannotBeReadAtInitIsLoggedAndTheRecordKept) {
  const std::string dir = copyOfValidAssets();
  writeFile(dir + "/Data/BotNames.json", "{\"namesDefault\": 5}");
  engine::Resources::setAssetsDir(dir);
  GameData data;
  load(data);
  // Init must fail to read the broken part and leave this value alone, so a bad file costs an
  // error in the log but not the names already held.
  data.BotNames.namesDefault = {"Kept"};
  engine::LogCapture log;
  data.Init();
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Data/BotNames.json: namesDefault: expected an array, found 5"));
  EXPECT_EQ(data.BotNames.namesDefault, std::vector<std::string>{"Kept"});
}

TEST_F(GameDataTest, EquipmentPerksResolveThroughTheRegistrysCatalogue) {
  // The error text is optional, so null is accepted here.
  ASSERT_TRUE(LoadCatalogues(nullptr));
  // The perk holds only a type and a level. This one object finds no data before InitCatalogues
  // and finds it afterwards, so the look-up happens at each call of Data and not when the perk is
  // made.
  const EquipPerk crit{PerkType::CritChance, 1};
  EXPECT_EQ(crit.Data(), nullptr);  // not before Init
  InitCatalogues();
  ASSERT_NE(crit.Data(), nullptr);
  EXPECT_EQ(crit.Data()->type, PerkType::CritChance);
}

}  // namespace
}  // namespace volley::testing
