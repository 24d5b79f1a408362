// Rijndael256: the Rijndael block cipher with a 256-bit block and a 256-bit key, and CBC mode
// with PKCS#7 padding over it. Not AES: AES fixes the block at 128 bits.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace volley::crypto {

// One expanded key; Nb = 8 columns, Nk = 8 key words, 14 rounds, rows shifted by 0, 1, 3, 4.
class Rijndael256 {
 public:
  static constexpr size_t kBlockSize = 32;  // bytes
  static constexpr size_t kKeySize = 32;    // bytes
  static constexpr int kRounds = 14;

  explicit Rijndael256(std::span<const uint8_t, 32> key);

  // `in` and `out` may be the same buffer.
  void EncryptBlock(const uint8_t in[32], uint8_t out[32]) const;
  void DecryptBlock(const uint8_t in[32], uint8_t out[32]) const;

 private:
  static constexpr size_t kWords = 8 * (kRounds + 1);
  std::array<uint32_t, kWords> encryptKeys{};
  // The decryption schedule of the equivalent inverse cipher: round keys in reverse order, the
  // inner ones passed through InvMixColumns.
  std::array<uint32_t, kWords> decryptKeys{};
};

// CBC with PKCS#7 padding: 1 to 32 pad bytes, each holding the pad length, so the output is
// always plain.size() rounded up to the next multiple of 32 (a whole pad block when already aligned).
std::vector<uint8_t> EncryptCbcPkcs7(std::span<const uint8_t, 32> key, std::span<const uint8_t, 32> iv,
                                     std::span<const uint8_t> plain);

// Validates the padding (1..32, every pad byte equal, length a non-zero multiple of 32); nullopt
// and *error otherwise. The padding is the only check: CBC carries no integrity, so a wrong key
// or damaged bytes pass whenever the last decrypted block happens to end in a valid padding.
std::optional<std::vector<uint8_t>> DecryptCbcPkcs7(std::span<const uint8_t, 32> key, std::span<const uint8_t, 32> iv,
                                                    std::span<const uint8_t> cipher, std::string* error = nullptr);

}  // namespace volley::crypto
