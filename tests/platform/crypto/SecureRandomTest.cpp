// RandomBytes: fills what is asked for and does not repeat itself.
#include "platform/crypto/SecureRandom.h"

#include <gtest/gtest.h>

namespace volley::crypto {
namespace {

TEST(SecureRandomTest, DrawsTheRequestedCountAndDiffersBetweenDraws) {
  const std::vector<uint8_t> a = RandomBytes(32);
  const std::vector<uint8_t> b = RandomBytes(32);
  ASSERT_EQ(a.size(), 32u);
  ASSERT_EQ(b.size(), 32u);
  EXPECT_NE(a, b);  // equal only with probability 2^-256
  EXPECT_NE(a, std::vector<uint8_t>(32, 0));
  EXPECT_TRUE(RandomBytes(0).empty());
  EXPECT_EQ(RandomBytes(1 << 20).size(), 1u << 20);
}

}  // namespace
}  // namespace volley::crypto
