// Rigidbody: the physics body of an object; moves it on the ground plane.
#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"

namespace volley::physics {

class PhysicsWorld;

// Dynamic bodies are moved by the world (velocity, pushes, contacts); kinematic ones only by
// their velocity and MovePosition, and push dynamic ones aside; static ones stay put unless the
// game moves their transform.
enum class RigidbodyType { Dynamic = 0, Kinematic = 1, Static = 2 };

enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2 };

// Every setting takes effect at the next physics step (or SyncTransforms). There is no gravity:
// heights belong to drawing. The colliders of this object and of its children that have no
// Rigidbody of their own make up the body.
class Rigidbody : public engine::Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  RigidbodyType bodyType() const { return bodyType_; }
  void setBodyType(RigidbodyType type);
  bool isKinematic() const { return bodyType_ == RigidbodyType::Kinematic; }
  // Kinematic on true, dynamic on false.
  void setIsKinematic(bool on);

  // Units per second on the ground plane; y reads 0 and is ignored when set.
  glm::vec3 velocity() const { return velocity_; }
  void setVelocity(const glm::vec3& v);
  // Degrees per second about y (positive turns as a positive y rotation does).
  float angularVelocity() const { return angularVelocity_; }
  void setAngularVelocity(float degreesPerSecond);
  // Changes the velocity once, at the next step; y is ignored. Force is over one step.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

  // Where the body is: x and z as of the last step, y from the transform.
  glm::vec3 position() const;
  // Moves the body to `target` during the next step, as a velocity for that step: walls and
  // other bodies stop a dynamic body on the way. A kinematic body ends exactly at the target.
  // The velocity that was set before is kept for the steps after.
  void MovePosition(const glm::vec3& target);
  // Turns the body to `rotation` (only its turn about y counts) at the next step.
  void MoveRotation(const glm::quat& rotation);

  // Continuous collision against other dynamic bodies too (thrown weapons); any dynamic body
  // already has it against static and kinematic ones.
  bool isBullet() const { return isBullet_; }
  void setIsBullet(bool on);
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool on);
  float mass() const { return mass_; }
  void setMass(float kilograms);  // at least 0.001
  // Velocity lost per second, as a fraction (0: none, so thrown weapons fly on unchanged).
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  // Kept for scene files; the ground plane has no gravity.
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on) { useGravity_ = on; }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  void changed();

  RigidbodyType bodyType_ = RigidbodyType::Dynamic;
  glm::vec3 velocity_{0.0f};
  float angularVelocity_ = 0.0f;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.0f;
  bool isBullet_ = false;
  bool freezeRotation_ = false;
  bool useGravity_ = true;

  // Pending for the next step.
  bool settingsDirty_ = true;
  bool velocityDirty_ = true;
  bool hasMoveTarget_ = false;
  bool hasMoveRotation_ = false;
  glm::vec3 moveTarget_{0.0f};
  glm::quat moveRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 bodyPosition_{0.0f};  // x, z of the body after the last step or sync
  bool hasBodyPosition_ = false;

  uint64_t serial_;
  PhysicsWorld* world_ = nullptr;
  int32_t slot_ = -1;
};

}  // namespace volley::physics
