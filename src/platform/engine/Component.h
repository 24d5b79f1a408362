// Component: behaviour attached to a GameObject, with the engine's full lifecycle.
#pragma once

#include <cstdint>
#include <string>

namespace volley::physics {
class Collider;
struct Collision;
}  // namespace volley::physics

namespace volley::engine {

class GameObject;
class Transform;
class Routine;
using RoutineId = uint64_t;

// Lifecycle, as the engine drives it:
//   awake      once, when the object is first active in the hierarchy (after the whole object or
//              scene has been built, so siblings exist);
//   onEnable   after awake, and each time the component becomes enabled and active again;
//   start      once, before the component's first fixedUpdate/update, at the start of a frame;
//   fixedUpdate, update, lateUpdate   per fixed step / per frame while enabled and active;
//   onDisable  when it stops being enabled and active (also before onDestroy);
//   onDestroy  once, at the end of the frame in which it or its object was destroyed, if awoken.
class Component {
 public:
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Runs `routine` now up to its first wait; it is resumed by the frame loop after update and
  // ends early when this component's object is deactivated or destroyed.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  // The application went to the background (true) or came back (false).
  virtual void onApplicationPause(bool /*paused*/) {}

  // Physics callbacks, after each fixed step.
  virtual void onTriggerEnter(physics::Collider& /*other*/) {}
  virtual void onTriggerStay(physics::Collider& /*other*/) {}
  virtual void onTriggerExit(physics::Collider& /*other*/) {}
  virtual void onCollision(physics::Collision& /*collision*/) {}

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledCalled_ = false;  // onEnable ran and onDisable has not
  bool started_ = false;
  bool destroyPending_ = false;
  int64_t createdFrame_ = 0;  // start() comes no earlier than the frame after this one
};

}  // namespace volley::engine
