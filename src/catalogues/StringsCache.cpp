// StringsCache: the two tables.
#include "catalogues/StringsCache.h"

#include <array>

namespace volley {

namespace {

// Serves number text from two tables of ready strings and formats whatever lies outside them.
// GetNumber goes through Cached, whose null result means the number must be formatted; the first
// request inside a cached range builds both tables together.
struct Tables {
  std::array<std::string, StringsCache::CachedNumbers> numbers;
  std::array<std::string, 10> numbersWithZeroes;
  Tables() {
    for (size_t i = 0; i < numbers.size(); ++i) numbers[i] = std::to_string(i);
    for (size_t i = 0; i < numbersWithZeroes.size(); ++i) numbersWithZeroes[i] = "0" + std::to_string(i);
  }
};

const Tables& tables() {
  static const Tables t;
  return t;
}

}  // namespace

const std::string* StringsCache::Cached(int64_t i) {
  if (i < 0 || i >= CachedNumbers) return nullptr;
  return &tables().numbers[static_cast<size_t>(i)];
}

// Widening to int64_t selects the other overload; passing i unchanged would call this one again
// without end.
std::string StringsCache::GetNumber(int32_t i) { return GetNumber(int64_t{i}); }

std::string StringsCache::GetNumber(int64_t i) {
  if (const std::string* s = Cached(i)) return *s;
  return std::to_string(i);
}

std::string StringsCache::GetNumberWithZero(int32_t i) {
  if (i >= 0 && i < 10) return tables().numbersWithZeroes[static_cast<size_t>(i)];
  // The pattern "00": a single digit gets a leading zero, the sign stays in front.
  if (i > -10 && i < 0) return "-0" + std::to_string(-i);
  return std::to_string(i);
}

}  // namespace volley
