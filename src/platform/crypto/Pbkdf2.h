// Pbkdf2: password-based key derivation (PBKDF2 with HMAC-SHA1).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace volley::crypto {

// Derives `keyLength` bytes from the pass phrase and the salt. Empty on bad arguments
// (iterations < 1, keyLength 0 or above 2^31 - 1) or a library failure (logged).
std::vector<uint8_t> Pbkdf2HmacSha1(std::string_view passPhrase, std::span<const uint8_t> salt, int iterations,
                                    size_t keyLength);

}  // namespace volley::crypto
