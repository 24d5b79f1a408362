// FightDecisions: the moment-to-moment fighting of a strong fighter: ring, target, chase, flight,
// wandering and bumps. The universal bot logic and the player's autopilot both run on it.
#pragma once

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "match/GameModeBase.h"
#include "platform/engine/GameObject.h"
#include "platform/navigation/NavMesh.h"

namespace volley::engine {
class RandomGenerator;
}
namespace volley::physics {
struct Collision;
}

namespace volley {

class Character;

// What a fighter's skill buys its behaviour; set at every spawn.
struct FightSettings {
  bool attackPlayer = true;            // may target the local player
  bool prioritizeLocalPlayer = false;  // looks at the local player first
  float bonusChaseRange = 5.0f;        // goes for a ready power-up stand nearer than this
  float maxChaseDistance = 10.0f;      // keeps or takes a target nearer than this
  float aimAngle = 3.0f;               // degrees of aiming error within which it throws
  glm::vec2 randomVector2{0.0f};       // bias added to the flight direction
  // Bots treat any wall along the whole weapon range as blocking, even one behind the fighter
  // they look at; the autopilot counts only walls in front of it.
  bool sightStopsAtTarget = false;
};

// Where the decisions write: the fighter's input record (camera-aligned frame).
struct FightOutput {
  glm::vec2& Move;
  bool& Fire;
};

// One object per fighter life. Draws every random number from the generator it was attached
// with, so bots use the game's generator and the autopilot its own. Allocates nothing per frame:
// path corners go to the fixed array below.
class FightDecisions {
 public:
  static constexpr int MaxPathPoints = navigation::NavMesh::MaxCorners;  // 100
  static constexpr float TargetCheckPeriod = 0.4f;                       // seconds between target checks
  static constexpr float RingKeepFactor = 0.85f;                         // runs inside beyond this share of the radius
  static constexpr float ThrowRangeFactor = 0.85f;                       // throws at targets within this share of range
  static constexpr float CornerReach = 0.6f;                             // wandering: a corner counts as reached
  static constexpr float InsideCornerReach = 0.5f;                       // running inside: a corner counts as reached
  static constexpr float RunningInsideTime = 1.5f;                       // seconds kept running inside after a choice
  static constexpr float NoDistance = 9999.0f;

  FightSettings settings;

  // --- behaviour state
  engine::Ref<Character> targetPlayer;
  glm::vec3 targetPoint{0.0f};
  bool pathFound = false;
  std::array<glm::vec3, MaxPathPoints> pathPoints{};
  int pathLength = 0;
  int currentPathPoint = 0;
  uint32_t obstacleLayerMask = 0;
  int obstaclesLayer = -1;
  int playerObstaclesLayer = -1;
  bool hasRing = false;  // the mode's ring is followed (Battle Royale, Arena)
  bool isInside = true;
  bool isRunningInside = false;
  float runningInsideTimer = 0.0f;
  float updateRandomOffsetTimer = 0.0f;
  glm::vec3 aimingRandomOffset{0.0f};
  float updateTargetTimer = 0.0f;
  float shotTimer = 0.0f;
  float timerAfterShoot = 0.0f;
  float pauseTimeAfterShoot = 0.0f;
  float updateRunFromTargetTimer = 0.0f;
  float inputOverrideByCollisionTimer = 0.0f;

  // Binds the decisions to `self` and `rng` (both must outlive this object), looks up the layers,
  // follows the ring in Battle Royale and Arena matches and draws the pause after a throw.
  void Attach(Character& self, engine::RandomGenerator& rng);
  // A new life: the path is dropped and the first target check is spread over [−0.25, 0.25] s.
  void OnSpawned();
  // One frame: the aiming offset, then the movement decisions.
  void Update(float deltaTime, FightOutput out);
  // A bump against a wall steps along its normal for 0.1 to 0.2 seconds.
  void CollisionWithObstacle(const physics::Collision& collision, FightOutput out);

  // --- the steps, public for the autopilot and for tests
  void UpdateAimingOffset(float deltaTime);
  void UpdateMovement(float deltaTime, FightOutput out);
  void CheckTarget(float deltaTime);
  void ClearPath();
  // An obstacle ("Obstacles" only) lies on the ray from the fighter toward `position`, as long as
  // its weapon's range; a hit beyond the position counts too.
  bool ObstacleBetween(const glm::vec3& position) const;
  // The ring the fighter follows this frame, if any.
  std::optional<RingArea> CurrentRing() const;
  // A world direction turned into the fighter's camera-aligned frame (x right, y forward).
  glm::vec2 ToMoveFrame(const glm::vec3& worldDirection) const;

  Character* self() const { return self_; }

 private:
  void chase(float deltaTime, FightOutput out);
  void runFromTarget(float deltaTime, FightOutput out);
  void wander(FightOutput out);
  void chooseDestination();
  void runInside(const RingArea& ring, FightOutput out);
  bool computePath(const glm::vec3& to);
  bool samples(const glm::vec3& p) const;
  float weaponRange() const;
  bool weaponInHands() const;

  Character* self_ = nullptr;
  engine::RandomGenerator* rng_ = nullptr;
};

}  // namespace volley
