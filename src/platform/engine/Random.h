// Random: the one seeded uniform generator of the game state, and a second one for cosmetics.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace volley::engine {

// Xorshift128: fixed algorithm, so the same seed gives the same draws on every machine.
class RandomGenerator {
 public:
  explicit RandomGenerator(uint32_t seed = 1) { setSeed(seed); }
  void setSeed(uint32_t seed);
  uint32_t nextU32();

  // [a, b): never yields b; with b <= a yields a.
  int range(int a, int b);
  // [a, b]: may yield both ends.
  float range(float a, float b);
  // [0, 1], both ends included.
  float value();
  // A point inside the circle of radius 1.
  glm::vec2 insideUnitCircle();
  // A point on the sphere of radius 1.
  glm::vec3 onUnitSphere();

  struct State {
    uint32_t x, y, z, w;
  };
  State state() const { return {x_, y_, z_, w_}; }
  void setState(State s);

 private:
  uint32_t x_ = 0, y_ = 0, z_ = 0, w_ = 0;
};

// The process-wide generator every game rule draws from.
class Random {
 public:
  static void InitState(uint32_t seed);
  static int Range(int a, int b);
  static float Range(float a, float b);
  static float value();
  static glm::vec2 insideUnitCircle();
  static glm::vec3 onUnitSphere();
  static RandomGenerator& generator();
  // Particles and other purely visual draws, so a match plays the same with or without a window.
  static RandomGenerator& cosmetic();
};

}  // namespace volley::engine
