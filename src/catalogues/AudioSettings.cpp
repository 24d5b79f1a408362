// AudioSettings: the random hit clip.
#include "catalogues/AudioSettings.h"

#include "platform/engine/Random.h"

namespace volley {

const std::string& AudioSettings::HitSound() const {
  static const std::string none;
  if (HitSounds.empty()) return none;
  return HitSounds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(HitSounds.size())))];
}

}  // namespace volley
