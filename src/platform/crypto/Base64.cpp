// Base64: encoding through OpenSSL; decoding validated here before OpenSSL decodes.
#include "platform/crypto/Base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <climits>
#include <string>

namespace volley::crypto {

namespace {

// Converts bytes to Base64 text and back through OpenSSL, with the strict rules enforced here.
// Encoding works in chunks that fit the library's int lengths. Decoding checks length, letters and
// padding bits against a table built at compile time, and only then calls the library, whose own
// decoder is more lenient. This marker cannot clash with a letter's value, as those run from 0 to
// 63.
constexpr uint8_t kNotInAlphabet = 0xFF;

constexpr std::array<uint8_t, 256> MakeDecodeTable() {
  std::array<uint8_t, 256> table{};
  // Every entry is marked first because the zero left by initialization is the valid value of 'A'.
  for (auto& v : table) {
    v = kNotInAlphabet;
  }
  constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (size_t i = 0; i < alphabet.size(); ++i) {
    table[static_cast<uint8_t>(alphabet[i])] = static_cast<uint8_t>(i);
  }
  return table;
}

constexpr std::array<uint8_t, 256> kDecode = MakeDecodeTable();

void SetError(std::string* error, std::string text) {
  if (error != nullptr) {
    *error = std::move(text);
  }
}

}  // namespace

std::string Base64Encode(std::span<const uint8_t> bytes) {
  if (bytes.empty()) {
    return {};
  }
  std::string text;
  // EVP_EncodeBlock takes an int length; encode in chunks of whole 3-byte groups.
  constexpr size_t kChunk = (INT_MAX / 4 / 3) * 3;
  // Each started group of 3 bytes takes 4 letters: 4 bytes give (4 + 2) / 3 * 4 = 8.
  text.reserve((bytes.size() + 2) / 3 * 4);
  // Each chunk but the last is a multiple of 3 bytes long, so padding can only appear at the very
  // end of the text.
  for (size_t offset = 0; offset < bytes.size(); offset += kChunk) {
    const size_t n = std::min(kChunk, bytes.size() - offset);
    const size_t start = text.size();
    text.resize(start + (n + 2) / 3 * 4 + 1);  // +1: the library writes a terminating NUL
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data() + start), bytes.data() + offset,
                                        static_cast<int>(n));
    // Cuts off the terminating NUL, so the next chunk continues right after the letters: 4 bytes
    // take 9 characters, then shrink to 8.
    text.resize(start + static_cast<size_t>(written));
  }
  return text;
}

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text, std::string* error) {
  // Together with the empty case below, this guarantees at least 4 characters, which the look at
  // the second last one relies on.
  if (text.size() % 4 != 0) {
    SetError(error, "invalid Base64: length is not a multiple of 4");
    return std::nullopt;
  }
  if (text.size() > INT_MAX) {
    SetError(error, "invalid Base64: text too long");
    return std::nullopt;
  }
  if (text.empty()) {
    return std::vector<uint8_t>{};
  }
  size_t padding = 0;
  if (text.back() == '=') {
    // "QUI=" has one padding character and "QQ==" has two.
    padding = text[text.size() - 2] == '=' ? 2 : 1;
  }
  const size_t letters = text.size() - padding;
  for (size_t i = 0; i < letters; ++i) {
    // '=' is not in the table, so a third one, as in "A===", is caught here as padding before the
    // end.
    if (kDecode[static_cast<uint8_t>(text[i])] == kNotInAlphabet) {
      SetError(error, text[i] == '=' ? "invalid Base64: padding before the end"
                                     : "invalid Base64: character outside the alphabet at " + std::to_string(i));
      return std::nullopt;
    }
  }
  // The bits of the last letter that fall into the padding must be zero.
  if (padding > 0) {
    const uint8_t last = kDecode[static_cast<uint8_t>(text[letters - 1])];
    // With one '=' the last letter has 2 spare bits, with two it has 4. "QQ==" passes, as Q is 16
    // and 16 & 0x0F is 0; "QR==" fails, as 17 & 0x0F is 1.
    const uint8_t unused = padding == 1 ? 0x03 : 0x0F;
    if ((last & unused) != 0) {
      SetError(error, "invalid Base64: non-zero bits before the padding");
      return std::nullopt;
    }
  }
  std::vector<uint8_t> bytes(text.size() / 4 * 3);
  const int decoded =
      EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  // The library returns a negative count on failure and otherwise counts whole 3-byte groups, so
  // the result must match the full buffer before it is trimmed.
  if (decoded < 0 || static_cast<size_t>(decoded) != bytes.size()) {
    SetError(error, "invalid Base64: decoding failed");
    return std::nullopt;
  }
  // The library counts the padding as zero bytes.
  bytes.resize(bytes.size() - padding);
  return bytes;
}

}  // namespace volley::crypto
