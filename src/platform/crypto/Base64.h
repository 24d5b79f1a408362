// Base64: the standard alphabet with '=' padding (RFC 4648, section 4), strict on decode.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace volley::crypto {

std::string Base64Encode(std::span<const uint8_t> bytes);

// Strict: the length is a multiple of 4, only the 64 letters of the alphabet appear, '=' only as
// the last one or two characters, no whitespace, and the unused bits before the padding are zero
// (so every byte string has exactly one accepted text). nullopt and *error otherwise.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text, std::string* error = nullptr);

}  // namespace volley::crypto
