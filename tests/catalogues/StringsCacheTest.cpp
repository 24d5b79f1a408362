// Tests of the ready-made number strings.
#include "catalogues/StringsCache.h"

#include <gtest/gtest.h>

namespace volley {
namespace {

// Checks that number texts are the same whether they come from the prepared range, 0 to 1499, or
// are formatted on demand; Cached gives null outside that range.
TEST(StringsCacheTest, NumbersBelow1500ComeFromTheCacheWithTheSameTextAsFormatted) {
  EXPECT_NE(StringsCache::Cached(1499), nullptr);
  EXPECT_EQ(StringsCache::Cached(1500), nullptr);
  EXPECT_EQ(StringsCache::Cached(-1), nullptr);
  EXPECT_EQ(StringsCache::GetNumber(1499), "1499");
  EXPECT_EQ(StringsCache::GetNumber(1500), "1500");
  EXPECT_EQ(StringsCache::GetNumber(0), "0");
  EXPECT_EQ(StringsCache::GetNumber(-7), "-7");
  // This value does not fit in 32 bits, so it needs the 64-bit path.
  EXPECT_EQ(StringsCache::GetNumber(int64_t{12345678901}), "12345678901");
}

TEST(StringsCacheTest, NumbersWithZeroHaveAtLeastTwoDigits) {
  // The sign does not count as a digit: -5 is padded to -05.
  const std::pair<int, const char*> cases[] = {{0, "00"},    {7, "07"},   {10, "10"},
                                               {123, "123"}, {-5, "-05"}, {-12, "-12"}};
  for (auto [i, text] : cases) EXPECT_EQ(StringsCache::GetNumberWithZero(i), text) << i;
}

}  // namespace
}  // namespace volley
