// GameObject: a named thing in a scene with a transform, tag, layer and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace volley::engine {

class GameObject;

// Weak handle to a component or object: reads as null once the object (or component) is gone,
// that is after the end of the frame in which it was destroyed. Do not keep the raw pointer that
// get() returns past the frame.
template <class T>
class Ref {
 public:
  Ref() = default;
  explicit Ref(std::weak_ptr<T> p) : p_(std::move(p)), raw_(p_.lock().get()) {}
  // Objects die on the main thread only, so a live handle's pointer is its own: no lock (two
  // atomic counts) per read, and the game reads handles on every frame.
  T* get() const { return p_.expired() ? nullptr : raw_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return !p_.expired(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  void reset() {
    p_.reset();
    raw_ = nullptr;
  }

 private:
  std::weak_ptr<T> p_;
  T* raw_ = nullptr;
};

using ObjectRef = Ref<GameObject>;

// Objects are made by Engine::createObject, Engine::instantiate or a scene load, and owned by the
// engine; destroy them with Engine::Destroy. A new object is active and belongs to the active
// scene unless it is parented under an object of another scene or marked persistent.
class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  explicit GameObject(std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }  // 0 … 31, see Layers
  void setLayer(int layer);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  // Raises awake/onEnable or onDisable on the components of this object and its children.
  void setActive(bool active);

  // Destroyed this frame; still reachable until the frame ends.
  bool isDestroyed() const { return destroyPending_; }
  // Survives scene changes (only for root objects; a child follows its root).
  bool isPersistent() const;
  // The scene this object belongs to (through its root); 0 for the persistent set.
  int sceneId() const;

  ObjectRef ref() { return ObjectRef(weak_from_this()); }

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    // A block of its own, like objects: a Ref left behind pins only the small control block.
    std::shared_ptr<T> c(new T(std::forward<Args>(args)...));
    T& ref = *c;
    static constexpr uint8_t kPhases = runPhasesOf<T>();
    static_cast<Component&>(ref).phases_ = kPhases;
    attach(std::move(c));
    return ref;
  }

  // First component of type T (or derived) on this object, or null.
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
    return nullptr;
  }
  template <class T>
  Ref<T> getComponentRef() const {
    for (const auto& c : components_)
      if (auto t = std::dynamic_pointer_cast<T>(c); t && !c->destroyPending_) return Ref<T>(t);
    return {};
  }
  // This object first, then its children depth first.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy())
      if (T* t = getComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (T* t = child->gameObject().template getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
    for (Transform* child : transform_.children()) child->gameObject().getComponentsInChildren(out, includeInactive);
  }
  template <class T>
  T* getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent())
      if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  // Where this object sorts in the engine's destruction list (its creation order).
  RunKey runKey() const { return RunKey{serial_, 0}; }

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;
  void attach(std::shared_ptr<Component> c);
  // Brings one component in line with "enabled and active in hierarchy": awake, onEnable, onDisable.
  void refresh(Component& c);
  // This object's active-in-hierarchy state changed to `nowActive`: components and children follow.
  void applyActivation(bool nowActive);
  void hierarchyChanged(bool wasActiveInHierarchy);
  const GameObject& rootObject() const;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  bool persistent_ = false;
  int sceneId_ = 0;
  uint32_t wakeMark_ = 0;      // the last wake pass that visited this object
  bool doomedListed_ = false;  // in the engine's destruction list
  uint64_t serial_ = 0;        // creation order, engine-wide
  size_t slot_ = 0;            // index in the engine's object list
  Transform transform_;
  std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace volley::engine
