// Localization: reading the text table, the starting language, look-ups and placeholders.
#include "services/Localization.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/storage/TempFolder.h"
#include "services/LocalizationTestBase.h"

namespace volley::services_test {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::SystemLanguage;
using storage::PlayerPrefs;
using PL = PseudoLanguage;

class LocalizationTest : public LocalizationTestBase {};

// Both errors of a failed look-up, with their exact texts.
void expectNotFoundLogged(const LogCapture& log, const std::string& key) {
  EXPECT_TRUE(log.contains(LogLevel::Error, "Get key 1" + key));
  EXPECT_TRUE(log.contains(LogLevel::Error, "Localization.Get: not found value for key=" + key));
}

TEST_F(LocalizationTest, TableLinesBecomeTextsOfTheLanguagesInColumnOrder) {
  Localization& loc = makeService();
  bool called = false;
  loc.Load("Localizations/localization", [&called] { called = true; });
  EXPECT_TRUE(called);

  struct Case {
    const char* key;
    PL language;
    std::optional<std::string> text;  // nothing: the language lacks the key
  };
  const Case cases[] = {
      {"two", PL::Russian, "два"},
      {"two", PL::English, "two"},          // a second row with the same key does not win
      {"two", PL::Japanese, std::nullopt},  // a short row leaves the later languages out
      {"lines", PL::Russian, "одна\nдве"},
      {"lines", PL::English, "one\ntwo"},
      {"crlf", PL::English, "crlf"},  // the carriage return is trimmed
      {"trailing", PL::English, "tail"},
      {"trailing", PL::SpanishUA, std::nullopt},  // trailing empty cells are trimmed away
      {"gap", PL::English, ""},                   // an empty cell inside a row is a text
      {"gap", PL::SpanishUA, "hueco"},
      {"spaced", PL::Russian, "с пробелом"},  // leading spaces of the line go
      {"spaced", PL::English, "spaced"},
      {"ideo", PL::English, "end"},   // so does an ideographic space
      {"last", PL::English, "last"},  // a last line without a line feed
      {"full", PL::Russian, "ru"},
      {"full", PL::English, "en"},
      {"full", PL::SpanishUA, "es"},
      {"full", PL::PortugueseEU, "pt"},
      {"full", PL::French, "fr"},
      {"full", PL::German, "de"},
      {"full", PL::Japanese, "ja"},
      {"full", PL::Korean, "ko"},
      {"full", PL::ChineseCN, "zh-CN"},
      {"full", PL::ChineseTW, "zh-TW"},
      {"full", PL::Thai, "th"},  // the cells after the twelfth are ignored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " in language " + std::to_string(static_cast<int>(c.language)));
    loc.SetLanguage(c.language);
    LogCapture log;
    EXPECT_EQ(loc.Get(c.key), c.text.value_or(c.key));
    if (c.text) {
      EXPECT_EQ(log.count(LogLevel::Error), 0);
    } else {
      EXPECT_EQ(log.count(LogLevel::Error), 2);
      expectNotFoundLogged(log, c.key);
    }
  }
}

TEST_F(LocalizationTest, HeaderEmptyLinesKeysWithoutTextsAndBlankKeysAreIgnored) {
  Localization& loc = makeService();
  loc.Load("Localizations/localization", nullptr);

  const std::set<std::string> expected = {"two",    "lines", "crlf",         "trailing", "gap", "full",
                                          "spaced", "ideo",  "placeholders", "p12",      "last"};
  std::set<std::string> russian;
  for (const auto& [key, cue] : loc.langs.at(PL::Russian).cues) {
    EXPECT_EQ(cue.key, key);
    russian.insert(key);
  }
  EXPECT_EQ(russian, expected);
  // No language holds a key made from the header, from a key-only line, or from the first text
  // of a line whose key cell is empty (that would shift every language by one column).
  for (const auto& [language, data] : loc.langs)
    for (const char* key : {"header_key", "lonely", "lonely_tab", "", "сирота", "пробел"})
      EXPECT_EQ(data.cues.count(key), 0u) << key;
  EXPECT_EQ(loc.langs.at(PL::English).cues.count("orphan"), 0u);
}

TEST_F(LocalizationTest, ALineWithAnEmptyKeyCellDoesNotShiftItsTextsIntoTheNextLanguage) {
  Localization& loc = loadedService(PL::Russian);
  LogCapture log;
  // Trimmed before the key is read, "\tсирота\torphan" would give key "сирота" → Russian "orphan".
  EXPECT_EQ(loc.Get("сирота"), "сирота");
  expectNotFoundLogged(log, "сирота");
  loc.SetLanguage(PL::English);
  EXPECT_EQ(loc.Get("пробел"), "пробел");
}

TEST_F(LocalizationTest, LoadBuildsOneEntryPerOfferedLanguageInColumnOrder) {
  Localization& loc = makeService();
  loc.Load("Localizations/localization", nullptr);
  ASSERT_EQ(loc.langs.size(), 11u);
  ASSERT_EQ(loc.locales.size(), loc.languages.size());
  for (size_t i = 0; i < loc.languages.size(); ++i) {
    const LangData& data = loc.langs.at(loc.languages[i]);
    EXPECT_EQ(data.index, static_cast<int32_t>(i));
    EXPECT_EQ(data.sysLang, loc.languages[i]);
  }
  // Russian stands as current while loading; the current language itself is left alone.
  EXPECT_EQ(loc.lang, &loc.langs.at(PL::Russian));
  EXPECT_EQ(loc.currentLang, PL::Unknown);
  for (PL notOffered : {PL::Unknown, PL::SpanishLAT, PL::PortugueseBR}) EXPECT_EQ(loc.langs.count(notOffered), 0u);
}

TEST_F(LocalizationTest, AMissingTableIsLoggedCallsBackAndLeavesKeysAsTexts) {
  Localization& loc = makeService();
  LogCapture log;
  bool called = false;
  loc.Load("Localizations/absent", [&called] { called = true; });
  EXPECT_TRUE(called);
  EXPECT_TRUE(log.contains(LogLevel::Error, "Localization Load Failed :: can't load file Localizations/absent"));
  EXPECT_TRUE(loc.langs.empty());

  loc.SetLanguage(PL::English);
  EXPECT_EQ(loc.Get("two"), "two");
  expectNotFoundLogged(log, "two");
}

TEST_F(LocalizationTest, InitWithoutATableStillChoosesAndStoresALanguage) {
  engine::Resources::setAssetsDir(fixtureAssets(""));
  engine::Application::setSystemLanguage(SystemLanguage::German);
  Localization& loc = makeService();
  LogCapture log;
  loc.Init();
  EXPECT_TRUE(log.contains(LogLevel::Error, "Localization Load Failed :: can't load file Localizations/localization"));
  EXPECT_EQ(loc.currentLang, PL::German);
  EXPECT_EQ(PlayerPrefs::GetInt("LANGUAGE", -1), 8);
  EXPECT_EQ(loc.Get("settings"), "settings");
}

TEST_F(LocalizationTest, SetLanguageStoresTheChoiceAndRaisesTheChange) {
  Localization& loc = loadedService(PL::English);
  int languageChanges = 0;
  int settingsChanges = 0;
  loc.OnLanguageChanged.add(this, [&languageChanges] { ++languageChanges; });
  settings->onSettingsChanged.add(this, [&settingsChanges] { ++settingsChanges; });

  loc.SetLanguage(PL::Russian);
  EXPECT_EQ(loc.currentLang, PL::Russian);
  EXPECT_EQ(loc.lang, &loc.langs.at(PL::Russian));
  EXPECT_EQ(loc.Get("two"), "два");
  EXPECT_EQ(settings->Language(), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("LANGUAGE", -1), 2);
  EXPECT_EQ(languageChanges, 1);
  EXPECT_EQ(settingsChanges, 1);
}

TEST_F(LocalizationTest, TagsReplaceFromTheLastToTheFirst) {
  Localization& loc = loadedService(PL::English);
  EXPECT_EQ(loc.Get("placeholders", {"3", "10"}), "Won 3 of 10");
  // "%tag" replaced first would eat the start of "%tag12" and "%tag2"; every "%tag" is replaced.
  EXPECT_EQ(loc.Get("p12", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"}), "l b a a");
  EXPECT_EQ(loc.Get("placeholders", {}), "Won %tag of %tag2");
  // A tag's own text is not searched again.
  EXPECT_EQ(loc.Get("placeholders", {"%tag2", "x"}), "Won %tag2 of x");
  loc.SetLanguage(PL::Russian);
  EXPECT_EQ(loc.Get("placeholders", {"3", "10"}), "3 из 10");
}

TEST_F(LocalizationTest, LanguageNameKeysNameEveryOfferedLanguageAndNoOther) {
  Localization& loc = makeService(false);
  std::set<std::string> keys;
  for (PL language : loc.languages) {
    const std::string key = Localization::LanguageNameKey(language);
    EXPECT_TRUE(key.starts_with("language_")) << key;
    keys.insert(key);
  }
  EXPECT_EQ(keys.size(), loc.languages.size());
  for (PL notOffered : {PL::Unknown, PL::SpanishLAT, PL::PortugueseBR})
    EXPECT_EQ(Localization::LanguageNameKey(notOffered), "");
}

// --- the starting language

struct StartCase {
  const char* name;
  SystemLanguage system;
  int stored;  // LocalSettings::Language before start-up
  PL chosen;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class LocalizationStartTest : public LocalizationTestBase, public ::testing::WithParamInterface<StartCase> {};

TEST_P(LocalizationStartTest, ChoosesTheLanguageWritesItBackAndAnnouncesItOnce) {
  const StartCase& c = GetParam();
  engine::Application::setSystemLanguage(c.system);
  settings->SetLanguage(c.stored);
  Localization& loc = makeService();
  int changes = 0;
  loc.OnLanguageChanged.add(this, [&changes] { ++changes; });

  loc.Init();
  EXPECT_EQ(loc.currentLang, c.chosen);
  EXPECT_EQ(loc.lang, &loc.langs.at(c.chosen));
  EXPECT_EQ(settings->Language(), static_cast<int>(c.chosen));
  EXPECT_EQ(PlayerPrefs::GetInt("LANGUAGE", -1), static_cast<int>(c.chosen));
  EXPECT_EQ(changes, 1);
}

INSTANTIATE_TEST_SUITE_P(
    SystemLanguageWhenNoneStored, LocalizationStartTest,
    ::testing::Values(StartCase{"Spanish", SystemLanguage::Spanish, 0, PL::SpanishUA},
                      StartCase{"Portuguese", SystemLanguage::Portuguese, 0, PL::PortugueseEU},
                      StartCase{"Italian", SystemLanguage::Italian, 0, PL::English},
                      StartCase{"Hindi", SystemLanguage::Hindi, 0, PL::English},
                      StartCase{"Unknown", SystemLanguage::Unknown, 0, PL::English},
                      StartCase{"English", SystemLanguage::English, 0, PL::English},
                      StartCase{"Russian", SystemLanguage::Russian, 0, PL::Russian},
                      StartCase{"French", SystemLanguage::French, 0, PL::French},
                      StartCase{"German", SystemLanguage::German, 0, PL::German},
                      StartCase{"Japanese", SystemLanguage::Japanese, 0, PL::Japanese},
                      StartCase{"Korean", SystemLanguage::Korean, 0, PL::Korean},
                      StartCase{"Chinese", SystemLanguage::Chinese, 0, PL::ChineseCN},
                      StartCase{"ChineseSimplified", SystemLanguage::ChineseSimplified, 0, PL::ChineseCN},
                      StartCase{"ChineseTraditional", SystemLanguage::ChineseTraditional, 0, PL::ChineseTW},
                      StartCase{"Thai", SystemLanguage::Thai, 0, PL::Thai}),
    [](const auto& p) { return std::string(p.param.name); });

INSTANTIATE_TEST_SUITE_P(
    StoredChoice, LocalizationStartTest,
    ::testing::Values(StartCase{"GermanBeatsTheSystemLanguage", SystemLanguage::Russian, 8, PL::German},
                      StartCase{"ThaiOnAnEnglishDevice", SystemLanguage::English, 13, PL::Thai},
                      StartCase{"SpanishLATIsNotOffered", SystemLanguage::Spanish, 3, PL::English},
                      StartCase{"PortugueseBRIsNotOffered", SystemLanguage::Portuguese, 6, PL::English},
                      StartCase{"AnUnknownCode", SystemLanguage::Russian, 99, PL::English},
                      StartCase{"ANegativeCode", SystemLanguage::Russian, -4, PL::English}),
    [](const auto& p) { return std::string(p.param.name); });

// --- the shipped table

class ShippedLocalizationTableTest : public LocalizationTestBase {};

TEST_F(ShippedLocalizationTableTest, EveryOfferedLanguageHoldsEveryKey) {
  engine::Resources::setAssetsDir(shippedAssets());
  const std::optional<std::string> raw = engine::Resources::LoadText("Localizations/localization");
  ASSERT_TRUE(raw.has_value());
  EXPECT_TRUE(raw->starts_with("key\tru\ten\tes\tpt\tfr\tde\tja\tko\tzh-CN\tzh-TW\tth\n"));

  Localization& loc = makeService();
  LogCapture log;
  loc.Init();
  EXPECT_EQ(log.count(LogLevel::Error), 0);
  EXPECT_EQ(log.count(LogLevel::Warning), 0);  // no key stands twice

  std::set<std::string> allKeys;
  for (const auto& [language, data] : loc.langs)
    for (const auto& [key, cue] : data.cues) allKeys.insert(key);
  for (const char* key :
       {"loading", "connecting", "offline_mode", "ok", "cancel", "yes", "no", "back", "settings", "sound", "fps60",
        "sensitivity", "language", "reset_progress", "reset_confirm", "quit_confirm"})
    EXPECT_EQ(allKeys.count(key), 1u) << key;
  for (PL language : loc.languages) EXPECT_EQ(allKeys.count(Localization::LanguageNameKey(language)), 1u);

  for (PL language : loc.languages) {
    const LangData& data = loc.langs.at(language);
    EXPECT_EQ(data.cues.size(), allKeys.size()) << "short rows in language " << data.index;
    for (const auto& [key, cue] : data.cues) EXPECT_FALSE(cue.value.empty()) << key << " in language " << data.index;
  }
  // A row longer than the table would lose its extra cells without a word.
  size_t lineNo = 0;
  for (size_t start = 0; start < raw->size(); ++lineNo) {
    size_t end = raw->find('\n', start);
    if (end == std::string::npos) end = raw->size();
    const std::string line = raw->substr(start, end - start);
    if (!line.empty()) {
      EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 11) << lineNo;
    }
    start = end + 1;
  }
}

}  // namespace
}  // namespace volley::services_test

namespace volley::services_test {
namespace {

// A table that is empty or binary is a warning naming the file and is not read (keys stand in
// for texts, as without a table); a table short of columns is read and still warned about only
// by the package check, since the game tolerates short rows.
TEST_F(LocalizationTest, ADamagedTableIsReportedByNameAndGarbageIsNotRead) {
  storage::TempFolder assets;
  std::filesystem::create_directories(assets.path + "/Localizations");
  const std::string file = assets.path + "/Localizations/localization.tsv";
  engine::Resources::setAssetsDir(assets.path);
  struct Case {
    const char* name;
    std::string content;
    const char* warning;  // null: no warning
    bool read;
  };
  const Case cases[] = {
      {"empty", "", "is damaged: the table is empty", false},
      {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "is damaged: the table is not text", false},
      {"cut inside a character", "key\tru\nhello\t\xD0", "is damaged: the table is not text", false},
      {"no header", "hello there\nworld\tWorld\n", "is damaged: the first line is no header", true},
      {"short rows", "key\tru\ten\nhello\tПривет\n", nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.content;
    Localization& loc = makeService();
    LogCapture log;
    loc.Load("Localizations/localization", nullptr);
    if (c.warning) {
      EXPECT_TRUE(log.contains(LogLevel::Warning, "Localization: the table " + file + " " + c.warning));
    } else {
      EXPECT_EQ(log.count(LogLevel::Warning), 0);
    }
    EXPECT_EQ(loc.langs.empty(), !c.read);
  }
}

}  // namespace
}  // namespace volley::services_test
