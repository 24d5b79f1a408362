// AudioSettings: the random hit and punch clips.
#include "catalogues/AudioSettings.h"

#include "platform/engine/Random.h"

namespace volley {

namespace {

// Both getters share this draw, which returns a reference into the settings' own list, or to a
// static empty string, so the empty case does not refer to a temporary.
const std::string& drawClip(const std::vector<std::string>& clips) {
  static const std::string none;
  if (clips.empty()) return none;
  return clips[static_cast<size_t>(engine::Random::cosmetic().range(0, static_cast<int>(clips.size())))];
}

}  // namespace

const std::string& AudioSettings::HitSound() const { return drawClip(HitSounds); }

const std::string& AudioSettings::PunchSound() const { return drawClip(Punches); }

}  // namespace volley
