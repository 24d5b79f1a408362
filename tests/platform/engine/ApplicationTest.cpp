// Application facts and settings: the device language from the locale.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/Application.h"

namespace volley::engine {
namespace {

// Checks how a locale name maps to a language, where the system language is taken from, and the
// reported version and platform. The mapping is tested as a plain function of the name; the system
// language also depends on environment variables and on an override, both shared by the whole
// process.
TEST(Application, LanguageFromLocaleNames) {
  struct Case {
    const char* locale;
    SystemLanguage language;
  };
  // Chinese needs more than the language code: TW, HK and Hant give Traditional, CN or nothing
  // gives Simplified. "C", "POSIX" and an empty name mean English, while an unrecognised code is
  // Unknown.
  const Case cases[] = {
      {"de_DE.UTF-8", SystemLanguage::German},
      {"ru_RU", SystemLanguage::Russian},
      {"pt_BR.UTF-8", SystemLanguage::Portuguese},
      {"pt", SystemLanguage::Portuguese},
      {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
      {"zh_HK", SystemLanguage::ChineseTraditional},
      {"zh_CN.GB2312", SystemLanguage::ChineseSimplified},
      {"zh", SystemLanguage::ChineseSimplified},
      {"zh-Hant", SystemLanguage::ChineseTraditional},
      {"ja_JP.eucJP", SystemLanguage::Japanese},
      {"ko_KR", SystemLanguage::Korean},
      {"tr_TR.UTF-8", SystemLanguage::Turkish},
      {"es_ES@euro", SystemLanguage::Spanish},
      {"fr", SystemLanguage::French},
      {"nb_NO", SystemLanguage::Norwegian},
      {"sr_RS@latin", SystemLanguage::SerboCroatian},
      {"he_IL", SystemLanguage::Hebrew},
      {"hi_IN", SystemLanguage::Hindi},
      {"EN_us", SystemLanguage::English},
      {"C", SystemLanguage::English},
      {"C.UTF-8", SystemLanguage::English},
      {"POSIX", SystemLanguage::English},
      {"", SystemLanguage::English},
      {"xx_YY", SystemLanguage::Unknown},
      {"_", SystemLanguage::Unknown},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.locale);
    EXPECT_EQ(Application::languageFromLocale(tc.locale), tc.language);
  }
}

TEST(Application, SystemLanguageTakesTheFirstSetLocaleVariableUnlessOverridden) {
  Application::clearSystemLanguage();
  // An empty LC_ALL counts as not set, so LC_MESSAGES decides and wins over LANG.
  setenv("LC_ALL", "", 1);
  setenv("LC_MESSAGES", "it_IT.UTF-8", 1);
  setenv("LANG", "de_DE.UTF-8", 1);
  EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Italian);
  setenv("LC_ALL", "th_TH", 1);
  EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Thai);
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  unsetenv("LANG");
  EXPECT_EQ(Application::systemLanguage(), SystemLanguage::English);

  Application::setSystemLanguage(SystemLanguage::Polish);
  setenv("LANG", "de_DE.UTF-8", 1);
  EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Polish);
  // Dropping the override makes LANG count again and keeps Polish from leaking into later tests.
  Application::clearSystemLanguage();
  EXPECT_EQ(Application::systemLanguage(), SystemLanguage::German);
}

TEST(Application, ReportsTheBuildAndPlatform) {
  EXPECT_EQ(Application::version(), "0.1.0");
  EXPECT_EQ(Application::platform(), "Linux");
}

}  // namespace
}  // namespace volley::engine
