// Tokens: OpenSSL's RAND_bytes and SHA-256.
#include "server/Tokens.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>

namespace volley::server {

namespace {

// Produces random identifiers and digests as lowercase hex, two digits per byte with the high half
// first, so 0xAF becomes "af". Session tokens come from 32 random bytes and thus have the 64
// digits that LooksLikeToken expects.
std::string hex(const unsigned char* bytes, size_t size) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (size_t i = 0; i < size; ++i) {
    out.push_back(digits[bytes[i] >> 4]);
    out.push_back(digits[bytes[i] & 15]);
  }
  return out;
}

// Yields nothing when more than 64 bytes are asked for or the generator fails, so callers must
// handle a missing value.
std::optional<std::string> randomHex(size_t bytes) {
  std::array<unsigned char, 64> buffer{};
  if (bytes > buffer.size() || RAND_bytes(buffer.data(), static_cast<int>(bytes)) != 1) return std::nullopt;
  return hex(buffer.data(), bytes);
}

}  // namespace

std::optional<std::string> NewSessionToken() { return randomHex(32); }
std::optional<std::string> NewPublicId() { return randomHex(8); }

std::string Sha256Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  // A failed digest gives an empty string, a successful one 64 digits.
  if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr) != 1) return {};
  return hex(digest, size);
}

// Checks the form only; uppercase hex is refused.
bool LooksLikeToken(std::string_view text) {
  if (text.size() != 64) return false;
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace volley::server
