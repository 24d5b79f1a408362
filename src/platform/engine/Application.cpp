// Application: program facts, the device language and the engine-side settings.
#include "platform/engine/Application.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/engine/Log.h"

#ifndef VOLLEY_VERSION
// Used only when the build defines no VOLLEY_VERSION of its own; a definition has to be a string
// literal, quotes included, because version() builds a std::string from it.
#define VOLLEY_VERSION "0.1.0"
#endif

namespace volley::engine {

namespace {

struct Settings {
  // Empty means the environment decides; see systemLanguage().
  std::optional<SystemLanguage> language;  // set by the program or a test
  int targetFrameRate = 60;
  bool runInBackground = false;
  bool screenNeverSleeps = false;
  bool autoSyncTransforms = false;
};

// Built on the first call, so static initialisers in other source files can use it whatever their
// order. Only the construction is guarded between threads, not later reads and writes.
Settings& settings() {
  static Settings s;
  return s;
}

struct LanguageCode {
  std::string_view code;
  SystemLanguage language;
};

// Two-letter ISO 639-1 codes (and the old aliases still met in locales).
constexpr LanguageCode kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},        {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian},    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},        {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},        {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},       {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian},     {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},    {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},       {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},    {"hi", SystemLanguage::Hindi},
};

std::string lower(std::string_view s) {
  std::string out(s);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char above 127 can be.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

const std::string& Application::version() {
  static const std::string v = VOLLEY_VERSION;
  return v;
}

const std::string& Application::platform() {
  static const std::string p = "Linux";
  return p;
}

SystemLanguage Application::systemLanguage() {
  if (settings().language) return *settings().language;
  // The first of these that is set and not empty decides, as for message catalogues.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    // The search ends here even if the locale's language is not in the table: with LC_ALL=xx and
    // LANG=fr_FR the result is Unknown, not French.
    if (value && *value) return languageFromLocale(value);
  }
  return SystemLanguage::English;
}

void Application::setSystemLanguage(SystemLanguage language) { settings().language = language; }
void Application::clearSystemLanguage() { settings().language.reset(); }

SystemLanguage Application::languageFromLocale(const std::string& locale) {
  // "ll[_RR][.charset][@modifier]"; "-" is accepted in place of "_" (BCP 47 style).
  std::string_view name = locale;
  // With neither mark present find_first_of gives npos and the whole name stays. "de_DE.UTF-8"
  // becomes "de_DE", and "C.UTF-8" becomes "C", which the next line takes as English.
  name = name.substr(0, name.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return SystemLanguage::English;
  const size_t sep = name.find_first_of("_-");
  const std::string code = lower(name.substr(0, sep));
  // The npos test matters: npos + 1 wraps to 0, so a bare "fr" would otherwise get "fr" as its
  // region too.
  const std::string region = sep == std::string_view::npos ? std::string() : lower(name.substr(sep + 1));
  // Chinese is not in kCodes because its region picks the script: "zh_TW" gives region "tw" and so
  // Traditional, while "zh_CN" or a bare "zh" falls through to Simplified.
  if (code == "zh") {
    if (region == "tw" || region == "hk" || region == "mo" || region == "hant")
      return SystemLanguage::ChineseTraditional;
    return SystemLanguage::ChineseSimplified;
  }
  // The whole code has to match, so "pt_BR" finds Portuguese through "pt", while a three-letter
  // code such as "fil" matches no entry and gives Unknown.
  for (const LanguageCode& c : kCodes)
    if (c.code == code) return c.language;
  return SystemLanguage::Unknown;
}

int Application::targetFrameRate() { return settings().targetFrameRate; }
void Application::setTargetFrameRate(int fps) { settings().targetFrameRate = fps; }
bool Application::runInBackground() { return settings().runInBackground; }
void Application::setRunInBackground(bool on) { settings().runInBackground = on; }
bool Application::screenNeverSleeps() { return settings().screenNeverSleeps; }
void Application::setScreenNeverSleeps(bool on) { settings().screenNeverSleeps = on; }
bool Application::autoSyncTransforms() { return settings().autoSyncTransforms; }
void Application::setAutoSyncTransforms(bool on) { settings().autoSyncTransforms = on; }

namespace {
// Empty until setPageOpener is called, and empty again if it is given an empty function.
Application::PageOpener& pageOpener() {
  static Application::PageOpener opener;
  return opener;
}
std::string& lastURL() {
  static std::string url;
  return url;
}
}  // namespace

void Application::OpenURL(const std::string& url) {
  const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  // A refused address returns before anything is stored, so lastOpenedURL() keeps the previous
  // accepted one and the opener is not called.
  if (!web || url.find_first_of(" \t\r\n\"'`") != std::string::npos) {
    Log::warning("OpenURL: refused, not a web address: " + url);
    return;
  }
  Log::info("OpenURL: " + url);
  // Stored before the opener runs, so the address is recorded even when no opener is set.
  lastURL() = url;
  // Calling an empty std::function throws std::bad_function_call, hence the test.
  if (pageOpener()) pageOpener()(url);
}
void Application::setPageOpener(PageOpener opener) { pageOpener() = std::move(opener); }
const std::string& Application::lastOpenedURL() { return lastURL(); }
// Empties the string in place, so a reference kept from lastOpenedURL() stays valid and now reads
// as empty.
void Application::clearLastOpenedURL() { lastURL().clear(); }

namespace {
bool quitRequested_ = false;
}  // namespace

// Only records the request and returns to the caller, so code after the call still runs. The flag
// stays set until clearQuitRequest().
void Application::Quit() {
  Log::info("Application.Quit");
  quitRequested_ = true;
}
bool Application::quitRequested() { return quitRequested_; }
void Application::clearQuitRequest() { quitRequested_ = false; }

}  // namespace volley::engine
