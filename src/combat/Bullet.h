// Bullet: a thrown weapon in flight: a pooled copy of a weapon's thrown model.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace volley::engine {
class Renderer;
class TrailRenderer;
class Transform;
}  // namespace volley::engine
namespace volley::physics {
class Collider;
class Rigidbody;
}  // namespace volley::physics

namespace volley {

class Character;
class WeaponEffectPivot;
struct WeaponData;
struct WeaponView;

// The root carries a dynamic body (no drag) that the physics world moves at the speed set at the
// throw and after bounces, and a trigger volume on "Bullets"; its first child is the pivot the
// spin turns, whose first child is the visible model. Flying → back to the pool (a hit, the
// maximum distance, the owner's death, no match) or stuck in an obstacle for up to 4 s.
class Bullet : public engine::Component {
 public:
  static constexpr float StickAfter = 0.25f;  // flight (units) before an obstacle can hold it
  static constexpr float LieTime = 4.0f;      // seconds a stuck weapon lies
  static constexpr float PlayerSpeedFactor = 1.4f;
  static constexpr float PlayerMinSpeed = 7.0f;  // units per second
  static constexpr float BotMinSpeed = 5.0f;
  static constexpr float ExplosionRadius = 1.5f;  // planar, strictly within
  static constexpr float ExplosionLife = 2.0f;    // seconds the explosion effect stays out

  bool Rotating = true;  // content: the model spins about the pivot in flight
  std::vector<engine::TrailRenderer*> trails;
  engine::Transform* bulletView = nullptr;
  engine::Renderer* viewRenderer = nullptr;
  engine::Transform* pivot = nullptr;
  engine::Transform* t = nullptr;
  physics::Rigidbody* rb = nullptr;
  float baseScale = 1.0f;
  glm::quat baseRotation{1.0f, 0.0f, 0.0f, 0.0f};  // the model's resting pose
  glm::vec3 basePosition{0.0f};
  float maxDistance = 0.0f;      // world units
  float distanceCounter = 0.0f;  // world units flown
  glm::vec3 prevPosition{0.0f};
  engine::Ref<Character> owner;
  int weaponId = 0;
  const WeaponView* weaponView = nullptr;
  const WeaponData* weaponData = nullptr;
  engine::Ref<Character> dontTouchThisCharacter;
  bool rotatingToBase = false;
  bool stop = false;
  float returnTimer = 0.0f;
  float rotationSpeed = 0.0f;  // degrees per second
  bool isActiveObstaclesPenetration = false;
  bool isActivePlayersPenetration = false;
  bool isActiveObstaclesRebound = false;
  uint32_t obstaclesMask = 0;
  uint32_t playerMask = 0;
  int playersLayer = -1;
  int obstaclesLayer = -1;
  bool hasPoison = false;
  float damageFactor = 1.0f;
  WeaponEffectPivot* weaponEffect = nullptr;
  // Fighters hit in this flight; compared only, never followed (reserved at creation).
  std::vector<const Character*> hitPlayers;

  // Starts a flight from where the root stands: the model at `startPosition` with
  // `startRotation` (the hand model's pose), `maxDistance` before the throw-distance perk.
  void Throw(Character& owner, int weaponId, Character* dontTouchThisCharacter, glm::vec3 direction,
             glm::vec3 startPosition, glm::quat startRotation, float maxDistance, float damageFactor);
  // Back to the pool, trails off.
  void DestroyBullet();
  bool IsStoped() const { return stop; }
  Character* ownerCharacter() const { return owner.get(); }
  // The flight so far, counting the part since the last frame's measure (units).
  float flown() const;
  // The direction after bouncing off a surface of normal `normal` while flying along `forward`:
  // the reflection on the ground plane (normal flattened, not renormalised). A flattened normal
  // that leaves (almost) nothing to fly along, or a broken one, sends the weapon straight back.
  static glm::vec3 ReflectFlat(glm::vec3 forward, glm::vec3 normal);

  void awake() override;
  void update() override;
  void onDisable() override;
  void onTriggerEnter(physics::Collider& other) override;
  void onTriggerStay(physics::Collider& other) override;

 private:
  void touchObstacle(bool entering);
  void stickIfFarEnough();
  void obstacleRebound();
  void playerHit(Character& target);
  void explosion(Character& shooter);
  bool returned_ = false;  // DestroyBullet ran since the last Throw
};

}  // namespace volley
