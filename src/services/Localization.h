// Localization: the game's texts by key in the current language, read from one tab-separated table.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace volley {

// A language of the game. The number is what LocalSettings::Language stores and what other code
// compares with, so the values never change. SpanishLAT and PortugueseBR exist but are not offered.
enum class PseudoLanguage : int32_t {
  Unknown = 0,  // as a stored choice: none chosen
  English = 1,
  Russian = 2,
  SpanishLAT = 3,
  SpanishUA = 4,
  PortugueseEU = 5,
  PortugueseBR = 6,
  French = 7,
  German = 8,
  Japanese = 9,
  Korean = 10,
  ChineseTW = 11,
  ChineseCN = 12,
  Thai = 13,
};

// One text of one language.
struct CueData {
  std::string key;
  std::string value;
};

// The texts of one offered language.
struct LangData {
  int32_t index = 0;                                 // position in Localization::languages
  PseudoLanguage sysLang = PseudoLanguage::Unknown;  // the language these texts are in
  std::map<std::string, CueData, std::less<>> cues;
};

// The registry service Core::Localization. Screens ask Get(key) and ask again on OnLanguageChanged.
// The table is read once at start-up and kept for the whole run.
class Localization : public engine::Component {
 public:
  using PseudoLanguage = volley::PseudoLanguage;

  // Fills the conformity map, loads "Localizations/localization" and chooses the starting
  // language: the stored choice, else the device's language, else English. Always ends with one
  // SetLanguage, so the choice is written back to the settings.
  void Init();
  // Reads the table from the text resource `locPath`; `callback` runs when done, also when the
  // resource is missing (the maps then stay as they were, empty at start-up). A table with
  // TableProblems is reported as a warning naming the file; one that is empty or not text is
  // not read at all (keys then show as themselves, as without a table).
  void Load(const std::string& locPath, std::function<void()> callback);
  // Replaces the texts with those of `text`, a whole table as the resource would hold it; Load
  // does this once it has read the resource.
  void LoadFromText(std::string_view text);
  // What makes `text` no usable table, one line each: empty, not text (a NUL byte or bytes that
  // are not UTF-8), no header line, no key with a text. With `everyLanguage` (the package check)
  // also each row whose texts do not cover every offered language. Empty when in order.
  std::vector<std::string> TableProblems(std::string_view text, bool everyLanguage) const;
  // Makes `newLang` current, stores it in LocalSettings::Language and raises OnLanguageChanged.
  void SetLanguage(PseudoLanguage newLang);
  // The current language's text for `key`; a missing key logs two errors and gives the key itself.
  std::string Get(const std::string& key);
  // The same with placeholders filled: tags[0] replaces "%tag", tags[i-1] replaces "%tag<i>" for
  // i ≥ 2. Replaced from the last tag to the first, so "%tag" never eats the start of "%tag12".
  std::string Get(const std::string& key, const std::vector<std::string>& tags);

  // The key of the language's own name ("language_german"), shown by the language picker;
  // empty for a language that is not offered.
  static std::string LanguageNameKey(PseudoLanguage language);
  // Reads an enumeration name such as "German" (scene files may name a language so); false, and
  // `out` untouched, for an unknown name.
  static bool ParseLanguageName(std::string_view name, PseudoLanguage& out);

  // Device system language → game language; filled by Init.
  std::map<engine::SystemLanguage, PseudoLanguage> conformity;
  // Locale tags, parallel to `languages`.
  std::vector<std::string> locales = {"ru", "en", "es-eu", "pt-eu", "fr", "de", "ja", "ko", "zh-s", "zh-t", "th"};
  // The offered languages, in the order of the table's text columns.
  std::vector<PseudoLanguage> languages = {
      PseudoLanguage::Russian,   PseudoLanguage::English,   PseudoLanguage::SpanishUA, PseudoLanguage::PortugueseEU,
      PseudoLanguage::French,    PseudoLanguage::German,    PseudoLanguage::Japanese,  PseudoLanguage::Korean,
      PseudoLanguage::ChineseCN, PseudoLanguage::ChineseTW, PseudoLanguage::Thai};
  PseudoLanguage currentLang = PseudoLanguage::Unknown;
  // Raised after every language change.
  engine::Event<> OnLanguageChanged;
  // One entry per offered language once a table has loaded.
  std::map<PseudoLanguage, LangData> langs;
  // The texts of the current language, an entry of `langs`; null before a table has loaded or
  // when the current language is not offered.
  LangData* lang = nullptr;

  void onDestroy() override;

 private:
  void chooseLanguage(PseudoLanguage language);
  void parseTable(std::string_view text);
};

}  // namespace volley
