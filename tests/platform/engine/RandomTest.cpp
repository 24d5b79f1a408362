// Random: a fixed, seeded sequence; integer ranges never reach b, real ranges reach both ends.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>

#include "platform/engine/Random.h"

namespace volley::engine {
namespace {

// Pins the generator's raw output, then checks what is built on it: integer and real ranges, unit
// values, points on shapes and the static game generator. The seeds are fixed, so the statistical
// checks give the same result on each run. Changing the algorithm or the number of draws a call
// uses breaks the exact values here first.
TEST(Random, TheSequenceIsFixedForASeedOnEveryMachine) {
  RandomGenerator g(12345);
  EXPECT_EQ(g.nextU32(), 692788716u);
  EXPECT_EQ(g.nextU32(), 3673367756u);
  EXPECT_EQ(g.nextU32(), 558115199u);
  EXPECT_EQ(g.nextU32(), 1391799970u);
  g.setSeed(0);  // a zero seed still gives a live generator
  EXPECT_EQ(g.nextU32(), 1900725526u);
  EXPECT_EQ(g.nextU32(), 1900725046u);
}

TEST(Random, SameSeedSameDrawsAndStateRoundTrips) {
  RandomGenerator a(99), b(99), c(100);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int x = a.range(0, 1000);
    EXPECT_EQ(x, b.range(0, 1000));
    differs |= x != c.range(0, 1000);
  }
  // One differing draw in 100 is enough; single draws from two seeds may coincide.
  EXPECT_TRUE(differs);

  // Taken before the draws, so setState must rewind past both the value() and the nextU32() call
  // to give the same float again.
  const RandomGenerator::State saved = a.state();
  const float next = a.value();
  a.nextU32();
  a.setState(saved);
  EXPECT_EQ(a.value(), next);
}

TEST(Random, IntegerRangeCoversAToBMinusOneAndNeverB) {
  struct Case {
    int a, b;
  };
  // Covers a range across zero and one of a single value, {5, 6}, which can only give 5.
  const Case cases[] = {{0, 2}, {-3, 4}, {5, 6}, {0, 7}};
  RandomGenerator g(7);
  for (const Case& tc : cases) {
    SCOPED_TRACE(::testing::Message() << "[" << tc.a << ", " << tc.b << ")");
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = g.range(tc.a, tc.b);
      ASSERT_GE(v, tc.a);
      ASSERT_LT(v, tc.b);
      seen.insert(v);
    }
    // With at most 7 values, 2000 draws give each about 285 hits or more, so a missing value means
    // a range fault and not bad luck.
    EXPECT_EQ(static_cast<int>(seen.size()), tc.b - tc.a);
  }
}

TEST(Random, IntegerRangeWithBNotAboveAGivesA) {
  RandomGenerator g(1);
  EXPECT_EQ(g.range(5, 5), 5);
  EXPECT_EQ(g.range(5, -5), 5);
  // INT_MIN - INT_MAX does not fit an int, so this pair also catches a width worked out before the
  // ends are compared.
  EXPECT_EQ(g.range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(Random, IntegerRangeSpanningAllIntsStaysInside) {
  RandomGenerator g(3);
  bool negative = false, positive = false;
  for (int i = 0; i < 1000; ++i) {
    // The width is 2^32 - 1, which fits an unsigned 32-bit number but not an int.
    const int v = g.range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(Random, IntegerRangeIsEvenOverThreeValues) {
  // Every value gets its share: 30 000 draws over three values stay near 10 000 each.
  RandomGenerator g(11);
  int counts[3] = {};
  for (int i = 0; i < 30000; ++i) ++counts[g.range(0, 3)];
  // The standard deviation of a count is about 82 (the root of 30000 * 1/3 * 2/3), so 400 leaves
  // nearly five of them.
  for (int c : counts) EXPECT_NEAR(c, 10000, 400);
}

TEST(Random, RealRangeReachesBothEndsOfATightRange) {
  RandomGenerator g(5);
  // Neighbouring floats have nothing between them, so each draw must be one of the two ends.
  const float a = 1.0f, b = std::nextafter(1.0f, 2.0f);
  bool sawA = false, sawB = false;
  for (int i = 0; i < 1000; ++i) {
    const float v = g.range(a, b);
    ASSERT_TRUE(v == a || v == b) << v;
    sawA |= v == a;
    sawB |= v == b;
  }
  EXPECT_TRUE(sawA && sawB);
}

TEST(Random, RealRangeStaysInsideAndAcceptsReversedEnds) {
  RandomGenerator g(6);
  for (int i = 0; i < 1000; ++i) {
    const float v = g.range(0.1f, 0.3f);
    ASSERT_GE(v, 0.1f);
    ASSERT_LE(v, 0.3f);
    const float r = g.range(2.0f, -2.0f);
    ASSERT_GE(r, -2.0f);
    ASSERT_LE(r, 2.0f);
    const float u = g.value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
  EXPECT_EQ(g.range(4.0f, 4.0f), 4.0f);
}

TEST(Random, CircleAndSpherePointsLieWhereTheySay) {
  RandomGenerator g(8);
  for (int i = 0; i < 500; ++i) {
    const glm::vec2 c = g.insideUnitCircle();
    // The small slack allows for rounding when the squares are summed.
    ASSERT_LE(c.x * c.x + c.y * c.y, 1.0f + 1e-5f);
    const glm::vec3 s = g.onUnitSphere();
    ASSERT_NEAR(s.x * s.x + s.y * s.y + s.z * s.z, 1.0f, 1e-4f);
  }
}

TEST(Random, TheGameAndCosmeticGeneratorsAreSeparate) {
  Random::InitState(42);
  // The range is over a billion values wide, so an equal second draw is hardly a coincidence.
  const int first = Random::Range(0, 1 << 30);
  Random::InitState(42);
  Random::cosmetic().nextU32();  // a particle's draw must not shift the game's sequence
  EXPECT_EQ(Random::Range(0, 1 << 30), first);
}

}  // namespace
}  // namespace volley::engine
