// GlobalEvents: the frame, late-frame, physics-step and once-a-second beats.
#include "core/GlobalEvents.h"

#include "platform/engine/Time.h"

namespace volley {

engine::Event<> GlobalEvents::onUpdate;
engine::Event<float> GlobalEvents::onUpdateDelta;
engine::Event<> GlobalEvents::onSecondUpdate;
engine::Event<> GlobalEvents::onLateFrame;
engine::Event<> GlobalEvents::onPhysicsStep;

void GlobalEvents::update() {
  const float dt = engine::Time::deltaTime();
  onUpdate.raise();
  onUpdateDelta.raise(dt);
  secondCounter_ += dt;
  if (secondCounter_ >= 1.0f) {
    onSecondUpdate.raise();
    // The excess is dropped: the next beat needs a whole second of its own.
    secondCounter_ = 0.0f;
  }
}

void GlobalEvents::lateUpdate() { onLateFrame.raise(); }

void GlobalEvents::fixedUpdate() { onPhysicsStep.raise(); }

void GlobalEvents::ClearAll() {
  onUpdate.clear();
  onUpdateDelta.clear();
  onSecondUpdate.clear();
  onLateFrame.clear();
  onPhysicsStep.clear();
}

}  // namespace volley
