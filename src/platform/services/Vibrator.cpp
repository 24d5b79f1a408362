// Vibrator: the platform's choice.
#include "platform/services/Vibrator.h"

namespace volley {

std::unique_ptr<IVibrator> CreatePlatformVibrator() { return std::make_unique<OtherPlatformsVibrator>(); }

}  // namespace volley
