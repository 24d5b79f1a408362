// Component: behaviour attached to a GameObject, with the engine's full lifecycle.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/engine/RunList.h"

namespace volley::physics {
class Collider;
struct Collision;
}  // namespace volley::physics

namespace volley::engine {

class GameObject;
class Transform;
class Routine;
using RoutineId = uint64_t;

// The per-frame callbacks a component type may override; the engine keeps one run list for each
// and a component sits only in the lists of the callbacks its type overrides.
enum class RunPhase : uint8_t {
  Start = 1,
  FixedUpdate = 2,
  Update = 4,
  LateUpdate = 8,
  ApplicationPause = 16,
};
constexpr uint8_t runBit(RunPhase p) { return static_cast<uint8_t>(p); }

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

  // Where this component sorts in the engine's run lists.
  RunKey runKey() const;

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
  uint8_t phases_ = 0;        // RunPhase bits the type overrides (set by addComponent)
  uint8_t listed_ = 0;        // RunPhase bits of the run lists it sits in now
  int64_t createdFrame_ = 0;  // start() comes no earlier than the frame after this one
  uint64_t serial_ = 0;       // attach order, engine-wide
};

// The RunPhase bits of the callbacks T overrides. A callback T redeclares out of reach (private
// or protected) cannot be named here, and counts as overridden.
template <class T>
constexpr uint8_t runPhasesOf() {
  static_assert(std::is_base_of_v<Component, T>);
  uint8_t bits = 0;
  auto mark = [&bits](bool overridden, RunPhase p) {
    if (overridden) bits = static_cast<uint8_t>(bits | runBit(p));
  };
  if constexpr (requires { &T::start; })
    mark(!std::is_same_v<decltype(&T::start), void (Component::*)()>, RunPhase::Start);
  else
    mark(true, RunPhase::Start);
  if constexpr (requires { &T::fixedUpdate; })
    mark(!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>, RunPhase::FixedUpdate);
  else
    mark(true, RunPhase::FixedUpdate);
  if constexpr (requires { &T::update; })
    mark(!std::is_same_v<decltype(&T::update), void (Component::*)()>, RunPhase::Update);
  else
    mark(true, RunPhase::Update);
  if constexpr (requires { &T::lateUpdate; })
    mark(!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>, RunPhase::LateUpdate);
  else
    mark(true, RunPhase::LateUpdate);
  if constexpr (requires { &T::onApplicationPause; })
    mark(!std::is_same_v<decltype(&T::onApplicationPause), void (Component::*)(bool)>, RunPhase::ApplicationPause);
  else
    mark(true, RunPhase::ApplicationPause);
  return bits;
}

}  // namespace volley::engine
