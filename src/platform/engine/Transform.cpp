// Transform: local pose, world pose through the parent chain, and the hierarchy links.
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace volley::engine {

namespace {

// Keeps the local pose as the source and derives the world matrix, rotation, scale, Euler angles
// and axes from it when they are read. Setters in world space convert to the local pose through
// the parent; each setter then calls invalidate, without which readers would go on seeing old
// world values. Reads refresh the parent chain first, then the transform itself. Parent and child
// links are raw pointers in both directions, and setParent changes both sides together.
float safeDivide(float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; }

// Brings an angle into [0, 360): -90 becomes 270 and 720 becomes 0.
float wrapDegrees(float d) {
  float r = std::fmod(d, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative such as -1e-9 plus 360 rounds to exactly 360 in float; this turns it into 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

}  // namespace

glm::quat Transform::eulerToRotation(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;  // z first, then x, then y
}

glm::vec3 Transform::rotationToEuler(const glm::quat& q) {
  // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float m12 = m[2][1];
  // Rounding can push the value just past 1, where asin would give NaN.
  const float sx = std::clamp(-m12, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // The limit lies near 89.74 degrees. Beyond it cos x, which scales both atan2 pairs, is almost
  // zero and rounding would decide y and z.
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: only y + z (or y - z) is defined; put it all in y.
    z = 0.0f;
    // With z at zero the first column is (cos y, 0, -sin y), hence the minus.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  const glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
  return {wrapDegrees(d.x), wrapDegrees(d.y), wrapDegrees(d.z)};
}

void Transform::invalidate() {
  // Before the early return: a root read by its local pose may stay stale through many changes.
  ++changes_;
  derived_ = 0;
  if (worldStale_) return;
  worldStale_ = true;
  inverseStale_ = true;
  for (Transform* c : children_) c->invalidate();
}

void Transform::makeWorld() const {
  // Scales first, then rotates, then moves: with scale 2, no rotation and position x = 5, a local
  // x of 1 lands at 7.
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
  if (parent_) {
    // Refreshes the parent first, so a fresh transform never sits under a stale one. The early
    // return in invalidate relies on this.
    world_ = parent_->localToWorldMatrix() * local;
    worldRotation_ = parent_->rotation() * localRotation_;
    worldScale_ = parent_->lossyScale() * localScale_;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  worldStale_ = false;
}

// The inverse has its own flag, so it is computed only for those who need it. It exists only if no
// scale in the chain is zero.
const glm::mat4& Transform::worldToLocalMatrix() const {
  refreshWorld();
  if (inverseStale_) {
    worldInverse_ = glm::inverse(world_);
    inverseStale_ = false;
  }
  return worldInverse_;
}

// Needs a parent; position() answers for roots itself.
glm::vec3 Transform::worldPosition() const { return parent_->transformPoint(localPosition_); }

void Transform::setPosition(const glm::vec3& p) {
  // Under an unrotated, unscaled parent at x = 10, a world x of 12 is stored as local 2.
  localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
  invalidate();
}

void Transform::setRotation(const glm::quat& q) {
  // Cancels the parent's rotation, so that parent times local gives `q` again.
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  invalidate();
}

glm::vec3 Transform::eulerAngles() const {
  // The bit alone is enough: for a child, making the value went through rotation(), which left the
  // whole chain fresh, so a later change above reaches this transform and clears the bit.
  if (!(derived_ & EulerMade)) {
    euler_ = rotationToEuler(rotation());
    derived_ = static_cast<uint8_t>(derived_ | EulerMade);
  }
  return euler_;
}
void Transform::setEulerAngles(const glm::vec3& degrees) { setRotation(eulerToRotation(degrees)); }
glm::vec3 Transform::localEulerAngles() const { return rotationToEuler(localRotation_); }
void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
  localRotation_ = eulerToRotation(degrees);
  invalidate();
}

glm::vec3 Transform::lossyScale() const {
  // Exact for axis-aligned chains; under rotated, unevenly scaled parents an approximation.
  if (!parent_) return localScale_;
  refreshWorld();
  return worldScale_;
}

void Transform::setLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  invalidate();
}
void Transform::setLocalRotation(const glm::quat& q) {
  localRotation_ = glm::normalize(q);
  invalidate();
}
void Transform::setLocalScale(const glm::vec3& s) {
  localScale_ = s;
  invalidate();
}

glm::vec3 Transform::forward() const {
  if (!(derived_ & ForwardMade)) {
    forward_ = glm::normalize(rotation() * glm::vec3(0, 0, 1));
    derived_ = static_cast<uint8_t>(derived_ | ForwardMade);
  }
  return forward_;
}
glm::vec3 Transform::right() const {
  if (!(derived_ & RightMade)) {
    right_ = glm::normalize(rotation() * glm::vec3(1, 0, 0));
    derived_ = static_cast<uint8_t>(derived_ | RightMade);
  }
  return right_;
}
glm::vec3 Transform::up() const {
  if (!(derived_ & UpMade)) {
    up_ = glm::normalize(rotation() * glm::vec3(0, 1, 0));
    derived_ = static_cast<uint8_t>(derived_ | UpMade);
  }
  return up_;
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  const glm::vec3 delta = target - position();
  // Closer than 1e-6 there is no usable direction, so the rotation stays.
  if (glm::dot(delta, delta) < 1e-12f) return;
  const glm::vec3 f = glm::normalize(delta);
  glm::vec3 r = glm::cross(worldUp, f);
  if (glm::dot(r, r) < 1e-12f) {
    // Looking along the up axis: any right angle will do; pick one that is stable.
    r = glm::cross(glm::vec3(0, 0, 1), f);
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(1, 0, 0), f);
  }
  r = glm::normalize(r);
  // Already of unit length, as `f` and `r` are perpendicular unit vectors.
  const glm::vec3 u = glm::cross(f, r);
  setRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

void Transform::translate(const glm::vec3& worldDelta) { setPosition(position() + worldDelta); }

const glm::mat4& Transform::localToWorldMatrix() const {
  refreshWorld();
  return world_;
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // Also refuses the transform itself. A loop in the links would keep root() and makeWorld from
  // ever ending.
  if (parent && parent->isChildOf(*this)) {
    Log::warning("setParent refused: '" + parent->gameObject().name() + "' lies under '" + owner_->name() + "'");
    return;
  }
  const bool wasActive = owner_->activeInHierarchy();
  // The world pose must be read before the links change, because it is computed through the old
  // parent.
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  const glm::vec3 worldScale = lossyScale();
  const GameObject& oldRoot = owner_->rootObject();
  const int oldScene = oldRoot.sceneId_;
  const bool oldPersistent = oldRoot.persistent_;

  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
  } else {
    // A detached object stays in the scene it was in.
    owner_->sceneId_ = oldScene;
    owner_->persistent_ = oldPersistent;
  }

  // One call is enough although the local pose is written below: from here on only the parent's
  // caches are refreshed, so this transform's stay stale until the next read.
  invalidate();
  if (worldPositionStays) {
    if (parent_) {
      localPosition_ = parent_->inverseTransformPoint(worldPos);
      localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * worldRot);
      const glm::vec3 ps = parent_->lossyScale();
      // World scale 2 under a parent scale of 4 gives 0.5. On an axis where the parent's scale is
      // about zero, safeDivide keeps the world scale.
      localScale_ = {safeDivide(worldScale.x, ps.x), safeDivide(worldScale.y, ps.y), safeDivide(worldScale.z, ps.z)};
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  // Comes last, when links and pose are settled, and passes the activity from before the move.
  owner_->hierarchyChanged(wasActive);
}

Transform* Transform::getChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

Transform* Transform::find(const std::string& childName) const {
  for (Transform* c : children_)
    if (c->owner_->name() == childName) return c;
  return nullptr;
}

Transform* Transform::findInDescendants(std::string_view name) const {
  for (Transform* c : children_) {
    if (c->owner_->name() == name && !c->owner_->isDestroyed()) return c;
    if (Transform* found = c->findInDescendants(name)) return found;
  }
  return nullptr;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

void Transform::setAsLastSibling() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  // Moves the later siblings one place forward and keeps their order: moving A in [A, B, C] gives
  // [B, C, A].
  if (it != siblings.end()) std::rotate(it, it + 1, siblings.end());
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

}  // namespace volley::engine
