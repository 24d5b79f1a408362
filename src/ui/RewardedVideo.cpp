// RewardedVideo: the request through the waiting popup.
#include "ui/RewardedVideo.h"

#include <utility>

#include "core/Core.h"
#include "platform/engine/Log.h"
#include "ui/UIAdsLoading.h"
#include "ui/UICore.h"

namespace volley {

// Passes a rewarded-video request on to the waiting popup; the cast gives null for an empty slot
// and for another kind of screen alike, so one check covers both and a missing UI core.
bool RequestRewardedVideo(const std::string& source, std::function<void()> watched, std::function<void()> dismissed) {
  auto* loading = Core::UI ? dynamic_cast<UIAdsLoading*>(Core::UI->loadingAds) : nullptr;
  if (!loading) {
    engine::Log::warning("No advertisement popup; the video cannot be asked for: " + source);
    return false;
  }
  loading->ShowAds(AdsPlacement::rewarded, source, std::move(watched), std::move(dismissed));
  return true;
}

}  // namespace volley
