// Vibrator: the device's vibration behind one interface, and the platform's choice of it.
#pragma once

#include <cstdint>
#include <memory>

namespace volley {

// The registry's Core::Vibrator. The game itself calls neither operation.
class IVibrator {
 public:
  virtual ~IVibrator() = default;
  virtual void Vibrate(int64_t milliseconds) = 0;
  virtual void Cancel() = 0;
};

// Every platform without a vibrator (the desktop, the headless game): does nothing.
class OtherPlatformsVibrator : public IVibrator {
 public:
  void Vibrate(int64_t /*milliseconds*/) override {}
  void Cancel() override {}
};

// The vibrator of the platform the game runs on; on this one, OtherPlatformsVibrator.
std::unique_ptr<IVibrator> CreatePlatformVibrator();

}  // namespace volley
