// StringCipher: the text cipher of the profile file. A text becomes
// Base64(salt ‖ iv ‖ Rijndael-256-CBC-PKCS#7(key, iv, UTF-8 bytes)), where salt and iv are 32 fresh
// random bytes each and key = PBKDF2-HMAC-SHA1(pass phrase, salt, 1000 iterations, 32 bytes).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace volley::crypto {

class StringCipher {
 public:
  static constexpr int kIterations = 1000;
  static constexpr size_t kSaltSize = 32;
  static constexpr size_t kIvSize = 32;

  // Empty only when the random source fails (logged); an empty result must never be stored.
  // `plainText` is taken as UTF-8 bytes as it stands.
  static std::string Encrypt(std::string_view plainText, std::string_view passPhrase);

  // Encrypt with a given salt and vector: for fixed test vectors only, never for stored data.
  static std::string EncryptWith(std::string_view plainText, std::string_view passPhrase,
                                 std::span<const uint8_t, 32> salt, std::span<const uint8_t, 32> iv);

  // nullopt + *error on any damage or another pass phrase; never crashes on any input. The errors:
  // "invalid Base64: …", "too short", "ciphertext length is not a multiple of 32",
  // "bad padding", "not UTF-8". There is no integrity check: damage that leaves the padding and
  // the UTF-8 valid (for instance a changed bit in the vector, which changes the same bit of the
  // first 32 text bytes) is not detected here; the reader of the text is the last line.
  static std::optional<std::string> Decrypt(std::string_view cipherText, std::string_view passPhrase,
                                            std::string* error = nullptr);
};

// True when `bytes` is well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

}  // namespace volley::crypto
