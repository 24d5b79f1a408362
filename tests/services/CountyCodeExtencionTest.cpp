// CountyCodeExtencion: the flag code of each system language, odd codes included.
#include "services/CountyCodeExtencion.h"

#include <cctype>

#include <gtest/gtest.h>

namespace volley {
namespace {

using engine::SystemLanguage;

// Pins the mapping from a system language to the two-letter code that keys its flag. The first two
// tests go through ToCountryCode, for listed languages and for the "US" fallback; the last reads
// the table behind it directly, so a missing row can't hide behind that fallback.
TEST(CountyCodeExtencionTest, OddCodesStayAsTheFlagsAreKeyed) {
  struct Case {
    SystemLanguage language;
    const char* code;
  };
  for (Case c :
       {Case{SystemLanguage::Czech, "HK"}, Case{SystemLanguage::Bulgarian, "BJ"}, Case{SystemLanguage::Greek, "JR"},
        Case{SystemLanguage::Faroese, "FU"}, Case{SystemLanguage::SerboCroatian, "SP"},
        Case{SystemLanguage::Basque, "US"}, Case{SystemLanguage::Dutch, "BE"}, Case{SystemLanguage::Catalan, "ES"},
        Case{SystemLanguage::ChineseTraditional, "CN"}, Case{SystemLanguage::Russian, "RU"},
        Case{SystemLanguage::English, "US"}, Case{SystemLanguage::Vietnamese, "VN"},
        Case{SystemLanguage::Unknown, "US"}}) {
    SCOPED_TRACE(static_cast<int>(c.language));
    EXPECT_EQ(CountyCodeExtencion::ToCountryCode(c.language), c.code);
  }
}

TEST(CountyCodeExtencionTest, ALanguageWithoutARowGivesUS) {
  EXPECT_EQ(CountyCodeExtencion::ToCountryCode(SystemLanguage::Hindi), "US");
  // A number outside the named languages must take the same fallback as a language without a row.
  EXPECT_EQ(CountyCodeExtencion::ToCountryCode(static_cast<SystemLanguage>(1000)), "US");
}

TEST(CountyCodeExtencionTest, EverySystemLanguageButHindiHasATwoLetterCode) {
  // Walks the enum by number up to Unknown, so each value in between needs a row. Hindi has none
  // and must therefore lie outside this range.
  for (int i = 0; i <= static_cast<int>(SystemLanguage::Unknown); ++i) {
    auto it = CountyCodeExtencion::COUTRY_CODES.find(static_cast<SystemLanguage>(i));
    // These two are ASSERTs because the lines below dereference the iterator and index both
    // letters.
    ASSERT_NE(it, CountyCodeExtencion::COUTRY_CODES.end()) << i;
    ASSERT_EQ(it->second.size(), 2u) << i;
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(it->second[0])) &&
                std::isupper(static_cast<unsigned char>(it->second[1])))
        << i;
  }
  EXPECT_EQ(CountyCodeExtencion::COUTRY_CODES.count(SystemLanguage::Hindi), 0u);
}

}  // namespace
}  // namespace volley
