// GlobalEvents: the process-wide event hub that turns the engine's callbacks into the game's beats.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace volley {

// One hub object exists from start-up step C1 on, under the long-lived Core object. The events are
// static, so anything subscribes without a reference to the hub; subscriptions made before the hub
// exists are served once it does. Subscribers that die with a scene unsubscribe themselves.
class GlobalEvents : public engine::Component {
 public:
  static engine::Event<> onUpdate;            // once per frame, first
  static engine::Event<float> onUpdateDelta;  // once per frame, right after; seconds of game time
  static engine::Event<> onSecondUpdate;      // first frame on which a whole second has gathered
  static engine::Event<> onLateFrame;         // once per frame, after every object's update
  static engine::Event<> onPhysicsStep;       // once per fixed step; read Time::fixedDeltaTime()

  void update() override;
  void lateUpdate() override;
  void fixedUpdate() override;

  // Drops every handler of the five events (tests, and a restart that wants a clean slate).
  static void ClearAll();

  float secondCounter() const { return secondCounter_; }

 private:
  float secondCounter_ = 0.0f;  // seconds gathered towards the next onSecondUpdate
};

}  // namespace volley
