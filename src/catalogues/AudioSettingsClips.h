// AudioSettingsClips: the catalogue's audio record as the clips the audio manager plays.
#pragma once

#include "catalogues/AudioSettings.h"
#include "services/AudioManager.h"

namespace volley {

// The clips of `settings` by kind (the lists and single clips the manager plays).
SoundClips SoundClipsOf(const AudioSettings& settings);

}  // namespace volley
