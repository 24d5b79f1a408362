// Utils: implementations of the shared helpers.
#include "core/Utils.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace volley {

// Stateless helpers for planar distances, pair keys, number text, shuffling and parsing. The
// closeness tests compare squares and so need no root, while GetPlanarDistance takes one to return
// a length.
bool Utils::CheckPlanarDistance(const glm::vec3& p1, const glm::vec3& p2, float distance) {
  const float dx = p1.x - p2.x;
  const float dz = p1.z - p2.z;
  return dx * dx + dz * dz < distance * distance;
}

bool Utils::CheckPlanarDistance(const glm::vec2& p1, const glm::vec2& p2, float distance) {
  const float dx = p1.x - p2.x;
  const float dy = p1.y - p2.y;
  return dx * dx + dy * dy < distance * distance;
}

float Utils::GetPlanarDistance(const glm::vec3& p1, const glm::vec3& p2) {
  const float dx = p1.x - p2.x;
  const float dz = p1.z - p2.z;
  return std::sqrt(dx * dx + dz * dz);
}

// Keys are unique only while b stays in 0 … 999: (1, 1000) and (2, 0) both give 2000.
int Utils::Pairing(int a, int b) { return a * 1000 + b; }

std::string Utils::NumberWithSpacec(int64_t number) {
  constexpr int64_t Largest = 999'999'999'999'999;
  std::string digits = std::to_string(number);
  if (number < 1000 || number > Largest) return digits;
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  const size_t lead = digits.size() % 3;
  for (size_t i = 0; i < digits.size(); ++i) {
    // For 1234567, lead is 1, so spaces go in before i = 1 and i = 4: "1 234 567". Adding 3 before
    // subtracting lead keeps the unsigned value from wrapping when i is below lead.
    if (i != 0 && (i + 3 - lead) % 3 == 0) out.push_back(' ');
    out.push_back(digits[i]);
  }
  return out;
}

void Utils::Shuffle(std::vector<int>& list) {
  for (int n = static_cast<int>(list.size()); n > 1; --n) {
    // k may equal n − 1, which leaves that entry in place; without that choice not every order
    // could come up.
    const int k = engine::Random::Range(0, n);
    std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n - 1)]);
  }
}

std::vector<int> Utils::StringsToInts(const std::vector<std::string>& strings) {
  std::vector<int> out;
  out.reserve(strings.size());
  for (const std::string& s : strings) {
    int value = 0;
    const char* begin = s.data();
    const char* end = s.data() + s.size();
    // std::from_chars accepts a minus sign but no leading plus, so the plus is skipped here.
    if (begin != end && *begin == '+') ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || begin == end) {
      engine::Log::warning("StringsToInts: not a decimal int: \"" + s + "\"");
      // Text such as "12a" has already stored 12 in value, so it must be cleared. The entry is
      // still appended, keeping results at the same indexes as their strings.
      value = 0;
    }
    out.push_back(value);
  }
  return out;
}

}  // namespace volley
