// Collider: the shape an object has on the ground plane, solid or a trigger volume.
//
// Box, sphere and capsule are the three kinds; they differ only in the shape they give the
// physics world, so they share this header. Everything is seen from above: a sphere and an
// upright capsule are circles, a box is a rectangle turned with the object about y. Sizes follow
// the object's scale. A collider without an enabled Rigidbody on its object or a parent is
// static (an obstacle of the map). A collider on a child of the rigidbody's object follows the
// child's own local pose; a change further up between the two is seen only when the collider is
// changed or re-enabled.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"

namespace volley::physics {

class PhysicsWorld;
class Rigidbody;

// An axis-aligned box in world space.
struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};  // half the size along each axis
  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  glm::vec3 size() const { return extents * 2.0f; }
  bool contains(const glm::vec3& p) const;
};

enum class ColliderShape { Box = 0, Sphere = 1, Capsule = 2 };

class Collider : public engine::Component {
 public:
  ~Collider() override;

  ColliderShape shape() const { return shape_; }
  // A trigger reports enter, stay and exit and stops nothing.
  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool on);
  // Offset of the shape in the object's own space (units, before scale).
  const glm::vec3& center() const { return center_; }
  void setCenter(const glm::vec3& c);

  // The enabled Rigidbody on this object or its nearest parent that has one; null when static.
  Rigidbody* attachedRigidbody() const;
  // The world-space box around the shape as the transform has it now.
  Bounds bounds() const;
  bool compareTag(std::string_view tag) const;
  // Creation order of the collider in this process; callbacks are ordered by it.
  uint64_t serial() const { return serial_; }
  // The enabled colliders on active objects, in creation order, whether or not a world is
  // installed (navigation reads the map's static ones from it).
  static const std::vector<Collider*>& Enabled();

  void onEnable() override;
  void onDisable() override;

 protected:
  explicit Collider(ColliderShape shape);
  // The shape changed: the physics world rebuilds it before the next step.
  void shapeChanged();

 private:
  friend class PhysicsWorld;
  ColliderShape shape_;
  bool isTrigger_ = false;
  glm::vec3 center_{0.0f};
  uint64_t serial_;
  PhysicsWorld* world_ = nullptr;  // while registered
  int32_t slot_ = -1;              // in the world's collider table
};

// A rectangle of size.x by size.z (size.y is height, for bounds only).
class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(ColliderShape::Box) {}
  const glm::vec3& size() const { return size_; }
  // Negative sizes count as positive; a non-finite one is refused.
  void setSize(const glm::vec3& size);

 private:
  glm::vec3 size_{1.0f};
};

// A circle of the radius, scaled by the largest of the object's scales.
class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider(ColliderShape::Sphere) {}
  float radius() const { return radius_; }
  void setRadius(float radius);

 private:
  float radius_ = 0.5f;
};

// An upright capsule: a circle of the radius (scaled by the larger of x and z) on the plane; the
// height only counts for bounds.
class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() : Collider(ColliderShape::Capsule) {}
  float radius() const { return radius_; }
  void setRadius(float radius);
  float height() const { return height_; }
  void setHeight(float height);

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
};

}  // namespace volley::physics
