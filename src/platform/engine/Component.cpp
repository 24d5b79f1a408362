// Component: enabling, and the routines a component runs on its object.
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace volley::engine {

// Ties a component to its object and the current engine: enabling is stored here and passed to the
// owner, while routines are run by the engine with this component recorded as their starter.
Component::~Component() = default;

RunKey Component::runKey() const { return RunKey{owner_ ? owner_->serial_ : 0, serial_}; }

Transform& Component::transform() const { return owner_->transform(); }

const std::string& Component::name() const {
  static const std::string none;
  return owner_ ? owner_->name() : none;
}

// The flag changes before refresh, so the owner sees the new state; setting the same value again
// does nothing.
void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (owner_) owner_->refresh(*this);
}

// Engine::Destroy on this component makes this false at once, before the flush calls onDisable.
bool Component::isActiveAndEnabled() const {
  return owner_ && enabled_ && !destroyPending_ && owner_->activeInHierarchy();
}

// Also returns 0 when the routine is already done or the object is inactive or being destroyed.
RoutineId Component::startRoutine(Routine routine) {
  Engine* e = Engine::tryCurrent();
  if (!e || !owner_) {
    Log::error("Routine not started: no engine");
    return 0;
  }
  return e->startRoutineFor(std::move(routine), owner_, this);
}

// A routine that stops itself still runs on to its next wait.
void Component::stopRoutine(RoutineId id) {
  if (Engine* e = Engine::tryCurrent()) e->stopRoutine(id);
}

// Routines started by other components of the same object keep running.
void Component::stopAllRoutines() {
  if (Engine* e = Engine::tryCurrent()) e->stopRoutinesOfComponent(*this);
}

}  // namespace volley::engine
