// Tests of reading catalogue records from JSON and of loading the whole package at start-up.
#include "catalogues/CatalogueLoader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "CatalogueTestSupport.h"
#include "catalogues/EquipmentData.h"
#include "catalogues/GameData.h"
#include "catalogues/GameSettings.h"
#include "catalogues/WeaponsData.h"

namespace volley::testing {
namespace {

// Parses small JSON texts into catalogue records with ParseCatalogue, then loads whole packages
// with LoadCatalogues. Parsing returns false on any error but appends every message to the
// caller's list and still fills the members it could read. Loading takes its files from the
// current assets folder and fills the Core slots only on success. The base fixture empties those
// slots before each test and restores the assets folder afterwards.
class CatalogueLoaderTest : public CatalogueTest {};

TEST_F(CatalogueLoaderTest, MissingAndNullMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  WeaponsData w;
  CatalogueErrors errors;
  // Covers three kinds of input that are no error: a member set to null, members left out, and
  // members the record does not know, at the top and inside nested objects.
  ASSERT_TRUE(ParseCatalogue(R"({"Weapons": [{"id": 3, "rotationSpeed": null, "sparkles": [1, 2]}],
                                 "Views": [{"id": 3, "model": {"parts": []}}], "comment": "x"})",
                             "Data/WeaponsData.json", w, errors));
  EXPECT_TRUE(errors.empty());
  ASSERT_EQ(w.Weapons.size(), 1u);
  EXPECT_EQ(w.Weapons[0].id, 3);
  // The null in the text leaves the record's own default of 700 standing.
  EXPECT_EQ(w.Weapons[0].rotationSpeed, 700.0f);
  EXPECT_EQ(w.Weapons[0].quality, Quality::q1);
  EXPECT_FALSE(w.Weapons[0].bonusStats.perks.has_value());
  ASSERT_EQ(w.Views.size(), 1u);
  EXPECT_EQ(w.Views[0].defScale, glm::vec3(1.0f));
  EXPECT_EQ(w.Views[0].bulletTemplate, "");
}

TEST_F(CatalogueLoaderTest, AWeaponViewCarriesItsHandAndLobbyPoses) {
  WeaponsData w;
  CatalogueErrors errors;
  ASSERT_TRUE(ParseCatalogue(R"({"Views": [{"id": 5, "defPosition": [0, 0.1, 0], "defRotation": [0, 0, 90],
                                 "lobbyPosition": [0.2, 0, 0], "lobbyRotation": [45, 0, 0]}]})",
                             "Data/WeaponsData.json", w, errors));
  ASSERT_EQ(w.Views.size(), 1u);
  EXPECT_EQ(w.Views[0].defPosition, glm::vec3(0.0f, 0.1f, 0.0f));
  EXPECT_EQ(w.Views[0].defRotation, glm::vec3(0.0f, 0.0f, 90.0f));
  EXPECT_EQ(w.Views[0].lobbyPosition, glm::vec3(0.2f, 0.0f, 0.0f));
  EXPECT_EQ(w.Views[0].lobbyRotation, glm::vec3(45.0f, 0.0f, 0.0f));
}

TEST_F(CatalogueLoaderTest, EveryWrongMemberIsReportedWithItsPathAndTheRestIsRead) {
  GameSettings s;
  CatalogueErrors errors;
  EXPECT_FALSE(ParseCatalogue(R"({"Bots": {"BotsNumber": "six", "BotsNumberTutorial": 2},
                                  "Network": {"gameTime": true},
                                  "Miner": {"minerDurationSec": 1e3, "maxMinerChest": 3000000000},
                                  "Icons": {"Quality2Color": [1, 0, 0], "leaguesBg": ["a", 5]},
                                  "DebugWithoutBots": 1})",
                              "Data/GameSettings.json", s, errors));
  // The messages come in the order in which the record's members are read, not in the order of the
  // text: Bots stands first in the JSON but is reported after Network and Icons. The value 1e3 is
  // refused because JSON's exponent form makes it a floating-point number, and 3000000000 is above
  // 2147483647, the largest 32-bit signed integer.
  const std::vector<std::string> expected = {
      "Data/GameSettings.json: Network.gameTime: expected a number, found true",
      "Data/GameSettings.json: Icons.Quality2Color: expected [r, g, b, a], found an array",
      "Data/GameSettings.json: Icons.leaguesBg[1]: expected a string, found 5",
      "Data/GameSettings.json: Bots.BotsNumber: expected an integer, found a string",
      "Data/GameSettings.json: Miner.minerDurationSec: expected an integer, found 1000.0",
      "Data/GameSettings.json: Miner.maxMinerChest: the integer 3000000000 is out of range",
      "Data/GameSettings.json: DebugWithoutBots: expected true or false, found 1",
  };
  EXPECT_EQ(errors, expected);
  // A wrong member does not stop its neighbours from being read, and it keeps its own default, as
  // BotsNumber and gameTime show.
  EXPECT_EQ(s.Bots.BotsNumberTutorial, 2);
  EXPECT_EQ(s.Bots.BotsNumber, 0);
  EXPECT_EQ(s.Network.gameTime, 120.0f);
}

TEST_F(CatalogueLoaderTest, BrokenTextAndATopThatIsNoObjectAreErrors) {
  LevelsData levels;
  CatalogueErrors errors;
  EXPECT_FALSE(ParseCatalogue("{\"expForLevel\": [1, 2", "Data/Levels.json", levels, errors));
  EXPECT_FALSE(ParseCatalogue("[1, 2]", "Data/Levels.json", levels, errors));
  EXPECT_FALSE(ParseCatalogue("", "Data/Levels.json", levels, errors));
  // Each of the three calls appended one message, so one error list can collect the results of
  // several files.
  ASSERT_EQ(errors.size(), 3u);
  // The text is 21 characters long, so the end of input is reported at column 22.
  EXPECT_EQ(errors[0],
            "Data/Levels.json: bad JSON at line 1, column 22: syntax error while parsing array - unexpected end of "
            "input; expected ']'");
  EXPECT_EQ(errors[1], "Data/Levels.json: expected a JSON object at the top, found array");
  // Searching backwards from position 0 tests only for the prefix, which leaves the rest of the
  // parser's wording open.
  EXPECT_EQ(errors[2].rfind("Data/Levels.json: bad JSON at line 1, column 1: ", 0), 0u) << errors[2];
}

TEST_F(CatalogueLoaderTest, PerkListsDistinguishNoneFromEmpty) {
  WeaponsData w;
  CatalogueErrors errors;
  ASSERT_TRUE(ParseCatalogue(R"({"Weapons": [{"bonusStats": {"perks": null}}, {"bonusStats": {"perks": []}},
                                              {"bonusStats": {"perks": [{"perk": 18, "level": 2}]}}]})",
                             "w", w, errors));
  // A null list means that no perks are given, while an empty list is a value of its own; code
  // that reads perks has to tell the two apart.
  EXPECT_FALSE(w.Weapons[0].bonusStats.perks.has_value());
  ASSERT_TRUE(w.Weapons[1].bonusStats.perks.has_value());
  EXPECT_TRUE(w.Weapons[1].bonusStats.perks->empty());
  ASSERT_EQ(w.Weapons[2].bonusStats.perks->size(), 1u);
  EXPECT_EQ((*w.Weapons[2].bonusStats.perks)[0].perk, PerkType::Damage);
  EXPECT_EQ((*w.Weapons[2].bonusStats.perks)[0].level, 2);
}

TEST_F(CatalogueLoaderTest, DefaultPerkIsATypeOfTheListOrARecordOfItsOwn) {
  CatalogueErrors errors;
  PerksData byType;
  // A plain number names a perk type, and Init finds the entry of the list with that type.
  ASSERT_TRUE(ParseCatalogue(R"({"Perks": [{"id": 4, "type": 18, "upgrades": [0, 1]}], "DefaultPerk": 18})", "p",
                             byType, errors));
  byType.Init();
  ASSERT_NE(byType.DefaultPerk, nullptr);
  // The pointer leads into Perks and not to a copy, so it is tied to that list's storage.
  EXPECT_EQ(byType.DefaultPerk, &byType.Perks[0]);

  PerksData own;
  // An object instead of a number is a record of its own, so it works even with an empty list.
  ASSERT_TRUE(
      ParseCatalogue(R"({"Perks": [], "DefaultPerk": {"id": 9, "type": 17, "upgrades": [0]}})", "p", own, errors));
  own.Init();
  ASSERT_NE(own.DefaultPerk, nullptr);
  EXPECT_EQ(own.DefaultPerk->id, 9);

  PerksData wrong;
  EXPECT_FALSE(ParseCatalogue(R"({"DefaultPerk": "Damage"})", "p", wrong, errors));
  // The error list is shared by all three parses, so the newest message is the last one.
  EXPECT_EQ(errors.back(), "p: DefaultPerk: expected an integer, found a string");
}

TEST_F(CatalogueLoaderTest, LoadCataloguesFillsTheFourSlots) {
  std::string error = "untouched";
  ASSERT_TRUE(LoadCatalogues(&error)) << error;
  ASSERT_NE(Core::GameData, nullptr);
  ASSERT_NE(Core::WeaponsData, nullptr);
  ASSERT_NE(Core::GameSettings, nullptr);
  ASSERT_NE(Core::Equipment, nullptr);
  // These counts and values belong to the valid fixture; a change to its files must be carried
  // over here.
  EXPECT_EQ(Core::GameData->Skins.size(), 3u);
  EXPECT_EQ(Core::WeaponsData->Weapons.size(), 3u);
  EXPECT_EQ(Core::GameSettings->Bots.BotsNumber, 6);
  EXPECT_EQ(Core::Equipment->items.size(), 1u);
  EXPECT_EQ(Core::Equipment->items[0].charBonus.baseHealth, 50);
}

TEST_F(CatalogueLoaderTest, AMissingPartStopsLoadingWithTheFileNamed) {
  const std::string dir = copyOfValidAssets();
  std::filesystem::remove(dir + "/Data/DailyQuestsData.json");
  // The trailing comma makes the closing bracket at column 25 the unexpected character.
  writeFile(dir + "/Data/Levels.json", "{\"expForLevel\": [0, 100,]}");
  engine::Resources::setAssetsDir(dir);
  std::string error;
  EXPECT_FALSE(LoadCatalogues(&error));
  // Loading goes on after the first bad part, so both problems are reported in one text, separated
  // by a newline and with none at the end.
  EXPECT_EQ(error,
            "Data/Levels.json: bad JSON at line 1, column 25: syntax error while parsing value - unexpected ']'; "
            "expected '[', '{', or a literal\n"
            "Data/DailyQuestsData.json: the file is missing or cannot be read");
  // A failed load leaves the slots empty instead of publishing a partly read package.
  EXPECT_EQ(Core::GameData, nullptr);
  EXPECT_EQ(Core::WeaponsData, nullptr);
}

}  // namespace
}  // namespace volley::testing
