// Rijndael256 and its CBC/PKCS#7 mode, checked byte for byte against libmcrypt's "rijndael-256".
#include "platform/crypto/Rijndael256.h"

#include <gtest/gtest.h>
#include <mcrypt.h>

#include <random>
#include <string>
#include <vector>

namespace volley::crypto {
namespace {

using Bytes = std::vector<uint8_t>;

// Compares a cipher with 32-byte blocks and keys against libmcrypt, both live on random data and
// through fixed vectors. The Mcrypt helper processes raw blocks and adds no padding, so Pkcs7
// supplies it wherever the padded CBC functions are being matched. That same gap lets the padding
// test encrypt blocks with deliberately wrong endings and see how DecryptCbcPkcs7 answers. The
// random generators have fixed seeds, so a failing round can be repeated.
Bytes FromHex(std::string_view hex) {
  Bytes out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return out;
}

// Counts upward from first, one step per byte: Sequence(0x20, 32) gives 20..3f. The cast wraps
// past 0xff to 0.
Bytes Sequence(uint8_t first, size_t count) {
  Bytes out(count);
  for (size_t i = 0; i < count; ++i) {
    out[i] = static_cast<uint8_t>(first + i);
  }
  return out;
}

// The length is fixed at 32 whatever the vector holds, so b must have at least 32 bytes and must
// outlive the span.
std::span<const uint8_t, 32> Span32(const Bytes& b) { return std::span<const uint8_t, 32>(b.data(), 32); }

// libmcrypt over whole blocks only (it silently leaves a tail alone, so callers pad first).
Bytes Mcrypt(const char* mode, const Bytes& key, const Bytes& iv, Bytes data, bool decrypt) {
  // mcrypt_module_open takes non-const char pointers, hence a local array here and a string copy
  // for the mode.
  char algorithm[] = "rijndael-256";
  std::string modeName = mode;
  MCRYPT td = mcrypt_module_open(algorithm, nullptr, modeName.data(), nullptr);
  EXPECT_TRUE(td != MCRYPT_FAILED) << "libmcrypt has no rijndael-256";
  if (td == MCRYPT_FAILED) {
    return {};
  }
  // The library also takes key and vector through non-const pointers; working on copies keeps the
  // caller's values intact for the next call.
  Bytes k = key;
  Bytes v = iv;
  EXPECT_GE(mcrypt_generic_init(td, k.data(), 32, v.data()), 0);
  if (!data.empty()) {
    const int n = static_cast<int>(data.size());
    // Both calls work in place, so data, taken by value, is also the result.
    EXPECT_EQ(decrypt ? mdecrypt_generic(td, data.data(), n) : mcrypt_generic(td, data.data(), n), 0);
  }
  mcrypt_generic_deinit(td);
  mcrypt_module_close(td);
  return data;
}

Bytes Pkcs7(Bytes plain) {
  // The pad runs from 1 to 32 and is never 0: 31 bytes get 1, while 0 or 32 bytes get a whole
  // extra block of 32. The decoder can therefore always read the count from the last byte.
  const size_t pad = 32 - plain.size() % 32;
  plain.insert(plain.end(), pad, static_cast<uint8_t>(pad));
  return plain;
}

TEST(Rijndael256Test, MatchesLibmcryptCbcOnRandomKeysVectorsAndLengthsBothWays) {
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<size_t> length(0, 320);
  auto randomBytes = [&](size_t n) {
    Bytes b(n);
    for (auto& x : b) x = static_cast<uint8_t>(byte(rng));
    return b;
  };
  for (int round = 0; round < 400; ++round) {
    const Bytes key = randomBytes(32);
    const Bytes iv = randomBytes(32);
    // Every length 0..64 once, then random ones up to 320.
    const Bytes plain = randomBytes(round <= 64 ? static_cast<size_t>(round) : length(rng));
    SCOPED_TRACE("round " + std::to_string(round) + ", length " + std::to_string(plain.size()));

    const Bytes ours = EncryptCbcPkcs7(Span32(key), Span32(iv), plain);
    // Our function pads by itself but the helper does not, so the reference gets text padded
    // beforehand.
    const Bytes theirs = Mcrypt("cbc", key, iv, Pkcs7(plain), false);
    ASSERT_EQ(ours, theirs);

    std::string error;
    const auto decrypted = DecryptCbcPkcs7(Span32(key), Span32(iv), theirs, &error);
    ASSERT_TRUE(decrypted.has_value()) << error;
    ASSERT_EQ(*decrypted, plain);
    // The opposite direction: libmcrypt decrypts our output and, since it strips nothing, returns
    // the text with its padding.
    ASSERT_EQ(Mcrypt("cbc", key, iv, ours, true), Pkcs7(plain));
  }
}

TEST(Rijndael256Test, SingleBlocksMatchLibmcryptEcbAndWorkInPlace) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 100; ++round) {
    Bytes key(32), block(32);
    for (auto& x : key) x = static_cast<uint8_t>(byte(rng));
    for (auto& x : block) x = static_cast<uint8_t>(byte(rng));
    const Rijndael256 cipher(Span32(key));
    Bytes inPlace = block;
    // Source and destination are the same buffer, so the cipher must not overwrite input it still
    // has to read.
    cipher.EncryptBlock(inPlace.data(), inPlace.data());
    // ECB uses no vector; the zero bytes only fill the helper's parameter.
    ASSERT_EQ(inPlace, Mcrypt("ecb", key, Bytes(32, 0), block, false));
    cipher.DecryptBlock(inPlace.data(), inPlace.data());
    ASSERT_EQ(inPlace, block);
  }
}

// Generated once with libmcrypt ("rijndael-256", 32-byte key) and kept here, so a change of the
// reference library cannot hide a fault.
TEST(Rijndael256Test, FixedEcbVectors) {
  struct Case {
    const char* name;
    Bytes key;
    Bytes plain;
    const char* cipherHex;
  };
  const Case cases[] = {
      {"zero key, zero block", Bytes(32, 0), Bytes(32, 0),
       "c6227e7740b7e53b5cb77865278eab0726f62366d9aabad908936123a1fc8af3"},
      {"key 00..1f, block 00..1f", Sequence(0, 32), Sequence(0, 32),
       "623d2bd4ca3796dc3d02ecf2f37fb637fd3da58509cebb67ab9265b04db51e7d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Rijndael256 cipher(Span32(c.key));
    Bytes out(32);
    cipher.EncryptBlock(c.plain.data(), out.data());
    EXPECT_EQ(out, FromHex(c.cipherHex));
    Bytes back(32);
    cipher.DecryptBlock(out.data(), back.data());
    EXPECT_EQ(back, c.plain);
  }
}

TEST(Rijndael256Test, FixedCbcVectors) {
  const Bytes key = Sequence(0x00, 32);
  const Bytes iv = Sequence(0x20, 32);
  struct Case {
    std::string plain;
    const char* cipherHex;
  };
  // The sentence has 43 bytes and takes a pad of 21, which makes two blocks, so the second one
  // also exercises the chaining.
  const Case cases[] = {
      {"The quick brown fox jumps over the lazy dog",
       "c3d05a66797a6e8f8865bc820a92879951a251b0dc594e9ff36ae46deee7d78c"
       "1b42a5e2c857c561f7d10f4061b3788ede04d3e6a854f175eb4278574cfadd3d"},
      // The one pad block (32 × 0x20) XOR this vector is 00..1f: the same block as the ECB case.
      {"", "623d2bd4ca3796dc3d02ecf2f37fb637fd3da58509cebb67ab9265b04db51e7d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plain);
    const Bytes plain(c.plain.begin(), c.plain.end());
    const Bytes expected = FromHex(c.cipherHex);
    EXPECT_EQ(EncryptCbcPkcs7(Span32(key), Span32(iv), plain), expected);
    const auto back = DecryptCbcPkcs7(Span32(key), Span32(iv), expected);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, plain);
  }
}

// Ciphertexts whose last decrypted block ends in a chosen tail, made by encrypting raw blocks
// with libmcrypt (no padding of its own).
TEST(Rijndael256Test, DecryptValidatesPaddingAndLength) {
  const Bytes key = Sequence(0x11, 32);
  const Bytes iv = Sequence(0x77, 32);
  // Fills the front with 'x' (0x78), which is no valid pad value. The tail may have at most 32
  // bytes, or the subtraction would wrap.
  auto blockEndingIn = [](Bytes tail) {
    Bytes block(32 - tail.size(), 'x');
    block.insert(block.end(), tail.begin(), tail.end());
    return block;
  };
  struct Case {
    const char* name;
    Bytes rawPlain;  // whole blocks, encrypted as they stand
    bool valid;
    // Text bytes left once the padding is removed, such as 64 - 2 = 62 for the two-block case.
    // Rejected cases do not use it.
    size_t keptBytes;
  };
  Bytes twoBlocks = blockEndingIn({'a'});
  const Bytes padded = blockEndingIn({2, 2});
  twoBlocks.insert(twoBlocks.end(), padded.begin(), padded.end());
  // The last two rows end in a plausible count and are wrong only in the earliest byte it covers,
  // so checking just the final bytes would let them through.
  const Case cases[] = {
      {"pad 1", blockEndingIn({1}), true, 31},
      {"pad 32, a whole block", Bytes(32, 32), true, 0},
      {"pad 2 after a full block", twoBlocks, true, 62},
      {"pad 0", blockEndingIn({0}), false, 0},
      {"pad 33", blockEndingIn({33}), false, 0},
      {"pad 255", blockEndingIn({255}), false, 0},
      {"pad 3 with one byte differing", blockEndingIn({2, 3, 3}), false, 0},
      {"pad 32 with the first byte differing", blockEndingIn(Bytes(31, 32)), false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Encrypted without added padding, so the chosen ending is exactly what the decryption finds.
    const Bytes cipherText = Mcrypt("cbc", key, iv, c.rawPlain, false);
    std::string error;
    const auto plain = DecryptCbcPkcs7(Span32(key), Span32(iv), cipherText, &error);
    ASSERT_EQ(plain.has_value(), c.valid) << error;
    if (c.valid) {
      EXPECT_EQ(*plain, Bytes(c.rawPlain.begin(), c.rawPlain.begin() + static_cast<long>(c.keptBytes)));
    } else {
      EXPECT_EQ(error, "bad padding");
    }
  }
  // Zero is a multiple of 32 but still refused, since even an empty text encrypts to one block.
  // The other lengths miss a block boundary.
  for (size_t length : {size_t{0}, size_t{1}, size_t{31}, size_t{33}, size_t{63}}) {
    SCOPED_TRACE(length);
    std::string error;
    EXPECT_FALSE(DecryptCbcPkcs7(Span32(key), Span32(iv), Bytes(length, 0x20), &error).has_value());
    EXPECT_EQ(error, "ciphertext length is not a non-zero multiple of 32");
  }
}

}  // namespace
}  // namespace volley::crypto
