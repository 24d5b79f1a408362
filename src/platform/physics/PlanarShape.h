// PlanarShape: a collider as the ground plane sees it, worked out from its transform (internal).
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace volley::physics {

class Collider;

// The plane's coordinates are world (x, z). Angles are the plane's: counter-clockwise from +x
// towards +z, in radians, which is minus the turn about y.
struct PlanarShape {
  bool circle = true;
  glm::vec2 center{0.0f};       // world (x, z)
  float radius = 0.0f;          // circles
  glm::vec2 halfExtents{0.0f};  // boxes, along the box's own axes
  float angle = 0.0f;           // boxes
  float centerY = 0.0f;         // height of the centre, for bounds and contact points
  float halfHeight = 0.0f;
};

// Smallest size the plane accepts, so a zero size still makes a valid (tiny) shape.
inline constexpr float kMinHalfSize = 0.005f;

// The plane angle of a rotation's turn about y.
float PlanarAngle(const glm::quat& rotation);
// The rotation about y whose plane angle is `angle`.
glm::quat RotationFromPlanarAngle(float angle);
PlanarShape WorldShape(const Collider& collider);

}  // namespace volley::physics
