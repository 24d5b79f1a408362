// StringCipher: round trips, an independent re-composition of the format, and damaged input.
//
// What the format can and cannot detect (there is no integrity check, only the padding and the
// UTF-8 rule):
// - another pass phrase or a changed salt gives a different key, so every block decrypts to noise:
//   rejected unless the noise ends in a valid padding and is valid UTF-8 (for texts of a few
//   blocks, far less likely than one in a billion);
// - a changed bit in ciphertext block i turns block i into noise and flips the same bit of block
//   i + 1: rejected with the same odds (noise in the last block mostly fails the padding);
// - a changed bit in the vector flips the same bit of the first 32 text bytes and nothing else:
//   detected only when the text stops being UTF-8, or when the bit lies in the padding;
// - cutting whole 32-byte blocks off the end is detected only by the padding check, which a cut
//   passes when the new last block happens to end like a padding.
#include "platform/crypto/StringCipher.h"

#include <gtest/gtest.h>
#include <mcrypt.h>
#include <openssl/evp.h>

#include <random>

#include "platform/crypto/Base64.h"

namespace volley::crypto {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr std::string_view kPass = "correct horse battery staple";

Bytes Sequence(uint8_t first) {
  Bytes out(32);
  for (size_t i = 0; i < 32; ++i) out[i] = static_cast<uint8_t>(first + i);
  return out;
}

std::span<const uint8_t, 32> Span32(const Bytes& b) { return std::span<const uint8_t, 32>(b.data(), 32); }

// Salt ‖ vector ‖ ciphertext, built from OpenSSL's PBKDF2 and libmcrypt, not from our code.
std::string ReferenceEncrypt(std::string_view text, std::string_view pass, const Bytes& salt, const Bytes& iv) {
  Bytes key(32);
  EXPECT_EQ(PKCS5_PBKDF2_HMAC_SHA1(pass.data(), static_cast<int>(pass.size()), salt.data(), 32, 1000, 32, key.data()),
            1);
  Bytes body(text.begin(), text.end());
  const size_t pad = 32 - body.size() % 32;
  body.insert(body.end(), pad, static_cast<uint8_t>(pad));
  char algorithm[] = "rijndael-256";
  char mode[] = "cbc";
  MCRYPT td = mcrypt_module_open(algorithm, nullptr, mode, nullptr);
  Bytes vector = iv;
  mcrypt_generic_init(td, key.data(), 32, vector.data());
  mcrypt_generic(td, body.data(), static_cast<int>(body.size()));
  mcrypt_generic_deinit(td);
  mcrypt_module_close(td);
  Bytes all = salt;
  all.insert(all.end(), iv.begin(), iv.end());
  all.insert(all.end(), body.begin(), body.end());
  return Base64Encode(all);
}

TEST(StringCipherTest, RoundTripsTexts) {
  std::string big;
  for (int i = 0; big.size() < 100 * 1024; ++i) big += "{\"k\":" + std::to_string(i) + "},";
  const std::pair<const char*, std::string> cases[] = {
      {"ASCII", "{\"PlayerName\":\"Player#12340567\",\"CurrentSkin\":1}"},
      {"UTF-8 of 2, 3 and 4 bytes", "Привет, 世界, ไทย, 🎯 and ü"},
      {"empty", ""},
      {"exactly one block", std::string(32, 'q')},
      {"100 KB", big},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    const std::string cipherText = StringCipher::Encrypt(text, kPass);
    // Salt, vector and the padded text, as Base64.
    EXPECT_EQ(Base64Decode(cipherText).value().size(), 64 + (text.size() / 32 + 1) * 32);
    std::string error;
    const auto back = StringCipher::Decrypt(cipherText, kPass, &error);
    ASSERT_TRUE(back.has_value()) << error;
    EXPECT_EQ(*back, text);
  }
}

TEST(StringCipherTest, TwoEncryptionsDifferAndBothDecrypt) {
  const std::string text = "same profile";
  const std::string a = StringCipher::Encrypt(text, kPass);
  const std::string b = StringCipher::Encrypt(text, kPass);
  EXPECT_NE(a, b);
  // Fresh salt and vector each time, not just a fresh vector.
  EXPECT_NE(a.substr(0, 40), b.substr(0, 40));
  EXPECT_EQ(StringCipher::Decrypt(a, kPass).value(), text);
  EXPECT_EQ(StringCipher::Decrypt(b, kPass).value(), text);
}

TEST(StringCipherTest, MatchesIndependentCompositionAndFixedVector) {
  const Bytes salt = Sequence(0x40);
  const Bytes iv = Sequence(0x60);
  const std::string text = "{\"PlayerName\":\"Player#12340567\",\"CurrentSkin\":1,\"n\":\"Ж日\"}";
  // Made once with OpenSSL's PBKDF2 and libmcrypt from the salt, vector and text above.
  const std::string fixed =
      "QEFCQ0RFRkdISUpLTE1OT1BRUlNUVVZXWFlaW1xdXl9gYWJjZGVmZ2hpamtsbW5vcHFyc3R1dnd4eXp7fH1+fxgZxAII"
      "mbBbgdtMLkhIHPH4/fCnDMrg4v/2Cq9384/Rx+dzo+YOhWDho3oFIquD7rvnl2XsdxmCdZMgM23zQ48=";
  EXPECT_EQ(StringCipher::EncryptWith(text, kPass, Span32(salt), Span32(iv)), fixed);
  EXPECT_EQ(StringCipher::Decrypt(fixed, kPass).value(), text);

  std::mt19937 rng(5);
  for (int round = 0; round < 20; ++round) {
    Bytes s(32), v(32);
    for (auto& x : s) x = static_cast<uint8_t>(rng());
    for (auto& x : v) x = static_cast<uint8_t>(rng());
    const std::string t(static_cast<size_t>(round * 7), static_cast<char>('a' + round));
    ASSERT_EQ(StringCipher::EncryptWith(t, kPass, Span32(s), Span32(v)), ReferenceEncrypt(t, kPass, s, v));
  }
}

TEST(StringCipherTest, AnotherPassPhraseIsRejected) {
  const std::string cipherText = StringCipher::Encrypt("{\"PlayerName\":\"Player#1\"}", kPass);
  for (std::string_view other :
       {"", "correct horse battery stapl", "correct horse battery staple ", "Correct horse battery staple", "x"}) {
    SCOPED_TRACE(std::string(other));
    std::string error;
    EXPECT_FALSE(StringCipher::Decrypt(cipherText, other, &error).has_value());
    EXPECT_FALSE(error.empty());
  }
}

TEST(StringCipherTest, InputThatIsNotOurFormatIsRejectedWithAReason) {
  const std::string junk(96, '\0');
  const std::pair<std::string, const char*> cases[] = {
      {"", "too short"},
      {"not base64 at all!", "invalid Base64"},
      {"====", "invalid Base64"},
      {"AAAA", "too short"},
      {Base64Encode(Bytes(64 + 31, 1)), "too short"},
      {Base64Encode(Bytes(64 + 33, 1)), "not a multiple of 32"},
      {Base64Encode(Bytes(96, 0)), "bad padding"},
      {std::string("\xC3\x28\x00\xff", 4), "invalid Base64"},
  };
  for (const auto& [input, fragment] : cases) {
    SCOPED_TRACE(input);
    std::string error;
    EXPECT_FALSE(StringCipher::Decrypt(input, kPass, &error).has_value());
    EXPECT_NE(error.find(fragment), std::string::npos) << error;
  }
}

TEST(StringCipherTest, DecryptedBytesMustBeUtf8) {
  const Bytes salt = Sequence(1);
  const Bytes iv = Sequence(2);
  for (std::string_view bad : {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "ok\xE2\x82", "\xFF"}) {
    std::string error;
    EXPECT_FALSE(StringCipher::Decrypt(StringCipher::EncryptWith(bad, kPass, Span32(salt), Span32(iv)), kPass, &error)
                     .has_value());
    EXPECT_EQ(error, "not UTF-8");
  }
}

TEST(StringCipherTest, EveryTruncationIsRejectedWhenNoBlockEndsLikeAPadding) {
  // Letters only: no 32-byte block of the text ends in a byte from 1 to 32.
  const std::string text = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const std::string full = StringCipher::EncryptWith(text, kPass, Span32(Sequence(3)), Span32(Sequence(4)));
  for (size_t length = 0; length < full.size(); ++length) {
    SCOPED_TRACE(length);
    std::string error;
    ASSERT_FALSE(StringCipher::Decrypt(full.substr(0, length), kPass, &error).has_value());
    ASSERT_FALSE(error.empty());
  }
}

TEST(StringCipherTest, CuttingBlocksOffPassesWhenTheNewLastBlockEndsLikeAPadding) {
  // The first block ends in 0x01: cut after it, it reads as 31 bytes of text with a padding of 1.
  const std::string text = std::string(31, 'a') + "\x01" + "rest of the profile";
  const std::string full = StringCipher::EncryptWith(text, kPass, Span32(Sequence(5)), Span32(Sequence(6)));
  Bytes bytes = Base64Decode(full).value();
  bytes.resize(64 + 32);
  EXPECT_EQ(StringCipher::Decrypt(Base64Encode(bytes), kPass).value(), std::string(31, 'a'));
}

// Flips every bit of salt, vector and ciphertext of a fixed encryption in turn.
void CheckEveryBitFlip(const std::string& text) {
  const std::string good = StringCipher::EncryptWith(text, kPass, Span32(Sequence(7)), Span32(Sequence(8)));
  const Bytes bytes = Base64Decode(good).value();
  for (size_t position = 0; position < bytes.size(); ++position) {
    for (int bit = 0; bit < 8; ++bit) {
      SCOPED_TRACE("byte " + std::to_string(position) + " bit " + std::to_string(bit));
      Bytes damaged = bytes;
      damaged[position] ^= static_cast<uint8_t>(1 << bit);
      std::string error;
      const auto result = StringCipher::Decrypt(Base64Encode(damaged), kPass, &error);
      const bool inVector = position >= 32 && position < 64;
      if (!inVector) {
        ASSERT_FALSE(result.has_value()) << *result;
        ASSERT_FALSE(error.empty());
        continue;
      }
      const size_t textByte = position - 32;
      if (textByte >= text.size()) {
        ASSERT_FALSE(result.has_value());
        ASSERT_EQ(error, "bad padding");
        continue;
      }
      std::string flipped = text;
      flipped[textByte] = static_cast<char>(flipped[textByte] ^ (1 << bit));
      if (IsValidUtf8(flipped)) {
        ASSERT_EQ(result.value(), flipped);  // undetectable
      } else {
        ASSERT_FALSE(result.has_value());
        ASSERT_EQ(error, "not UTF-8");
      }
    }
  }
}

TEST(StringCipherTest, BitFlipsAreRejectedExceptInTheVector) {
  {
    SCOPED_TRACE("one block, the vector also covers the padding");
    CheckEveryBitFlip("hello");
  }
  {
    SCOPED_TRACE("four blocks of ASCII and UTF-8");
    CheckEveryBitFlip("{\"PlayerName\":\"Игрок#12340567\",\"Skins\":[1,2,3],\"Version\":42,\"x\":\"日本\"}");
  }
}

TEST(StringCipherTest, RandomInputNeverCrashesAndIsRejected) {
  std::mt19937 rng(31337);
  for (int round = 0; round < 300; ++round) {
    const size_t length = rng() % 400;
    std::string input(length, '\0');
    for (auto& c : input) c = static_cast<char>(rng());
    if (round % 2 == 1) {
      // Valid Base64 of random bytes reaches the decryption itself.
      input = Base64Encode(Bytes(input.begin(), input.end()));
    }
    std::string error;
    EXPECT_FALSE(StringCipher::Decrypt(input, kPass, &error).has_value()) << round;
    EXPECT_FALSE(error.empty());
  }
}

TEST(StringCipherTest, Utf8Validation) {
  const std::pair<std::string_view, bool> cases[] = {
      {"", true},
      {"plain", true},
      {"\xC2\x80 \xDF\xBF \xE0\xA0\x80 \xEF\xBF\xBF \xF0\x90\x80\x80 \xF4\x8F\xBF\xBF", true},
      {"\x80", false},              // continuation without a lead
      {"\xC1\xBF", false},          // overlong 2-byte
      {"\xE0\x9F\xBF", false},      // overlong 3-byte
      {"\xF0\x8F\xBF\xBF", false},  // overlong 4-byte
      {"\xED\xA0\x80", false},      // surrogate
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\xF5\x80\x80\x80", false},
      {"\xE2\x82", false},      // cut short at the end
      {"\xE2\x28\xA1", false},  // bad continuation
  };
  for (const auto& [bytes, valid] : cases) {
    EXPECT_EQ(IsValidUtf8(bytes), valid) << testing::PrintToString(std::string(bytes));
  }
}

}  // namespace
}  // namespace volley::crypto
