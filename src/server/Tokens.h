// Tokens: session tokens (256 random bits, hex) and the one-way hashes the database keeps of them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace volley::server {

// 64 hex digits of 32 bytes from OpenSSL's strong random source; nullopt when it fails.
std::optional<std::string> NewSessionToken();
// 16 hex digits of 8 random bytes: an account's public id.
std::optional<std::string> NewPublicId();
// Lower-case hex SHA-256 of `text`: what is stored of tokens and device ids.
std::string Sha256Hex(std::string_view text);
// A token as NewSessionToken makes them (64 lower-case hex digits).
bool LooksLikeToken(std::string_view text);

}  // namespace volley::server
