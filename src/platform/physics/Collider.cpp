// Collider: shape settings, bounds and joining the physics world while enabled.
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PlanarShape.h"
#include "platform/physics/Rigidbody.h"

namespace volley::physics {

namespace {

// Holds the colliders' settings, projects them onto the ground plane and keeps two registrations
// in step: the list of enabled colliders, and membership in the physics world. Setters check their
// input, store it and go through shapeChanged, which reaches the world only while the collider is
// registered. WorldShape reads transform and sizes afresh on each call, and bounds() is built on
// its result. The serial given at construction orders the enabled list, whatever the order of
// enabling.
uint64_t g_nextColliderSerial = 1;
size_t g_liveColliders = 0;

// Kept sorted by serial, so it reads in creation order whatever order colliders are enabled in.
std::vector<Collider*>& enabledColliders() {
  static std::vector<Collider*> list;
  return list;
}
void forgetEnabled(Collider* c) { std::erase(enabledColliders(), c); }
void rememberEnabled(Collider* c) {
  auto& list = enabledColliders();
  // Finds the first serial not below this one. With 3, 7 and 9 listed, 8 lands in front of 9; a
  // collider already listed finds itself and is not added again.
  const auto at = std::lower_bound(list.begin(), list.end(), c->serial(),
                                   [](const Collider* a, uint64_t serial) { return a->serial() < serial; });
  if (at == list.end() || *at != c) list.insert(at, c);
}

bool finite3(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A size the plane can use: positive, finite; `what` names it in the warning.
bool acceptSize(float& value, const char* what, const engine::GameObject& obj) {
  if (!std::isfinite(value)) {
    engine::Log::warning(std::string("Collider ") + what + " is not a number on '" + obj.name() + "'; kept");
    return false;
  }
  // Zero passes here; WorldShape later raises a plane size that is too small to kMinHalfSize.
  value = std::fabs(value);
  return true;
}

}  // namespace

bool Bounds::contains(const glm::vec3& p) const {
  const glm::vec3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

// ---------------------------------------------------------------- planar shape

float PlanarAngle(const glm::quat& rotation) {
  const glm::vec3 r = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
  if (std::fabs(r.x) < 1e-12f && std::fabs(r.z) < 1e-12f) return 0.0f;  // x axis straight up
  return std::atan2(r.z, r.x);
}

// PlanarAngle measures from x towards z, while a positive turn about y carries x towards -z. A
// quarter turn about y therefore reads as -90 degrees, and the sign is flipped here to get the
// same rotation back.
glm::quat RotationFromPlanarAngle(float angle) { return glm::angleAxis(-angle, glm::vec3(0.0f, 1.0f, 0.0f)); }

PlanarShape WorldShape(const Collider& collider) {
  const engine::Transform& t = collider.transform();
  const glm::vec3 p = t.transformPoint(collider.center());
  const glm::vec3 s = glm::abs(t.lossyScale());
  PlanarShape out;
  // The plane's second coordinate is world z; the height travels separately in centerY.
  out.center = {p.x, p.z};
  out.centerY = p.y;
  out.angle = PlanarAngle(t.rotation());
  switch (collider.shape()) {
    case ColliderShape::Sphere: {
      const auto& sphere = static_cast<const SphereCollider&>(collider);
      out.radius = std::max(sphere.radius() * std::max({s.x, s.y, s.z}), kMinHalfSize);
      out.halfHeight = out.radius;
      break;
    }
    case ColliderShape::Capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(collider);
      out.radius = std::max(capsule.radius() * std::max(s.x, s.z), kMinHalfSize);
      // Half the height never drops below the radius, since the two end caps alone are that tall:
      // radius 0.5 with height 0.8 gives 0.5, not 0.4.
      out.halfHeight = std::max(capsule.height() * s.y * 0.5f, out.radius);
      break;
    }
    case ColliderShape::Box: {
      const auto& box = static_cast<const BoxCollider&>(collider);
      out.circle = false;
      out.halfExtents = {std::max(box.size().x * s.x * 0.5f, kMinHalfSize),
                         std::max(box.size().z * s.z * 0.5f, kMinHalfSize)};
      out.halfHeight = box.size().y * s.y * 0.5f;
      break;
    }
  }
  return out;
}

// ---------------------------------------------------------------- collider

Collider::Collider(ColliderShape shape) : shape_(shape), serial_(g_nextColliderSerial++) {
  // Room for every collider there is, made when one is built: enabling a pooled copy later, in
  // a frame of the match, never grows the list.
  auto& list = enabledColliders();
  // Counts this collider, enabled or not, as part of the test. Reserving double spaces out the
  // reallocations: the third live collider, meeting a capacity of 2, makes room for 6.
  if (list.capacity() < ++g_liveColliders) list.reserve(g_liveColliders * 2);
}

Collider::~Collider() {
  --g_liveColliders;
  forgetEnabled(this);
  if (world_) world_->removeCollider(*this, false);
}

void Collider::setIsTrigger(bool on) {
  if (isTrigger_ == on) return;
  isTrigger_ = on;
  shapeChanged();
}

void Collider::setCenter(const glm::vec3& c) {
  if (!finite3(c)) {
    engine::Log::warning("Collider center is not a number on '" + gameObject().name() + "'; kept");
    return;
  }
  center_ = c;
  shapeChanged();
}

void Collider::shapeChanged() {
  if (world_) world_->colliderChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // Starts at the collider's own object. A disabled body does not end the search, so an enabled
  // one further up can still be found.
  for (const engine::GameObject* o = &gameObject(); o; o = o->parent())
    if (Rigidbody* rb = o->getComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

Bounds Collider::bounds() const {
  const PlanarShape s = WorldShape(*this);
  Bounds b;
  b.center = {s.center.x, s.centerY, s.center.y};
  if (s.circle) {
    b.extents = {s.radius, s.halfHeight, s.radius};
  } else {
    const float c = std::fabs(std::cos(s.angle)), n = std::fabs(std::sin(s.angle));
    // Projects the turned rectangle onto the world axes. Half extents 2 by 1 stay so at angle 0,
    // become 1 by 2 at 90 degrees and about 2.12 by 2.12 at 45.
    b.extents = {c * s.halfExtents.x + n * s.halfExtents.y, s.halfHeight, n * s.halfExtents.x + c * s.halfExtents.y};
  }
  return b;
}

bool Collider::compareTag(std::string_view tag) const { return gameObject().compareTag(tag); }

const std::vector<Collider*>& Collider::Enabled() { return enabledColliders(); }

void Collider::onEnable() {
  rememberEnabled(this);
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->addCollider(*this);
}

void Collider::onDisable() {
  forgetEnabled(this);
  // Goes by the world this collider is registered with, not by PhysicsWorld::Current(), which is
  // consulted only on enabling.
  if (world_) world_->removeCollider(*this, true);
}

void BoxCollider::setSize(const glm::vec3& size) {
  glm::vec3 v = size;
  // acceptSize edits its argument, so the checks run on a copy: a bad z leaves size_ untouched
  // even after x and y have passed.
  if (!acceptSize(v.x, "size", gameObject()) || !acceptSize(v.y, "size", gameObject()) ||
      !acceptSize(v.z, "size", gameObject()))
    return;
  size_ = v;
  shapeChanged();
}

void SphereCollider::setRadius(float radius) {
  if (!acceptSize(radius, "radius", gameObject())) return;
  radius_ = radius;
  shapeChanged();
}

void CapsuleCollider::setRadius(float radius) {
  if (!acceptSize(radius, "radius", gameObject())) return;
  radius_ = radius;
  shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
  if (!acceptSize(height, "height", gameObject())) return;
  height_ = height;
  shapeChanged();
}

}  // namespace volley::physics
