// Transform: position, rotation and scale of an object, relative to its parent.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace volley::engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // World space. A root's pose is its local one, read in place (the game reads poses everywhere).
  glm::vec3 position() const { return parent_ ? worldPosition() : localPosition_; }
  void setPosition(const glm::vec3& p);
  glm::quat rotation() const {
    if (!parent_) return localRotation_;
    refreshWorld();
    return worldRotation_;
  }
  void setRotation(const glm::quat& q);
  // Euler angles in degrees (x, y, z), applied z, then x, then y, as a level designer expects.
  glm::vec3 eulerAngles() const;
  void setEulerAngles(const glm::vec3& degrees);
  glm::vec3 localEulerAngles() const;
  void setLocalEulerAngles(const glm::vec3& degrees);
  glm::vec3 lossyScale() const;
  // Euler degrees (applied z, x, y) to a rotation and back; angles come back in [0, 360).
  static glm::quat eulerToRotation(const glm::vec3& degrees);
  static glm::vec3 rotationToEuler(const glm::quat& q);

  // Relative to the parent (world space for a root).
  const glm::vec3& localPosition() const { return localPosition_; }
  void setLocalPosition(const glm::vec3& p);
  const glm::quat& localRotation() const { return localRotation_; }
  void setLocalRotation(const glm::quat& q);
  const glm::vec3& localScale() const { return localScale_; }
  void setLocalScale(const glm::vec3& s);

  // Unit axes in world space; forward is +z, right +x, up +y.
  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;
  void lookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
  void translate(const glm::vec3& worldDelta);

  // Cached: recomputed only after this transform or one above it changed.
  const glm::mat4& localToWorldMatrix() const;
  glm::vec3 transformPoint(const glm::vec3& local) const;
  glm::vec3 inverseTransformPoint(const glm::vec3& world) const;

  // Hierarchy. With worldPositionStays the object keeps its world pose under the new parent.
  Transform* parent() const { return parent_; }
  void setParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  // Moves this transform to the end of its parent's children: drawn, and hit by taps, above its
  // siblings (a tutorial overlay and the one button it leaves lit).
  void setAsLastSibling();
  // Room for `count` children, for a transform that will hold pooled copies in turn: parenting
  // them then allocates nothing.
  void reserveChildren(size_t count) { children_.reserve(count); }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* getChild(int index) const;
  Transform* find(const std::string& childName) const;  // direct children, by name
  // The first descendant with that name, depth first (children before grandchildren of the next
  // child); destroyed objects are passed over.
  Transform* findInDescendants(std::string_view name) const;
  Transform& root();
  // True for `ancestor` itself and everything below it.
  bool isChildOf(const Transform& ancestor) const;
  int siblingIndex() const;

  // Counts changes to this pose (or, while its world pose was fresh, to a parent's). Unchanged
  // since a read of the world pose (or, for a root, of the local one) means that pose is
  // unchanged too: a watcher compares this instead of the pose.
  uint32_t changeCount() const { return changes_; }

 private:
  friend class GameObject;
  // This pose changed, or its parent's: the world caches of it and everything below go stale.
  // A stale transform's descendants are all stale already, so the walk stops there.
  void invalidate();
  void refreshWorld() const {
    if (worldStale_) makeWorld();
  }
  void makeWorld() const;
  glm::vec3 worldPosition() const;
  const glm::mat4& worldToLocalMatrix() const;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  // World pose, computed exactly as the parent chain gives it, on first read after a change.
  mutable glm::mat4 world_{1.0f};
  mutable glm::mat4 worldInverse_{1.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 worldScale_{1.0f};
  mutable bool worldStale_ = true;
  mutable bool inverseStale_ = true;
  // Euler angles and axes of the world rotation, each made on first read after a change. Cleared
  // at every change (a root reads its rotation without the world cache, so it cannot lean on the
  // stale flag); a child's are only ever valid while its world pose is fresh.
  enum Derived : uint8_t { EulerMade = 1, ForwardMade = 2, RightMade = 4, UpMade = 8 };
  mutable uint8_t derived_ = 0;
  uint32_t changes_ = 0;
  mutable glm::vec3 euler_{0.0f};
  mutable glm::vec3 forward_{0.0f, 0.0f, 1.0f};
  mutable glm::vec3 right_{1.0f, 0.0f, 0.0f};
  mutable glm::vec3 up_{0.0f, 1.0f, 0.0f};
};

}  // namespace volley::engine
