// Shared helpers: planar distances, pairing, number text, shuffling, int parsing.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "core/Utils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace volley::testing {
namespace {

// Pins down the edge cases of the stateless helpers and of the shuffle, which draws from the
// engine's shared random generator. The shuffle test therefore seeds that generator before each
// run, and the parsing test counts warnings through a log capture.
TEST(NumberWithSpacec, DigitGroupsOfThreeFromTheRight) {
  struct Case {
    int64_t number;
    const char* text;
  };
  // Grouping covers 1,000 up to 999,999,999,999,999; from 10^15 on, and for the negative numbers
  // here, the digits stay unbroken.
  for (const Case c :
       {Case{0, "0"}, Case{7, "7"}, Case{999, "999"}, Case{-5, "-5"}, Case{-123456, "-123456"}, Case{1000, "1 000"},
        Case{1234, "1 234"}, Case{999999, "999 999"}, Case{1000000, "1 000 000"}, Case{12345678, "12 345 678"},
        Case{999999999999LL, "999 999 999 999"}, Case{1000000000000LL, "1 000 000 000 000"},
        Case{999999999999999LL, "999 999 999 999 999"}, Case{1000000000000000LL, "1000000000000000"}}) {
    EXPECT_EQ(Utils::NumberWithSpacec(c.number), c.text) << c.number;
  }
}

TEST(PlanarDistance, HeightIsIgnoredAndTheLimitIsStrict) {
  // A 3-4-5 triangle in x and z; the height difference of 100 adds nothing.
  EXPECT_FLOAT_EQ(Utils::GetPlanarDistance({0, 0, 0}, {3, 100, 4}), 5.0f);
  EXPECT_TRUE(Utils::CheckPlanarDistance(glm::vec3{0, 0, 0}, glm::vec3{3, -50, 4}, 5.01f));
  EXPECT_FALSE(Utils::CheckPlanarDistance(glm::vec3{0, 0, 0}, glm::vec3{3, 0, 4}, 5.0f)) << "exactly d is not within d";
  EXPECT_TRUE(Utils::CheckPlanarDistance(glm::vec2{1, 1}, glm::vec2{1, 2}, 1.5f));
  EXPECT_FALSE(Utils::CheckPlanarDistance(glm::vec2{0, 0}, glm::vec2{0, 2}, 2.0f));
  // 12 * 1000 + 34, and below -1 * 1000 + 5. A second number outside 0 to 999 would run into the
  // first one's digits.
  EXPECT_EQ(Utils::Pairing(12, 34), 12034);
  EXPECT_EQ(Utils::Pairing(-1, 5), -995);
}

TEST(Shuffle, ASeedGivesOnePermutationAndTheSameSeedTheSameOne) {
  std::vector<int> a(20), b(20);
  std::iota(a.begin(), a.end(), 0);
  std::iota(b.begin(), b.end(), 0);
  engine::Random::InitState(2024);
  Utils::Shuffle(a);
  engine::Random::InitState(2024);
  Utils::Shuffle(b);
  EXPECT_EQ(a, b);
  std::vector<int> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> identity(20);
  std::iota(identity.begin(), identity.end(), 0);
  // Sorting back to 0..19 shows that no element was lost or doubled.
  EXPECT_EQ(sorted, identity) << "a permutation of the input";
  EXPECT_NE(a, identity);

  std::vector<int> none, one = {42};
  Utils::Shuffle(none);
  Utils::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{42});
}

TEST(StringsToInts, DecimalTextReadsAndAnythingElseFallsBackToZeroWithAWarning) {
  engine::LogCapture log;
  EXPECT_EQ(Utils::StringsToInts({"12", "-7", "+3", "0"}), (std::vector<int>{12, -7, 3, 0}));
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 0);
  // Each bad entry keeps its place as 0 and logs one warning; the last is too large for a 32-bit
  // int.
  EXPECT_EQ(Utils::StringsToInts({"", "x1", "1x", "99999999999"}), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 4);
}

}  // namespace
}  // namespace volley::testing
