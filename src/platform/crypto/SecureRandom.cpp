// SecureRandom: OpenSSL's RAND_bytes, fed by the kernel's random source.
#include "platform/crypto/SecureRandom.h"

#include <openssl/rand.h>

#include <algorithm>
#include <climits>

#include "platform/engine/Log.h"

namespace volley::crypto {

bool RandomBytes(uint8_t* out, size_t count) {
  if (count == 0) {
    return true;
  }
  if (out == nullptr) {
    engine::Log::error("RandomBytes: no output buffer");
    return false;
  }
  // RAND_bytes takes an int count; larger requests are served in chunks.
  while (count > 0) {
    const size_t chunk = std::min<size_t>(count, INT_MAX);
    if (RAND_bytes(out, static_cast<int>(chunk)) != 1) {
      engine::Log::error("RandomBytes: the random source failed");
      return false;
    }
    out += chunk;
    count -= chunk;
  }
  return true;
}

std::vector<uint8_t> RandomBytes(size_t count) {
  std::vector<uint8_t> bytes(count);
  if (!RandomBytes(bytes.data(), count)) {
    return {};
  }
  return bytes;
}

}  // namespace volley::crypto
