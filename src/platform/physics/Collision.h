// Collision: what a solid contact tells each of the two objects that touched.
#pragma once

#include <array>

#include <glm/vec3.hpp>

namespace volley::engine {
class GameObject;
}

namespace volley::physics {

class Collider;
class Rigidbody;

// One point of a contact, in world space on the ground plane.
struct ContactPoint {
  glm::vec3 point{0.0f};   // y is the height of the receiving collider's centre
  glm::vec3 normal{0.0f};  // unit, y = 0, pointing away from the other collider
};

// Handed to onCollision of the components of both objects, once, on the step the two begin to
// touch. Valid during the callback only: do not keep it, nor the pointers in it, past the frame.
struct Collision {
  static constexpr int MaxContacts = 2;  // a planar contact has one or two points

  Collider* collider = nullptr;    // the other one
  Rigidbody* rigidbody = nullptr;  // the other one's body; null for a static obstacle
  // The other's velocity minus the receiver's, at the start of the step (units per second, y = 0).
  glm::vec3 relativeVelocity{0.0f};
  int contactCount = 0;
  std::array<ContactPoint, MaxContacts> contacts{};

  engine::GameObject* gameObject() const;  // the other one's object
  // Point `index` (0 … contactCount − 1); the first point for an index out of range.
  const ContactPoint& GetContact(int index) const;
};

}  // namespace volley::physics
