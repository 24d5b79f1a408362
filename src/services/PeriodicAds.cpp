// PeriodicAds: the interstitial's spacing.
#include "services/PeriodicAds.h"

#include "core/Core.h"
#include "platform/engine/Time.h"
#include "services/AdsManager.h"
#include "services/Analytics.h"

namespace volley {

// Passes a chain of checks on profile, service and time before asking for a video. Only a call
// that passes them all counts as an attempt and moves lastAdsTime, even when no video is ready.
void PeriodicAds::Trigger() {
  const std::optional<PeriodicAdsProfile> profile = profile_ ? profile_() : std::nullopt;
  if (!profile || profile->noAds || profile->level == 0) return;
  AdsManager* ads = Core::Ads;
  if (!ads) return;
  const float now = engine::Time::time();
  if (now - ads->LastRewardedAdsShownTime < AfterRewardedSeconds) return;
  // Since lastAdsTime begins at 0, a call at engine second 45 is refused too.
  if (now - lastAdsTime < BetweenAttemptsSeconds) return;
  const bool ready = ads->IsVideoReady(AdsPlacement::periodic);
  if (Core::Analytics) Core::Analytics->SendVideoAdsRequest(ready, "instertial", "periodic");
  if (ready) {
    ads->ShowInterstitial(AdsPlacement::periodic, "periodic");
  } else if (Core::Analytics) {
    Core::Analytics->SendVideoAdsStartWatching("instertial", "periodic", false);
  }
  lastAdsTime = now;
}

}  // namespace volley
