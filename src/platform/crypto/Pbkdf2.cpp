// Pbkdf2: OpenSSL's PKCS5_PBKDF2_HMAC_SHA1.
#include "platform/crypto/Pbkdf2.h"

#include <openssl/evp.h>

#include <climits>

#include "platform/engine/Log.h"

namespace volley::crypto {

// Derives a key of the requested length from a pass phrase and a salt with OpenSSL. Lengths are
// checked before they are narrowed to int, and failures are logged and give an empty vector; as a
// zero key length is refused, an empty result always means failure.
std::vector<uint8_t> Pbkdf2HmacSha1(std::string_view passPhrase, std::span<const uint8_t> salt, int iterations,
                                    size_t keyLength) {
  if (iterations < 1 || keyLength == 0 || keyLength > INT_MAX || passPhrase.size() > INT_MAX || salt.size() > INT_MAX) {
    engine::Log::error("Pbkdf2: bad arguments");
    return {};
  }
  // The library wants non-null pointers even for empty inputs.
  static const char noPass = 0;
  static const uint8_t noSalt = 0;
  const char* pass = passPhrase.empty() ? &noPass : passPhrase.data();
  const uint8_t* saltBytes = salt.empty() ? &noSalt : salt.data();
  std::vector<uint8_t> key(keyLength);
  // The library reports success as 1, so any other result is a failure.
  if (PKCS5_PBKDF2_HMAC_SHA1(pass, static_cast<int>(passPhrase.size()), saltBytes, static_cast<int>(salt.size()),
                             iterations, static_cast<int>(keyLength), key.data()) != 1) {
    engine::Log::error("Pbkdf2: key derivation failed");
    return {};
  }
  return key;
}

}  // namespace volley::crypto
