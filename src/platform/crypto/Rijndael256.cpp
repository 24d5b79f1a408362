// Rijndael256: table-driven Rijndael for Nb = 8, Nk = 8, with its tables computed at compile time
// from the field arithmetic, and CBC with PKCS#7 padding on top.
//
// Sections: field arithmetic and tables; key schedule; block encryption and decryption; CBC.
#include "platform/crypto/Rijndael256.h"

#include <cstring>

namespace volley::crypto {

namespace {

// ---- Field arithmetic and tables ---------------------------------------------------------------

// Multiplication in GF(2^8) modulo x^8 + x^4 + x^3 + x + 1.
constexpr uint8_t Mul(uint8_t a, uint8_t b) {
  uint8_t product = 0;
  // Shift-and-add: for each set bit of b, the matching doubling of a is XORed in, since addition
  // in this field is XOR. Mul(0x80, 2) skips the zero bit, doubles a to 0x1B, then adds it and
  // returns 0x1B.
  while (b != 0) {
    if ((b & 1) != 0) {
      product = static_cast<uint8_t>(product ^ a);
    }
    // The cast drops bit 8 of the doubled value, and 0x1B puts back its remainder modulo the
    // polynomial, so a stays one byte.
    a = static_cast<uint8_t>((a << 1) ^ (((a & 0x80) != 0) ? 0x1B : 0x00));
    b = static_cast<uint8_t>(b >> 1);
  }
  return product;
}

// The multiplicative inverse, a^254; 0 maps to 0.
constexpr uint8_t Inverse(uint8_t a) {
  uint8_t result = 1;
  uint8_t power = a;
  // Square-and-multiply: 254 is binary 11111110, so result gathers a^2, a^4 and so on up to a^128,
  // whose exponents add up to 254.
  for (int exponent = 254; exponent != 0; exponent >>= 1) {
    if ((exponent & 1) != 0) {
      result = Mul(result, power);
    }
    power = Mul(power, power);
  }
  return a == 0 ? 0 : result;
}

constexpr uint8_t Rotl8(uint8_t v, int n) { return static_cast<uint8_t>((v << n) | (v >> (8 - n))); }

struct Tables {
  std::array<uint8_t, 256> sbox{};
  std::array<uint8_t, 256> inverseSbox{};
  // te[k][x]: S[x] times column k of MixColumns, row 0 in the high byte; td likewise for
  // InvSubBytes and InvMixColumns.
  std::array<std::array<uint32_t, 256>, 4> te{};
  std::array<std::array<uint32_t, 256>, 4> td{};
};

constexpr uint32_t Word(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3) {
  return (uint32_t{b0} << 24) | (uint32_t{b1} << 16) | (uint32_t{b2} << 8) | uint32_t{b3};
}

// Works in two passes because the first writes inverseSbox at index s, not x. That table is
// complete only when all 256 values have been seen, and the second pass reads it in order.
constexpr Tables MakeTables() {
  Tables t;
  for (int x = 0; x < 256; ++x) {
    const uint8_t inv = Inverse(static_cast<uint8_t>(x));
    // The affine step of SubBytes on the inverse. For x = 1 the rotations XOR to 0x1F, and 0x1F ^
    // 0x63 gives 0x7C; for x = 0 only 0x63 is left.
    const uint8_t s = static_cast<uint8_t>(inv ^ Rotl8(inv, 1) ^ Rotl8(inv, 2) ^ Rotl8(inv, 3) ^ Rotl8(inv, 4) ^ 0x63);
    t.sbox[static_cast<size_t>(x)] = s;
    t.inverseSbox[s] = static_cast<uint8_t>(x);
  }
  for (size_t x = 0; x < 256; ++x) {
    const uint8_t s = t.sbox[x];
    const uint8_t s2 = Mul(s, 2);
    const uint8_t s3 = Mul(s, 3);
    // Substitution and column mixing in one lookup. For x = 0, s is 0x63, s2 is 0xC6 and s3 is
    // 0xA5, so the entry is 0xC66363A5. Each further table is the previous one rotated right by a
    // byte, to suit the next row.
    t.te[0][x] = Word(s2, s, s, s3);
    t.te[1][x] = Word(s3, s2, s, s);
    t.te[2][x] = Word(s, s3, s2, s);
    t.te[3][x] = Word(s, s, s3, s2);
    const uint8_t i = t.inverseSbox[x];
    const uint8_t i9 = Mul(i, 0x09);
    const uint8_t ib = Mul(i, 0x0B);
    const uint8_t id = Mul(i, 0x0D);
    const uint8_t ie = Mul(i, 0x0E);
    // Same layout with the inverse matrix factors 0E, 09, 0D and 0B, applied to the inverse S-box
    // value.
    t.td[0][x] = Word(ie, i9, id, ib);
    t.td[1][x] = Word(ib, ie, i9, id);
    t.td[2][x] = Word(id, ib, ie, i9);
    t.td[3][x] = Word(i9, id, ib, ie);
  }
  return t;
}

constexpr Tables kTables = MakeTables();
constexpr auto& S = kTables.sbox;
constexpr auto& Si = kTables.inverseSbox;
constexpr auto& Te0 = kTables.te[0];
constexpr auto& Te1 = kTables.te[1];
constexpr auto& Te2 = kTables.te[2];
constexpr auto& Te3 = kTables.te[3];
constexpr auto& Td0 = kTables.td[0];
constexpr auto& Td1 = kTables.td[1];
constexpr auto& Td2 = kTables.td[2];
constexpr auto& Td3 = kTables.td[3];

// Three known S-box entries stop the build if a change to the field arithmetic or the affine step
// breaks the table.
static_assert(kTables.sbox[0x00] == 0x63 && kTables.sbox[0x53] == 0xED && kTables.sbox[0xFF] == 0x16);

constexpr uint8_t B0(uint32_t w) { return static_cast<uint8_t>(w >> 24); }
constexpr uint8_t B1(uint32_t w) { return static_cast<uint8_t>(w >> 16); }
constexpr uint8_t B2(uint32_t w) { return static_cast<uint8_t>(w >> 8); }
constexpr uint8_t B3(uint32_t w) { return static_cast<uint8_t>(w); }

// Byte 0 lands in the high byte on any host byte order, which is what B0 to B3 and the row layout
// of the tables rely on. Store is the exact reverse.
uint32_t Load(const uint8_t* p) { return Word(p[0], p[1], p[2], p[3]); }

void Store(uint32_t w, uint8_t* p) {
  p[0] = B0(w);
  p[1] = B1(w);
  p[2] = B2(w);
  p[3] = B3(w);
}

uint32_t SubWord(uint32_t w) { return Word(S[B0(w)], S[B1(w)], S[B2(w)], S[B3(w)]); }

uint32_t InvMixColumn(uint32_t w) {
  // td already holds InvSubBytes; undo it with S first.
  return Td0[S[B0(w)]] ^ Td1[S[B1(w)]] ^ Td2[S[B2(w)]] ^ Td3[S[B3(w)]];
}

constexpr int kNb = 8;  // columns of the state
constexpr int kNk = 8;  // words of the key
// ShiftRows moves rows 1, 2 and 3 of the 8-column state left by 1, 3 and 4 columns.
constexpr int kShift1 = 1;
constexpr int kShift2 = 3;
constexpr int kShift3 = 4;

}  // namespace

// ---- Key schedule ------------------------------------------------------------------------------

Rijndael256::Rijndael256(std::span<const uint8_t, 32> key) {
  // The first eight schedule words are the key itself; the rest grow from them.
  for (int i = 0; i < kNk; ++i) {
    encryptKeys[static_cast<size_t>(i)] = Load(key.data() + 4 * i);
  }
  uint8_t rcon = 0x01;
  // Each new word is the word eight places back XORed with its predecessor, which is transformed
  // first at every fourth position.
  for (size_t i = kNk; i < kWords; ++i) {
    uint32_t temp = encryptKeys[i - 1];
    if (i % kNk == 0) {
      // Rotates left by one byte, substitutes, then adds the round constant to the top byte. This
      // happens for i = 8 to 112, so 14 constants are used; the ninth has passed 0x80 and wraps to
      // 0x1B, hence Mul rather than a shift.
      temp = SubWord((temp << 8) | (temp >> 24)) ^ (uint32_t{rcon} << 24);
      rcon = Mul(rcon, 2);
    } else if (i % kNk == 4) {
      // The extra substitution halfway through each group belongs to Rijndael keys longer than six
      // words.
      temp = SubWord(temp);
    }
    encryptKeys[i] = encryptKeys[i - kNk] ^ temp;
  }
  // Round 0 of decryption takes words 112 to 119 and round 14 takes words 0 to 7. The column order
  // inside a round key stays as it was.
  for (int round = 0; round <= kRounds; ++round) {
    for (int c = 0; c < kNb; ++c) {
      const uint32_t w = encryptKeys[static_cast<size_t>((kRounds - round) * kNb + c)];
      // The first and last keys are applied where no column mixing follows or precedes, so they
      // stay untransformed. The inner ones need InvMixColumn because DecryptBlock adds them after
      // the Td lookups have already mixed the columns.
      const bool inner = round != 0 && round != kRounds;
      decryptKeys[static_cast<size_t>(round * kNb + c)] = inner ? InvMixColumn(w) : w;
    }
  }
}

// ---- Block encryption and decryption -----------------------------------------------------------

void Rijndael256::EncryptBlock(const uint8_t in[32], uint8_t out[32]) const {
  // The whole input is read into s before anything is written to out, which is what allows both to
  // be the same buffer.
  uint32_t s[kNb];
  uint32_t t[kNb];
  for (int c = 0; c < kNb; ++c) {
    s[c] = Load(in + 4 * c) ^ encryptKeys[static_cast<size_t>(c)];
  }
  const uint32_t* rk = encryptKeys.data() + kNb;
  // Rounds 1 to 13 use the combined tables. When the loop ends, rk points at the key of round 14,
  // which the last step needs.
  for (int round = 1; round < kRounds; ++round, rk += kNb) {
    for (int c = 0; c < kNb; ++c) {
      // The mask wraps the column index: for c = 6, row 2 reads column (6 + 3) & 7 = 1.
      t[c] = Te0[B0(s[c])] ^ Te1[B1(s[(c + kShift1) & 7])] ^ Te2[B2(s[(c + kShift2) & 7])] ^
             Te3[B3(s[(c + kShift3) & 7])] ^ rk[c];
    }
    // The new columns are built in t because each one reads four old columns; writing into s
    // directly would mix two rounds.
    std::memcpy(s, t, sizeof s);
  }
  // The final round has no column mixing, so it uses the plain S-box instead of the Te tables.
  for (int c = 0; c < kNb; ++c) {
    const uint32_t w =
        Word(S[B0(s[c])], S[B1(s[(c + kShift1) & 7])], S[B2(s[(c + kShift2) & 7])], S[B3(s[(c + kShift3) & 7])]);
    Store(w ^ rk[c], out + 4 * c);
  }
}

void Rijndael256::DecryptBlock(const uint8_t in[32], uint8_t out[32]) const {
  uint32_t s[kNb];
  uint32_t t[kNb];
  for (int c = 0; c < kNb; ++c) {
    s[c] = Load(in + 4 * c) ^ decryptKeys[static_cast<size_t>(c)];
  }
  // InvShiftRows moves row r right by its shift, so column c reads column c - shift.
  const uint32_t* rk = decryptKeys.data() + kNb;
  for (int round = 1; round < kRounds; ++round, rk += kNb) {
    for (int c = 0; c < kNb; ++c) {
      // Adding kNb first keeps the index from going negative: for c = 0, row 2 reads column 0 + 8
      // - 3 = 5.
      t[c] = Td0[B0(s[c])] ^ Td1[B1(s[(c + kNb - kShift1) & 7])] ^ Td2[B2(s[(c + kNb - kShift2) & 7])] ^
             Td3[B3(s[(c + kNb - kShift3) & 7])] ^ rk[c];
    }
    std::memcpy(s, t, sizeof s);
  }
  for (int c = 0; c < kNb; ++c) {
    const uint32_t w = Word(Si[B0(s[c])], Si[B1(s[(c + kNb - kShift1) & 7])], Si[B2(s[(c + kNb - kShift2) & 7])],
                            Si[B3(s[(c + kNb - kShift3) & 7])]);
    Store(w ^ rk[c], out + 4 * c);
  }
}

// ---- CBC with PKCS#7 padding -------------------------------------------------------------------

std::vector<uint8_t> EncryptCbcPkcs7(std::span<const uint8_t, 32> key, std::span<const uint8_t, 32> iv,
                                     std::span<const uint8_t> plain) {
  constexpr size_t kBlock = Rijndael256::kBlockSize;
  const Rijndael256 cipher(key);
  // Gives 1 to 32, never 0: 20 bytes get 12 pad bytes, while 32 bytes or an empty text get 32.
  const size_t pad = kBlock - plain.size() % kBlock;
  std::vector<uint8_t> out(plain.size() + pad);
  if (!plain.empty()) {
    std::memcpy(out.data(), plain.data(), plain.size());
  }
  std::memset(out.data() + plain.size(), static_cast<int>(pad), pad);
  // The first block is chained to the vector, each later one to the ciphertext block before it,
  // which already stands finished in out.
  const uint8_t* previous = iv.data();
  for (size_t offset = 0; offset < out.size(); offset += kBlock) {
    uint8_t* block = out.data() + offset;
    for (size_t i = 0; i < kBlock; ++i) {
      block[i] ^= previous[i];
    }
    cipher.EncryptBlock(block, block);
    previous = block;
  }
  return out;
}

std::optional<std::vector<uint8_t>> DecryptCbcPkcs7(std::span<const uint8_t, 32> key, std::span<const uint8_t, 32> iv,
                                                    std::span<const uint8_t> cipherText, std::string* error) {
  constexpr size_t kBlock = Rijndael256::kBlockSize;
  // Also guarantees at least one block, so out.back() below has a byte to read.
  if (cipherText.empty() || cipherText.size() % kBlock != 0) {
    if (error != nullptr) {
      *error = "ciphertext length is not a non-zero multiple of 32";
    }
    return std::nullopt;
  }
  const Rijndael256 cipher(key);
  std::vector<uint8_t> out(cipherText.size());
  const uint8_t* previous = iv.data();
  for (size_t offset = 0; offset < cipherText.size(); offset += kBlock) {
    const uint8_t* in = cipherText.data() + offset;
    uint8_t* block = out.data() + offset;
    cipher.DecryptBlock(in, block);
    for (size_t i = 0; i < kBlock; ++i) {
      block[i] ^= previous[i];
    }
    // Chains to the received ciphertext, not to out, which holds plain bytes by now.
    previous = in;
  }
  const uint8_t pad = out.back();
  // The upper bound keeps the loop below inside the last block, since out holds at least 32 bytes.
  bool valid = pad >= 1 && pad <= kBlock;
  for (size_t i = 0; valid && i < pad; ++i) {
    valid = out[out.size() - 1 - i] == pad;
  }
  if (!valid) {
    if (error != nullptr) {
      *error = "bad padding";
    }
    return std::nullopt;
  }
  // If the last block was all padding and the only one, this leaves an engaged but empty vector,
  // which differs from the nullopt of a failure.
  out.resize(out.size() - pad);
  return out;
}

}  // namespace volley::crypto
