// ScriptedPlayer: a stand-in for the person at the controls, for headless matches: it walks the
// map on navmesh paths (collecting the bottles on its way), turns to fighters in reach and
// throws, throws now and then when nobody is near, and takes the second life when offered.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Random.h"
#include "platform/navigation/NavMesh.h"

namespace volley {

class Character;

// Works the way a player's fingers do: it writes the input hub's "move" axis and holds or
// releases the virtual fire button; the fighter's own controller reads them. Call step() once
// before each frame. Its randomness is its own (seeded), so it never draws from the game's.
class ScriptedPlayer {
 public:
  static constexpr float EnemyReach = 9.0f;        // turns to fighters nearer than this
  static constexpr float AimTolerance = 20.0f;     // degrees off the facing that still throws
  static constexpr float IdleThrowPeriod = 2.0f;   // a throw every so often with nobody near
  static constexpr float SecondLifeDelay = 1.0f;   // seconds before answering the offer

  explicit ScriptedPlayer(uint32_t seed);

  void step(float deltaTime);
  // Lets go of the stick and the button (between matches).
  void release();

  int secondLivesTaken() const { return secondLives_; }

 private:
  void choosePath(const Character& me);
  const Character* nearestEnemy(const Character& me, float reach) const;
  glm::vec2 stickFor(const Character& me, const glm::vec3& worldDirection) const;

  engine::RandomGenerator rng_;
  glm::vec3 corners_[navigation::NavMesh::MaxCorners]{};
  int cornerCount_ = 0;
  int cornerIndex_ = 0;
  float stuckTimer_ = 0.0f;
  glm::vec3 stuckCheckPosition_{0.0f};
  float idleThrowTimer_ = 0.0f;
  float deadTimer_ = 0.0f;
  int secondLives_ = 0;
};

}  // namespace volley
