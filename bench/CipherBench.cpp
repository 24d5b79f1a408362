// Cipher benchmarks: one profile-sized save and load, and the bare block cipher.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/crypto/Rijndael256.h"
#include "platform/crypto/StringCipher.h"

namespace {

// Times two levels of encryption: whole text round trips under a passphrase, and single 32-byte
// blocks under a fixed key.
constexpr std::string_view kPass = "rFkSvy3k7epnYnqxVxekFpNYqgdDYMTWtrNbH1XvVPgloclm9cCnSs";

// Encrypt + Decrypt of a 4 KiB text, each with its 1000-iteration key derivation.
void BM_CipherRoundTrip4KiB(benchmark::State& state) {
  std::string text;
  while (text.size() < 4096) text += "{\"PlayerName\":\"Player#12340567\",\"cs\":1},";
  // The loop appends whole 40-character records and overshoots: 103 of them make 4120 characters,
  // cut here to exactly 4096.
  text.resize(4096);
  for (auto _ : state) {
    const std::string cipherText = volley::crypto::StringCipher::Encrypt(text, kPass);
    auto plain = volley::crypto::StringCipher::Decrypt(cipherText, kPass);
    benchmark::DoNotOptimize(plain);
  }
  // Counts the plaintext once per iteration, although each one both encrypts and decrypts it.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 4096);
}
BENCHMARK(BM_CipherRoundTrip4KiB)->Unit(benchmark::kMillisecond);

void BM_Rijndael256Block(benchmark::State& state) {
  uint8_t key[32];
  uint8_t block[32];
  for (int i = 0; i < 32; ++i) {
    key[i] = static_cast<uint8_t>(i);
    block[i] = static_cast<uint8_t>(3 * i);
  }
  // Built before the loop, so the constructor's work on the key stays out of the timing.
  const volley::crypto::Rijndael256 cipher{std::span<const uint8_t, 32>(key)};
  for (auto _ : state) {
    // Encrypts in place: each result is the next iteration's input, so the calls form a dependent
    // chain.
    cipher.EncryptBlock(block, block);
    benchmark::DoNotOptimize(block);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 32);
}
BENCHMARK(BM_Rijndael256Block);

}  // namespace
