// Base64Encode and the strict Base64Decode.
#include "platform/crypto/Base64.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace volley::crypto {
namespace {

// Checks the Base64 encoder and decoder against known pairs, then against each other on generated
// bytes, and finally feeds the decoder malformed text. A successful decode yields a value; a
// failed one yields none and writes a reason that names the broken rule.
std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(Base64Test, MatchesRfc4648Vectors) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : cases) {
    SCOPED_TRACE(plain);
    EXPECT_EQ(Base64Encode(Bytes(plain)), encoded);
    const auto decoded = Base64Decode(encoded);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, Bytes(plain));
  }
}

TEST(Base64Test, RoundTripsEveryByteValueAtEveryTailLength) {
  std::mt19937 rng(99);
  for (size_t length = 0; length < 300; ++length) {
    std::vector<uint8_t> bytes(length);
    for (auto& b : bytes) b = static_cast<uint8_t>(rng());
    const std::string text = Base64Encode(bytes);
    // Each started group of three bytes gives four characters: 4 bytes give (4 + 2) / 3 * 4 = 8,
    // and 0 bytes give 0.
    ASSERT_EQ(text.size(), (length + 2) / 3 * 4);
    const auto back = Base64Decode(text);
    ASSERT_TRUE(back.has_value()) << length;
    ASSERT_EQ(*back, bytes);
  }
  // Random bytes may miss a value, so this buffer holds each of the 256 once.
  std::vector<uint8_t> all(256);
  for (size_t i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(i);
  EXPECT_EQ(Base64Decode(Base64Encode(all)).value(), all);
}

TEST(Base64Test, DecodeRejectsMalformedText) {
  using namespace std::string_view_literals;
  // The string_view type keeps an embedded zero byte. Read as a C string, "Zm\0v" would end after
  // two characters and fail on length instead of on the alphabet.
  const std::pair<std::string_view, const char*> cases[] = {
      {"Zg", "length"},
      {"Zg=", "length"},
      {"Zm9vY", "length"},
      {"====", "padding before the end"},
      {"Z===", "padding before the end"},
      {"Zg=a", "padding before the end"},
      {"Z=g=", "padding before the end"},
      {"Zm9v====", "padding before the end"},
      {"Zm-v", "alphabet"},  // URL-safe letters are another alphabet
      {"Zm_v", "alphabet"},
      {"Zm9v\n", "length"},
      {"Zm9\n", "alphabet"},  // no whitespace, not even line breaks
      {" Zm9", "alphabet"},
      {"Zm\0v"sv, "alphabet"},
      {"\xff\xfe\xfd\xfc", "alphabet"},
      {"Zh==", "non-zero bits"},  // decodes to "f" leniently; only "Zg==" is accepted
      {"Zm9=", "non-zero bits"},
  };
  for (const auto& [text, fragment] : cases) {
    SCOPED_TRACE(std::string(text));
    std::string error;
    EXPECT_FALSE(Base64Decode(text, &error).has_value());
    // The common prefix and the specific fragment are checked apart, so a rejection for the wrong
    // reason also fails the test.
    EXPECT_NE(error.find("invalid Base64"), std::string::npos) << error;
    EXPECT_NE(error.find(fragment), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace volley::crypto
