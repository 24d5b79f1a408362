// RewardedVideo: how a lobby screen asks for a rewarded video (through the waiting popup).
#pragma once

#include <functional>
#include <string>

namespace volley {

// Asks the advertisement-loading popup (Core::UI->loadingAds) for a rewarded video with the
// placement text `source`. `watched` runs only when the video paid; a missing popup logs a
// warning and runs nothing. Gives false when nothing could be asked for.
bool RequestRewardedVideo(const std::string& source, std::function<void()> watched,
                          std::function<void()> dismissed = {});

}  // namespace volley
