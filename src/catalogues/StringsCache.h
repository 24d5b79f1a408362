// StringsCache: ready-made number strings, so the HUD does not format numbers every frame.
#pragma once

#include <cstdint>
#include <string>

namespace volley {

// The tables are filled when first used and kept for the process.
class StringsCache {
 public:
  static constexpr int CachedNumbers = 1500;  // 0 … 1499

  // The decimal text of i; from the cache for 0 ≤ i < 1500, else formatted on the spot.
  static std::string GetNumber(int32_t i);
  static std::string GetNumber(int64_t i);
  // At least two digits: "00" … "09" from the cache, else formatted ("12", "123", "-05").
  static std::string GetNumberWithZero(int32_t i);

  // The cached text itself, or null outside the cache (tests).
  static const std::string* Cached(int64_t i);
};

}  // namespace volley
