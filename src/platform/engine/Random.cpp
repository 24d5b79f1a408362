// Random: Xorshift128 draws for the game state and for cosmetics.
#include "platform/engine/Random.h"

#include <algorithm>
#include <cmath>

namespace volley::engine {

namespace {
constexpr float kTwoPi = 6.28318530717958647692f;
}

void RandomGenerator::setSeed(uint32_t seed) {
  // Each word follows from the one before with the usual 32-bit multiplier.
  x_ = seed;
  y_ = x_ * 1812433253u + 1u;
  z_ = y_ * 1812433253u + 1u;
  w_ = z_ * 1812433253u + 1u;
}

void RandomGenerator::setState(State s) {
  // An all-zero state would stay zero for ever.
  if ((s.x | s.y | s.z | s.w) == 0) {
    setSeed(0);
    return;
  }
  x_ = s.x;
  y_ = s.y;
  z_ = s.z;
  w_ = s.w;
}

uint32_t RandomGenerator::nextU32() {
  uint32_t t = x_ ^ (x_ << 11);
  x_ = y_;
  y_ = z_;
  z_ = w_;
  w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
  return w_;
}

int RandomGenerator::range(int a, int b) {
  if (b <= a) return a;
  // Multiply-shift with rejection of the few low products that would favour some values.
  const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
  uint64_t m = static_cast<uint64_t>(nextU32()) * span;
  uint32_t low = static_cast<uint32_t>(m);
  if (low < span) {
    const uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      m = static_cast<uint64_t>(nextU32()) * span;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(m >> 32));
}

float RandomGenerator::value() {
  // float(next) may round up to 2^32, hence the clamp.
  return std::min(static_cast<float>(nextU32()) / 4294967295.0f, 1.0f);
}

float RandomGenerator::range(float a, float b) {
  const float r = a + (b - a) * value();
  // Rounding of a + (b - a) must not step outside the ends.
  return std::clamp(r, std::min(a, b), std::max(a, b));
}

glm::vec2 RandomGenerator::insideUnitCircle() {
  // Polar draw: always two draws, so the sequence does not depend on rejections.
  const float r = std::sqrt(value());
  const float angle = value() * kTwoPi;
  return {r * std::cos(angle), r * std::sin(angle)};
}

glm::vec3 RandomGenerator::onUnitSphere() {
  const float z = range(-1.0f, 1.0f);
  const float angle = value() * kTwoPi;
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

void Random::InitState(uint32_t seed) { generator().setSeed(seed); }
int Random::Range(int a, int b) { return generator().range(a, b); }
float Random::Range(float a, float b) { return generator().range(a, b); }
float Random::value() { return generator().value(); }
glm::vec2 Random::insideUnitCircle() { return generator().insideUnitCircle(); }
glm::vec3 Random::onUnitSphere() { return generator().onUnitSphere(); }

RandomGenerator& Random::generator() {
  static RandomGenerator game(12345);
  return game;
}

RandomGenerator& Random::cosmetic() {
  static RandomGenerator visual(54321);
  return visual;
}

}  // namespace volley::engine
