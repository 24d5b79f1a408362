// SecureRandom: bytes from the operating system's cryptographically strong random source.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace volley::crypto {

// Fills out[0 .. count) with strong random bytes. False (and an error logged) when the source
// fails; `out` must then not be used.
bool RandomBytes(uint8_t* out, size_t count);

// `count` strong random bytes; empty when the source fails (logged).
std::vector<uint8_t> RandomBytes(size_t count);

}  // namespace volley::crypto
