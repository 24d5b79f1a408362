// Tests of the catalogue check behind `volley check-assets`.
#include "catalogues/AssetCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "CatalogueTestSupport.h"

namespace volley::testing {
namespace {

using Json = nlohmann::ordered_json;

// Runs CheckCatalogues over an assets folder and compares the messages it returns. Joining them
// with a newline after each lets one comparison check their number, order and wording, and an
// empty list becomes an empty string. The valid fixture and the shipped assets must give no
// messages. The other tests take a writable copy of the fixture, damage it, and look for the
// messages that this damage causes. The fixture files themselves are left untouched, so the tests
// do not depend on each other.
std::string join(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

// Adds patch to the set-up and clean-up of CatalogueTest. Its edits work on parsed JSON, so they
// can change, add or remove values but cannot produce bad syntax or a key that stands twice; tests
// of those overwrite the file or edit its raw text.
class AssetCheckTest : public CatalogueTest {
 protected:
  // Rewrites one file of a copy of the valid fixture through `edit`.
  void patch(const std::string& dir, const std::string& file, const std::function<void(Json&)>& edit) {
    const std::string path = dir + "/Data/" + file;
    std::ifstream in(path);
    // The whole file is in memory before writeFile truncates the same path. A file that does not
    // parse throws here and fails the test.
    Json j = Json::parse(in);
    edit(j);
    writeFile(path, j.dump(1));
  }
};

TEST_F(AssetCheckTest, ValidFixturePassesWithoutMessages) {
  EXPECT_EQ(join(CheckCatalogues(ValidCatalogueAssets())), "");
}

// Reads the real assets folder in place, so this test depends on content as well as code: a
// catalogue change that breaks a rule fails here.
TEST_F(AssetCheckTest, ShippedCataloguesPass) { EXPECT_EQ(join(CheckCatalogues(ShippedAssets())), ""); }

TEST_F(AssetCheckTest, BadJsonIsReportedWithLineAndColumn) {
  const std::string dir = copyOfValidAssets();
  // The copy already holds a Levels.json, and without overwrite_existing copy_file would throw
  // instead of replacing it.
  std::filesystem::copy_file(CatalogueFixtures() + "/broken/Levels.json", dir + "/Data/Levels.json",
                             std::filesystem::copy_options::overwrite_existing);
  const auto messages = CheckCatalogues(dir);
  // Must stop the test on a wrong count, because the next check indexes the first message.
  ASSERT_EQ(messages.size(), 1u) << join(messages);
  EXPECT_EQ(messages[0],
            "Data/Levels.json: bad JSON at line 3, column 11: syntax error while parsing array - unexpected number "
            "literal; expected ']'");
}

// Searches for single messages instead of comparing the full list, so further messages from the
// same broken file do not fail it. The newline inside each searched text makes sure that the
// message ends there.
TEST_F(AssetCheckTest, MembersOfTheWrongKindAreEachNamedByPath) {
  const std::string dir = copyOfValidAssets();
  std::filesystem::copy_file(CatalogueFixtures() + "/broken/WeaponsData.json", dir + "/Data/WeaponsData.json",
                             std::filesystem::copy_options::overwrite_existing);
  const std::string all = join(CheckCatalogues(dir));
  EXPECT_NE(all.find("Data/WeaponsData.json: Weapons[1].quality: expected an integer, found a string\n"),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("Data/WeaponsData.json: Weapons[1].bonusStats.damage: expected an integer, found 120.5\n"),
            std::string::npos)
      << all;
  // The path and the expected shape are the point here: a list that does not fit [x, y, z] is only
  // called an array, without its contents.
  EXPECT_NE(all.find("Data/WeaponsData.json: Views[0].defScale: expected [x, y, z], found an array\n"),
            std::string::npos)
      << all;
}

TEST_F(AssetCheckTest, AMissingFileIsNamed) {
  const std::string dir = copyOfValidAssets();
  std::filesystem::remove(dir + "/Data/BotNames.json");
  // The full comparison also shows that a missing file gives one message and no follow-on errors
  // from checks that would have used its names.
  EXPECT_EQ(join(CheckCatalogues(dir)), "Data/BotNames.json: the file is missing or cannot be read\n");
}

// One edit to one catalogue. The file is named relative to Data/, and edit receives the parsed
// top-level object.
struct ContentCase {
  const char* name;
  const char* file;
  std::function<void(Json&)> edit;
  std::vector<std::string> messages;  // all of them, in order
};

TEST_F(AssetCheckTest, BrokenContentIsReportedPrecisely) {
  // Each edit breaks one rule of an otherwise valid package, so the expected list is everything
  // that follows from it. In the falling level table, entry 3 becomes 200 while entry 2 is 250, so
  // the check names index 3 and both numbers. The duplicated skin is appended to three skins and
  // is therefore reported at index 3. Raising one bot's skillMaxLevel to 3 gives four messages,
  // one for each kind of item that lacks quality 2.
  const std::vector<ContentCase> cases = {
      {"trophy road one reward short",
       "GameData.json",
       [](Json& j) { j["TrophyRoad"]["freeRewards"].erase(0); },
       {"Data/GameData.json: TrophyRoad.freeRewards: has 6 rewards for 7 arenas"}},
      {"duplicate skin id",
       "GameData.json",
       [](Json& j) { j["Skins"].push_back(j["Skins"][1]); },
       {"Data/GameData.json: Skins[3] (id 3): the id is used twice"}},
      {"arena id 0",
       "GameData.json",
       [](Json& j) { j["Worlds"]["leagues"][1]["worlds"][0]["arenas"][1]["id"] = 0; },
       {"Data/GameData.json: Worlds.leagues[1].worlds[0] (id 1).arenas[1] (id 0): an arena id must not be 0"}},
      {"reward of a missing skin",
       "GameSettings.json",
       [](Json& j) { j["Offers"]["all"][0]["rewards"][0]["valueInt"] = 77; },
       {"Data/GameSettings.json: Offers.all[0] (id 1).rewards[0]: rewards skin 77, which does not exist"}},
      {"weapon without a view",
       "WeaponsData.json",
       [](Json& j) { j["Views"].erase(2); },
       {"Data/WeaponsData.json: Weapons[2] (id 7): the weapon has no view"}},
      {"reload perk that changes a fresh fighter",
       "PerksData.json",
       [](Json& j) {
         // Finds the perk by its type, so the edit does not depend on its place in the list; the
         // expected message does, and names index 2.
         for (Json& p : j["Perks"])
           if (p["type"] == 3) p["upgrades"][0] = 0.9;
       },
       {"Data/PerksData.json: Perks[2] (id 102): the level-0 value of perk type 3 must be 1, not 0.9"}},
      {"a perk type rules read is missing",
       "PerksData.json",
       [](Json& j) { j["Perks"].erase(j["Perks"].size() - 1); },
       {"Data/PerksData.json: Perks: perk type 32 is missing"}},
      {"falling level table",
       "Levels.json",
       [](Json& j) { j["expForLevel"][3] = 200; },
       {"Data/Levels.json: expForLevel[3]: 200 does not rise above 250"}},
      {"arena bots one short",
       "GameSettings.json",
       [](Json& j) { j["ArenaBots"]["leagues"][0]["World2Bots"].erase(1); },
       {"Data/GameSettings.json: ArenaBots.leagues[0].World2Bots: has 1 entries for 2 arenas"}},
      {"skill range below the budgets",
       "GameSettings.json",
       [](Json& j) { j["ArenaBots"]["leagues"][1]["World1Bots"][0]["skillMinLevel"] = -2; },
       {"Data/GameSettings.json: ArenaBots.leagues[1].World1Bots[0]: the skill range must lie within -1..11"}},
      {"bots reach a ring quality nobody sells",
       "GameSettings.json",
       [](Json& j) { j["ArenaBots"]["leagues"][1]["World1Bots"][0]["skillMaxLevel"] = 3; },
       {"Data/GameData.json: Equip.items: no armour of quality 2 that bots of skill 3 draw",
        "Data/GameData.json: Equip.items: no ring of quality 2 that bots of skill 3 draw",
        "Data/GameData.json: Skins: no skin of quality 2 that bots of skill 3 draw",
        "Data/WeaponsData.json: Weapons: no weapon of quality 2 that bots of skill 3 draw"}},
      {"quest star value without enough types",
       "DailyQuestsData.json",
       [](Json& j) { j["QuestsDaily"][6]["questType"] = 7; },
       {"Data/DailyQuestsData.json: QuestsDaily: only 5 quest types have 35 stars; a pack needs 6"}},
      {"empty hit sounds",
       "GameSettings.json",
       [](Json& j) { j["Audio"]["HitSounds"] = Json::array(); },
       {"Data/GameSettings.json: Audio.HitSounds: the list is empty"}},
  };
  for (const ContentCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new copy for each case keeps the edits from adding up.
    const std::string dir = copyOfValidAssets();
    patch(dir, c.file, c.edit);
    EXPECT_EQ(join(CheckCatalogues(dir)), join(c.messages));
    // With an error_code, remove_all reports a failed clean-up there instead of throwing, so the
    // remaining cases still run.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
}

// What the game itself refuses or warns about at start-up fails the check too, with the same
// words: a negative price, a scene name that is a path, a key twice in one object, and a text
// table that is missing, empty, binary or short of languages.
TEST_F(AssetCheckTest, WhatTheGameRefusesOrWarnsAboutAtStartUpFailsTheCheck) {
  // Here edit receives the folder and not a JSON object, because some cases delete a file, write
  // bytes or change raw text.
  struct Case {
    const char* name;
    std::function<void(const std::string& dir)> edit;
    std::vector<std::string> messages;
  };
  // Passes a file's raw bytes through change. Binary mode on both sides keeps line ends as they
  // are, and the file is read completely before it is truncated.
  auto editFile = [](const std::string& path, const std::function<void(std::string&)>& change) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    change(s);
    // The temporary stream closes at the end of this statement, so the new text is on disk before
    // the check reads it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << s;
  };
  const std::string table = "/Localizations/localization.tsv";
  const std::vector<Case> cases = {
      {"negative price",
       [this](const std::string& dir) {
         patch(dir, "GameData.json", [](Json& j) { j["Skins"][1]["price"]["priceValue"] = -5; });
       },
       {"Data/GameData.json: Skins[1].price: priceValue: a price must not be negative"}},
      {"scene name that leaves the assets folder",
       [this](const std::string& dir) {
         // Dots and slashes are both outside the permitted characters, so this relative path and
         // the absolute one in the next case break the same rule.
         patch(dir, "GameData.json", [](Json& j) {
           j["Worlds"]["leagues"][0]["worlds"][0]["arenas"][0]["availableScenes"][0] = "../../outside/evil";
         });
       },
       {"Data/GameData.json: Worlds.leagues[0].worlds[0].arenas[0]: availableScenes[0]: the scene name "
        "\"../../outside/evil\" is not a plain name (1 to 64 letters, digits, '_', '-' or spaces)"}},
      {"absolute scene name",
       [this](const std::string& dir) {
         patch(dir, "GameData.json", [](Json& j) {
           j["Worlds"]["leagues"][0]["worlds"][0]["arenas"][0]["availableScenes"][0] = "/etc/passwd";
         });
       },
       {"Data/GameData.json: Worlds.leagues[0].worlds[0].arenas[0]: availableScenes[0]: the scene name "
        "\"/etc/passwd\" is not a plain name (1 to 64 letters, digits, '_', '-' or spaces)"}},
      {"a key twice in one object",
       [&](const std::string& dir) {
         // Puts a second expForLevel right behind the opening brace. This needs a text edit, since
         // a parsed JSON object holds a key once.
         editFile(dir + "/Data/Levels.json",
                  [](std::string& s) { s.insert(s.find('{') + 1, "\"expForLevel\": [], "); });
       },
       {"Data/Levels.json: the key \"expForLevel\" stands twice in one object"}},
      {"no text table",
       [&](const std::string& dir) { std::filesystem::remove(dir + table); },
       {"Localizations/localization.tsv: the file is missing or cannot be read"}},
      {"empty text table",
       [&](const std::string& dir) { std::ofstream(dir + table, std::ios::trunc) << "\n"; },
       {"Localizations/localization.tsv: the table is empty"}},
      {"binary text table",
       [&](const std::string& dir) {
         // The explicit length of 6 keeps the NUL and the byte after it; built from the literal
         // alone, the string would end before the NUL.
         std::ofstream(dir + table, std::ios::binary | std::ios::trunc) << std::string("\x89PNG\0\x01", 6);
       },
       {"Localizations/localization.tsv: the table is not text (it holds a NUL byte or bytes that are not UTF-8)"}},
      {"text table cut short",
       [&](const std::string& dir) { editFile(dir + table, [](std::string& s) { s.resize(s.rfind('\t')); }); },
       {"Localizations/localization.tsv: line 3 (key language_english) has 10 texts for 11 languages"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = copyOfValidAssets();
    c.edit(dir);
    EXPECT_EQ(join(CheckCatalogues(dir)), join(c.messages));
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
}

}  // namespace
}  // namespace volley::testing
