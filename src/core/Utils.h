// Utils: small shared helpers: ground-plane distances, grid pairing, number text, shuffling.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace volley {

class Utils {
 public:
  // True when p1 and p2 are closer than `distance` on the ground plane (x and z; height ignored).
  // Strict: a point exactly `distance` away is not within it. Compared as squares.
  static bool CheckPlanarDistance(const glm::vec3& p1, const glm::vec3& p2, float distance);
  // The same for 2D points (x, y).
  static bool CheckPlanarDistance(const glm::vec2& p1, const glm::vec2& p2, float distance);
  static float GetPlanarDistance(const glm::vec3& p1, const glm::vec3& p2);
  // a × 1000 + b: a key for a pair of grid coordinates.
  static int Pairing(int a, int b);
  // Digit groups of three separated by spaces: 1234 → "1 234". Below 1000 (negatives included)
  // and above 999 999 999 999 999 the plain decimal.
  static std::string NumberWithSpacec(int64_t number);
  // In place, from the engine's global generator: for n from the length down to 2, swap entry
  // n − 1 with a uniformly drawn entry k in 0 … n − 1.
  static void Shuffle(std::vector<int>& list);
  // Each string read as a decimal int; a string that is not one reads as 0 (a warning is logged).
  static std::vector<int> StringsToInts(const std::vector<std::string>& strings);
};

}  // namespace volley
