// StringCipher: PBKDF2 key derivation, Rijndael-256 CBC and Base64 put together.
#include "platform/crypto/StringCipher.h"

#include <cstring>
#include <vector>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Pbkdf2.h"
#include "platform/crypto/Rijndael256.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/engine/Log.h"

namespace volley::crypto {

namespace {

// 64 bytes: the salt first, then the vector. Encrypt, EncryptWith and Decrypt all depend on this
// order.
constexpr size_t kHeader = StringCipher::kSaltSize + StringCipher::kIvSize;

void SetError(std::string* error, std::string text) {
  if (error != nullptr) {
    *error = std::move(text);
  }
}

// Only a view of the same memory, so the text must outlive the span.
std::span<const uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const uint8_t*>(text.data());
  const size_t n = text.size();
  size_t i = 0;
  // Each pass checks one whole character. The lead byte fixes its length and the range of the
  // second byte; further bytes only need to be 80 to BF.
  while (i < n) {
    const uint8_t lead = p[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    size_t length = 0;
    uint8_t low = 0x80;  // allowed range of the second byte
    uint8_t high = 0xBF;
    // C0 and C1 could only begin overlong forms, so the range starts at C2. They end in the final
    // else, together with stray continuation bytes and leads above F4.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;   // overlong
      if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;   // overlong
      if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
      return false;
    }
    // Must come before p[i + 1] is read. A text cut inside a character fails here: with lead E2
    // and one byte after it, 2 < 3.
    if (n - i < length) {
      return false;
    }
    if (p[i + 1] < low || p[i + 1] > high) {
      return false;
    }
    for (size_t k = 2; k < length; ++k) {
      if (p[i + k] < 0x80 || p[i + k] > 0xBF) {
        return false;
      }
    }
    i += length;
  }
  return true;
}

std::string StringCipher::Encrypt(std::string_view plainText, std::string_view passPhrase) {
  uint8_t header[kHeader];
  // One request fills salt and vector together, so a failure leaves neither half usable and
  // nothing is enciphered.
  if (!RandomBytes(header, sizeof header)) {
    engine::Log::error("StringCipher: no random bytes, nothing enciphered");
    return {};
  }
  return EncryptWith(plainText, passPhrase, std::span<const uint8_t, 32>(header, 32),
                     std::span<const uint8_t, 32>(header + kSaltSize, 32));
}

std::string StringCipher::EncryptWith(std::string_view plainText, std::string_view passPhrase,
                                      std::span<const uint8_t, 32> salt, std::span<const uint8_t, 32> iv) {
  const std::vector<uint8_t> key = Pbkdf2HmacSha1(passPhrase, salt, kIterations, 32);
  // An empty key is how the derivation reports failure; this also keeps the fixed 32-byte span
  // below valid.
  if (key.size() != 32) {
    engine::Log::error("StringCipher: key derivation failed, nothing enciphered");
    return {};
  }
  const std::vector<uint8_t> cipherBytes =
      EncryptCbcPkcs7(std::span<const uint8_t, 32>(key.data(), 32), iv, Bytes(plainText));
  // A 5-byte text pads to 32 bytes, so the whole is 64 + 32 = 96 bytes before Base64.
  std::vector<uint8_t> all(kHeader + cipherBytes.size());
  std::memcpy(all.data(), salt.data(), kSaltSize);
  std::memcpy(all.data() + kSaltSize, iv.data(), kIvSize);
  std::memcpy(all.data() + kHeader, cipherBytes.data(), cipherBytes.size());
  return Base64Encode(all);
}

std::optional<std::string> StringCipher::Decrypt(std::string_view cipherText, std::string_view passPhrase,
                                                 std::string* error) {
  std::string base64Error;
  const std::optional<std::vector<uint8_t>> all = Base64Decode(cipherText, &base64Error);
  if (!all) {
    SetError(error, base64Error);
    return std::nullopt;
  }
  // Salt, vector and at least the one block that padding always adds.
  if (all->size() < kHeader + Rijndael256::kBlockSize) {
    SetError(error, "too short");
    return std::nullopt;
  }
  // The length check above has to come first, or this unsigned subtraction could wrap.
  if ((all->size() - kHeader) % Rijndael256::kBlockSize != 0) {
    SetError(error, "ciphertext length is not a multiple of 32");
    return std::nullopt;
  }
  const std::span<const uint8_t> bytes(*all);
  // The salt comes from the message itself, so only the pass phrase has to be known to rebuild the
  // key.
  const std::vector<uint8_t> key = Pbkdf2HmacSha1(passPhrase, bytes.first(kSaltSize), kIterations, 32);
  if (key.size() != 32) {
    SetError(error, "key derivation failed");
    return std::nullopt;
  }
  std::string cbcError;
  // A different pass phrase gives a different key, which usually shows up here as bad padding.
  const std::optional<std::vector<uint8_t>> plain =
      DecryptCbcPkcs7(std::span<const uint8_t, 32>(key.data(), 32), bytes.subspan(kSaltSize).first<32>(),
                      bytes.subspan(kHeader), &cbcError);
  if (!plain) {
    SetError(error, cbcError);
    return std::nullopt;
  }
  std::string text(plain->begin(), plain->end());
  // Catches most wrong results whose last bytes happened to look like valid padding.
  if (!IsValidUtf8(text)) {
    SetError(error, "not UTF-8");
    return std::nullopt;
  }
  return text;
}

}  // namespace volley::crypto
