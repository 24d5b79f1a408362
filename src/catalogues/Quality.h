// Quality: the quality scale shared by skins, weapons and equipment.
#pragma once

#include <cstdint>
#include <string>

namespace volley {

// q1 is the lowest. Stored as its number; values outside 0 … 4 can come from a damaged catalogue
// and every look-up by quality treats them as "no quality".
enum class Quality : int32_t { q1 = 0, q2 = 1, q3 = 2, q4 = 3, q5 = 4 };

inline constexpr int QualityCount = 5;

inline bool IsValidQuality(Quality q) { return static_cast<int>(q) >= 0 && static_cast<int>(q) < QualityCount; }

// "q1" … "q5"; the decimal number for a value outside the scale.
inline std::string QualityName(Quality q) {
  const int v = static_cast<int>(q);
  return IsValidQuality(q) ? "q" + std::to_string(v + 1) : std::to_string(v);
}

}  // namespace volley
