// Localization: loading the text table, choosing the language and looking texts up.
#include "services/Localization.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "core/Core.h"
#include "core/LocalSettings.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Utf8.h"

namespace volley {

namespace {

using engine::SystemLanguage;

// Reads a tab-separated text table into one key-to-text map per language and answers lookups from
// the map of the current language. Init loads the table first and then picks a language, because
// SetLanguage finds its map among those the load has built. Load checks the raw text with
// TableProblems before LoadFromText replaces the old maps, so an unreadable table leaves the
// earlier texts in place. Without a map or a matching key, Get returns the key itself, so callers
// get a string in either case.
constexpr std::string_view kTablePath = "Localizations/localization";
// Stands for a line break inside a cell, since a real one would end the row.
constexpr std::string_view kNewlineMark = "<newline>";

// White space as the table's trimming knows it: ASCII and the Unicode spaces (UTF-8), so that an
// ideographic space closing a Japanese cell goes too.
constexpr std::array<std::string_view, 25> kWhiteSpace = {" ",
                                                          "\t",
                                                          "\n",
                                                          "\v",
                                                          "\f",
                                                          "\r",
                                                          "\xC2\x85",
                                                          "\xC2\xA0",
                                                          "\xE1\x9A\x80",
                                                          "\xE2\x80\x80",
                                                          "\xE2\x80\x81",
                                                          "\xE2\x80\x82",
                                                          "\xE2\x80\x83",
                                                          "\xE2\x80\x84",
                                                          "\xE2\x80\x85",
                                                          "\xE2\x80\x86",
                                                          "\xE2\x80\x87",
                                                          "\xE2\x80\x88",
                                                          "\xE2\x80\x89",
                                                          "\xE2\x80\x8A",
                                                          "\xE2\x80\xA8",
                                                          "\xE2\x80\xA9",
                                                          "\xE2\x80\xAF",
                                                          "\xE2\x81\x9F",
                                                          "\xE3\x80\x80"};

// Length in bytes of the one white space character at the start, up to three; 0 means none and
// ends the loop in trim.
size_t leadingSpaceLength(std::string_view s) {
  for (std::string_view w : kWhiteSpace)
    if (s.starts_with(w)) return w.size();
  return 0;
}

// Each entry is a whole UTF-8 character beginning with its lead byte, so in valid text a match
// never cuts another character in half.
size_t trailingSpaceLength(std::string_view s) {
  for (std::string_view w : kWhiteSpace)
    if (s.ends_with(w)) return w.size();
  return 0;
}

// Returns a view into the caller's text without copying, so that text must outlive the result.
// Text of nothing but white space comes back empty.
std::string_view trim(std::string_view s) {
  while (size_t n = leadingSpaceLength(s)) s.remove_prefix(n);
  while (size_t n = trailingSpaceLength(s)) s.remove_suffix(n);
  return s;
}

// Every occurrence, left to right; inserted text is not searched again.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  // An empty `from` matches at every position, so the loop below would never end.
  if (from.empty()) return;
  size_t pos = 0;
  while ((pos = text.find(from, pos)) != std::string::npos) {
    text.replace(pos, from.size(), to);
    pos += to.size();
  }
}

// Gives one part more than there are separators and keeps empty ones: "a\t\tb" gives "a", "" and
// "b". Even empty text gives one part, so callers may read the first without a check. The parts
// are views into `text`.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

// No NUL byte and well-formed UTF-8.
bool isText(std::string_view text) { return text.find('\0') == std::string_view::npos && engine::IsValidUtf8(text); }

struct LanguageName {
  PseudoLanguage language;
  std::string_view name;     // the enumeration's name
  std::string_view nameKey;  // the table key of the language's own name; empty when not offered
};

// LanguageNameKey searches this by value and ParseLanguageName by name; a new language needs a row
// here, and the array size raised, before either finds it.
constexpr std::array<LanguageName, 14> kLanguageNames = {{
    {PseudoLanguage::Unknown, "Unknown", ""},
    {PseudoLanguage::English, "English", "language_english"},
    {PseudoLanguage::Russian, "Russian", "language_russian"},
    {PseudoLanguage::SpanishLAT, "SpanishLAT", ""},
    {PseudoLanguage::SpanishUA, "SpanishUA", "language_spanish"},
    {PseudoLanguage::PortugueseEU, "PortugueseEU", "language_portuguese"},
    {PseudoLanguage::PortugueseBR, "PortugueseBR", ""},
    {PseudoLanguage::French, "French", "language_french"},
    {PseudoLanguage::German, "German", "language_german"},
    {PseudoLanguage::Japanese, "Japanese", "language_japanese"},
    {PseudoLanguage::Korean, "Korean", "language_korean"},
    {PseudoLanguage::ChineseTW, "ChineseTW", "language_chinese_traditional"},
    {PseudoLanguage::ChineseCN, "ChineseCN", "language_chinese_simplified"},
    {PseudoLanguage::Thai, "Thai", "language_thai"},
}};

}  // namespace

// Spanish, Portuguese and Chinese each have several variants here, so this map settles which one a
// device language means. Device languages without a row, such as Italian, end in English.
void Localization::Init() {
  conformity = {
      {SystemLanguage::Russian, PseudoLanguage::Russian},
      {SystemLanguage::English, PseudoLanguage::English},
      {SystemLanguage::Spanish, PseudoLanguage::SpanishUA},
      {SystemLanguage::Portuguese, PseudoLanguage::PortugueseEU},
      {SystemLanguage::French, PseudoLanguage::French},
      {SystemLanguage::German, PseudoLanguage::German},
      {SystemLanguage::Japanese, PseudoLanguage::Japanese},
      {SystemLanguage::Korean, PseudoLanguage::Korean},
      {SystemLanguage::Chinese, PseudoLanguage::ChineseCN},
      {SystemLanguage::ChineseSimplified, PseudoLanguage::ChineseCN},
      {SystemLanguage::ChineseTraditional, PseudoLanguage::ChineseTW},
      {SystemLanguage::Thai, PseudoLanguage::Thai},
  };

  // Load finishes before it returns, so the language maps are ready for the choice below.
  Load(std::string(kTablePath), [] {});

  const int stored = Core::LocalSettings ? Core::LocalSettings->Language() : 0;
  // 0 stands for no stored choice, also when there are no local settings; only then does the
  // device's language decide.
  if (stored != 0) {
    chooseLanguage(static_cast<PseudoLanguage>(stored));
    return;
  }
  auto it = conformity.find(engine::Application::systemLanguage());
  chooseLanguage(it != conformity.end() ? it->second : PseudoLanguage::English);
}

// Accepts a language only if it is in `languages`, so a stored number that is no longer offered
// gives English instead of a language without texts.
void Localization::chooseLanguage(PseudoLanguage language) {
  for (PseudoLanguage offered : languages) {
    if (offered == language) {
      SetLanguage(language);
      return;
    }
  }
  SetLanguage(PseudoLanguage::English);
}

// The callback runs once on every path, before Load returns, and is not told whether the load
// succeeded.
void Localization::Load(const std::string& locPath, std::function<void()> callback) {
  std::optional<std::string> text = engine::Resources::LoadText(locPath);
  if (!text) {
    engine::Log::error("Localization Load Failed :: can't load file " + locPath);
    if (callback) callback();
    return;
  }

  // With false, rows that lack some languages are not reported.
  const std::vector<std::string> problems = TableProblems(*text, false);
  for (const std::string& problem : problems)
    engine::Log::warning("Localization: the table " + engine::Resources::FullPath(locPath) + " is damaged: " + problem);
  // Only a zero-length table or one that is not text stops here; other problems, such as a missing
  // header, are logged and the table is still read.
  if (!problems.empty() && (text->empty() || !isText(*text))) {
    // Garbage read as texts would show on every screen; the keys are the better fallback.
    if (callback) callback();
    return;
  }

  LoadFromText(*text);
  // The maps hold their own copies of the texts, so the raw table can be freed before the callback
  // runs.
  text.reset();

  if (callback) callback();
}

// Empty or unreadable text returns at once with a single problem, since the row checks would mean
// nothing there; later problems are collected together.
std::vector<std::string> Localization::TableProblems(std::string_view text, bool everyLanguage) const {
  if (trim(text).empty()) return {"the table is empty"};
  if (!isText(text)) return {"the table is not text (it holds a NUL byte or bytes that are not UTF-8)"};
  std::vector<std::string> problems;
  const std::vector<std::string_view> lines = split(text, '\n');
  if (lines.front().find('\t') == std::string_view::npos)
    problems.push_back("the first line is no header (key, then one column per language, tab-separated)");
  size_t rowsWithTexts = 0;
  for (size_t n = 1; n < lines.size(); ++n) {
    const std::string_view row = trim(lines[n]);
    if (row.empty()) continue;
    const std::vector<std::string_view> cells = split(row, '\t');
    if (cells.size() > 1 && !trim(cells[0]).empty()) ++rowsWithTexts;
    // The extra 1 is the key cell: with three languages, a row "key\tA" has 2 cells where 4 are
    // needed and is reported as 1 text for 3 languages. Empty cells at the row's end were trimmed
    // and count as missing.
    if (everyLanguage && cells.size() < languages.size() + 1)
      problems.push_back("line " + std::to_string(n + 1) + " (key " + std::string(cells[0]) + ") has " +
                         std::to_string(cells.size() - 1) + " texts for " + std::to_string(languages.size()) +
                         " languages");
  }
  if (rowsWithTexts == 0) problems.push_back("the table holds no key with a text");
  return problems;
}

// Discards all earlier texts. Afterwards `lang` points to the first language while `currentLang`
// is unchanged, so SetLanguage must follow to bring them together.
void Localization::LoadFromText(std::string_view text) {
  // `lang` points into `langs` and would dangle after the clear.
  lang = nullptr;
  langs.clear();
  for (size_t i = 0; i < languages.size(); ++i) {
    LangData data;
    data.index = static_cast<int32_t>(i);
    data.sysLang = languages[i];
    langs.emplace(languages[i], std::move(data));
  }
  // Russian, the first column, stands as current while the table is read; Init then chooses.
  if (!languages.empty()) lang = &langs.at(languages.front());

  parseTable(text);
}

// Needs an entry in `langs` for every language, as LoadFromText makes, because at() throws on a
// missing one.
void Localization::parseTable(std::string_view text) {
  const std::vector<std::string_view> lines = split(text, '\n');
  // The first line is the header and is never read.
  for (size_t n = 1; n < lines.size(); ++n) {
    std::string line(lines[n]);
    // Done after the split into lines, so the inserted breaks cannot cut a row, and before the
    // trim, so a mark at the row's end disappears.
    replaceAll(line, kNewlineMark, "\n");

    // A line whose key cell is blank would, once trimmed, take its first text for the key and
    // shift every language by one column: it is skipped, judged before the start is trimmed.
    const size_t firstTab = line.find('\t');
    if (firstTab != std::string::npos && trim(std::string_view(line).substr(0, firstTab)).empty()) continue;

    // This also drops the "\r" of Windows line ends and empty last cells, so those languages get
    // no entry for the key. An empty cell in the middle is stored as an empty text.
    const std::string_view row = trim(line);
    if (row.empty()) continue;
    const std::vector<std::string_view> cells = split(row, '\t');
    // Cells beyond the last language are ignored; a key without texts is skipped.
    const size_t k = std::min(cells.size(), languages.size() + 1);
    if (k <= 1) continue;

    const std::string key(cells[0]);
    bool duplicate = false;
    for (size_t j = 1; j < k; ++j) {
      LangData& data = langs.at(languages[j - 1]);
      // A key that stands twice keeps its first row.
      auto [it, added] = data.cues.try_emplace(key, CueData{key, std::string(cells[j])});
      // Decided per language: if the first row had one text and the second has three, the second
      // and third languages take theirs from the second row.
      if (!added) duplicate = true;
    }
    if (duplicate) engine::Log::warning("Localization: duplicate key " + key);
  }
}

// The event comes last, so listeners such as LanguageButton already see the new `currentLang`. It
// is raised even when the language stays the same.
void Localization::SetLanguage(PseudoLanguage newLang) {
  currentLang = newLang;
  auto it = langs.find(newLang);
  // Null when no table has been loaded or the language has no column; Get then returns keys.
  lang = it != langs.end() ? &it->second : nullptr;
  if (Core::LocalSettings) Core::LocalSettings->SetLanguage(static_cast<int>(newLang));
  OnLanguageChanged.raise();
}

// Looks in the current language only; a text missing there is not taken from another language.
std::string Localization::Get(const std::string& key) {
  if (lang) {
    auto it = lang->cues.find(key);
    if (it != lang->cues.end()) return it->second.value;
  }
  engine::Log::error("Get key 1" + key);
  engine::Log::error("Localization.Get: not found value for key=" + key);
  return key;
}

std::string Localization::Get(const std::string& key, const std::vector<std::string>& tags) {
  std::string text = Get(key);
  // Counts down because "%tag" also begins "%tag2": with tags {"Bob", "3"}, replacing "%tag" first
  // would turn "%tag2" into "Bob2". Stopping at 1 keeps the unsigned counter from wrapping, and an
  // empty list leaves the text as it is.
  for (size_t i = tags.size(); i >= 1; --i) {
    const std::string placeholder = i == 1 ? std::string("%tag") : "%tag" + std::to_string(i);
    replaceAll(text, placeholder, tags[i - 1]);
  }
  return text;
}

// Empty both for a language without a name key and for a value that has no row.
std::string Localization::LanguageNameKey(PseudoLanguage language) {
  for (const LanguageName& entry : kLanguageNames)
    if (entry.language == language) return std::string(entry.nameKey);
  return {};
}

// The match is exact, including case; on false `out` keeps its old value.
bool Localization::ParseLanguageName(std::string_view name, PseudoLanguage& out) {
  for (const LanguageName& entry : kLanguageNames) {
    if (entry.name == name) {
      out = entry.language;
      return true;
    }
  }
  return false;
}

// Clears the registry only if it still points here, so a service registered in the meantime stays.
void Localization::onDestroy() {
  // The registry must not hand out a service that is gone.
  if (Core::Localization == this) Core::Localization = nullptr;
}

}  // namespace volley
