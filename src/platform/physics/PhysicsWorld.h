// PhysicsWorld: the planar physics of a match on Box2D: bodies, contacts, triggers and queries.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include <glm/vec3.hpp>

#include "platform/engine/Engine.h"

namespace volley::engine {
class GameObject;
class Transform;
}  // namespace volley::engine

namespace volley::physics {

class Collider;
class Rigidbody;

// What a ray met. Valid until the next step; do not keep the pointers past the frame.
struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's body; null for a static one
  glm::vec3 point{0.0f};           // on the ray, so y follows the ray
  glm::vec3 normal{0.0f};          // unit, y = 0, facing the ray's origin
  float distance = 0.0f;           // along the ray from its origin (units)
  engine::GameObject* gameObject() const;
  engine::Transform* transform() const;
};

// Everything is seen from above: world (x, z) is the Box2D plane, y (height) is kept from the
// transforms and ignored by contacts and queries, so every collider is an endless upright prism.
//
// Layers it names at Install (engine::Layers::Define), for the game's objects:
//   "Player"           the fighters' bodies
//   "Obstacles"        walls and props: they stop fighters, stop or bounce thrown weapons and
//                      block a bot's sight
//   "PlayerObstacles"  what stops fighters only (low fences, water edges); thrown weapons pass
//   "Bullets"          thrown weapons in flight
//   "Triggers"         pick-ups, bonus points, traps, power-up stands, island markers
//   "Ground"           the floor, which touches nothing on the plane but can be cast at
// A new world starts with the game's matrix (applyGameCollisionMatrix): "Ground" touches nothing;
// "Bullets" pass "Bullets", "PlayerObstacles" and "Triggers"; "Triggers" pass "Triggers",
// "Obstacles" and "PlayerObstacles"; every other pair collides until SetLayerCollision says
// otherwise. The matrix applies to triggers and solid contacts alike (ray casts filter by their
// own mask).
//
// One step (engine::PhysicsSystem::step, 0.02 s, after every fixedUpdate):
//   1. bodies take what the game changed: transforms moved by hand, colliders added or changed,
//      rigidbody settings, velocities, MovePosition / MoveRotation;
//   2. Box2D steps;
//   3. dynamic and kinematic bodies write their pose back to their transforms (y kept);
//   4. callbacks, ordered by kind (exit, enter, stay, collision) and then by the creation order of
//      the two colliders: onTriggerExit / onTriggerEnter / onTriggerStay and onCollision, on
//      the enabled components of both objects (and of the rigidbody's object when the collider
//      sits on a child).
// A collider that is disabled, deactivated or destroyed sends its exits at once, to both sides.
// Callbacks may move, disable and destroy freely: Box2D is never touched while it steps.
//
// Queries see the world as of the last step; with Application::autoSyncTransforms() they first
// run SyncTransforms(). Only the main thread uses the world.
class PhysicsWorld : public engine::PhysicsSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world colliders and bodies join when they are enabled; null before Install.
  static PhysicsWorld* Current();
  // Names the layers and installs a new world into `engine` (or returns the one it has).
  // Install before objects with colliders are enabled: earlier ones stay outside the world.
  static PhysicsWorld& Install(engine::Engine& engine);

  void step(float fixedDeltaTime) override;
  // Brings bodies in line with transforms, colliders and settings now, as a step would first.
  void SyncTransforms();

  // --- collision matrix (layers 0 … 31; out of range is refused with a warning)
  void SetLayerCollision(int layerA, int layerB, bool collide);
  bool GetLayerCollision(int layerA, int layerB) const;
  // The pairs a match needs kept apart (above); Install applies it to every new world.
  void applyGameCollisionMatrix();

  // --- queries. `direction` needs no normalising; its vertical part tilts the ray, which still
  // meets colliders by its (x, z) path. maxDistance is along the ray (units); a non-positive or
  // non-finite one, or a vertical ray, finds nothing. `layerMask` has bit n for layer n.
  // The nearest hit, if any.
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
               RaycastHit& out, bool hitTriggers = false);
  // Every hit, nearest first (ties by collider creation order), as many as `out` holds; returns
  // how many were written.
  int RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                 std::span<RaycastHit> out, bool hitTriggers = false);
  // Colliders overlapping the circle of `radius` about `center` (x, z), in creation order, as
  // many as `out` holds; returns how many were written.
  int OverlapCircle(const glm::vec3& center, float radius, uint32_t layerMask, std::span<Collider*> out,
                    bool hitTriggers = false);

  // --- inspection (tests, benchmarks)
  int bodyCount() const;
  int colliderCount() const;  // registered, built or not

 private:
  friend class Collider;
  friend class Rigidbody;
  struct Impl;

  void stepBodies(float dt);  // step 1 to 3
  void deliverEvents();       // step 4
  void addCollider(Collider& c);
  void removeCollider(Collider& c, bool notify);
  void colliderChanged(Collider& c);
  void addRigidbody(Rigidbody& rb);
  void removeRigidbody(Rigidbody& rb);

  std::unique_ptr<Impl> impl_;
};

}  // namespace volley::physics
