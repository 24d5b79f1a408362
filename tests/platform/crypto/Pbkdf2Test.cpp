// Pbkdf2HmacSha1 against the published test vectors of RFC 6070.
#include "platform/crypto/Pbkdf2.h"

#include <gtest/gtest.h>

#include <string>

namespace volley::crypto {
namespace {

// Derives keys from pass phrase, salt, iteration count and length, and compares them as lower-case
// hex with published results. Hex makes the derived bytes comparable with the text in the table,
// and AsBytes lets a salt written as text be passed as bytes.
std::string Hex(const std::vector<uint8_t>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (uint8_t b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// The span only views the characters, without a copy, so the text must outlive it.
std::span<const uint8_t> AsBytes(std::string_view s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

TEST(Pbkdf2Test, MatchesRfc6070Vectors) {
  using namespace std::string_view_literals;
  struct Case {
    std::string_view pass;
    std::string_view salt;
    int iterations;
    // SHA-1 gives 20 bytes per block, so the 25-byte row needs a second block cut to 5 bytes,
    // while the 16-byte row cuts the first one short.
    size_t length;
    const char* expected;
  };
  // The 16 777 216-iteration vector is left out: it only repeats the 4096 one, much slower.
  const Case cases[] = {
      {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
      {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
      {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
      {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
       "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
      {"pass\0word"sv, "sa\0lt"sv, 4096, 16, "56fa6aa75548099dcc37d7f03425e0c3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pass) + " / " + std::to_string(c.iterations));
    EXPECT_EQ(Hex(Pbkdf2HmacSha1(c.pass, AsBytes(c.salt), c.iterations, c.length)), c.expected);
  }
}

TEST(Pbkdf2Test, BadArgumentsGiveNoKey) {
  // An empty result is the failure signal for a zero or negative iteration count and for a zero
  // length.
  EXPECT_TRUE(Pbkdf2HmacSha1("p", AsBytes("salt"), 0, 32).empty());
  EXPECT_TRUE(Pbkdf2HmacSha1("p", AsBytes("salt"), -5, 32).empty());
  EXPECT_TRUE(Pbkdf2HmacSha1("p", AsBytes("salt"), 1, 0).empty());
  // Empty pass phrase and salt are legal inputs.
  EXPECT_EQ(Pbkdf2HmacSha1("", {}, 1, 32).size(), 32u);
}

}  // namespace
}  // namespace volley::crypto
