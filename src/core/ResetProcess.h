// ResetProcess: wipes the player's progress on this device and runs start-up again.
#pragma once

#include "platform/engine/Component.h"

namespace volley {

namespace engine {
class Routine;
}

// The reset object of the scene "Reset" (the settings screen loads that scene without asking
// again). The device settings and "changedFields" survive; the tutorial match is played again.
class ResetProcess : public engine::Component {
 public:
  // The device key holding the local offer wall's ledger position at the reset: the fresh
  // profile starts paid up to it, so credits the old profile had are not paid again.
  static constexpr const char* OfferwallCursorKey = "offerwall_reset_cursor";
  // Name of the profile file in the persistent-data folder.
  static constexpr const char* ProfileFileName = "debug_symbols";

  void start() override;

  // True while the backend's answer to the cloud-key removal is awaited.
  bool awaitingAnswer = false;

 private:
  engine::Routine resetRoutine();
};

}  // namespace volley
