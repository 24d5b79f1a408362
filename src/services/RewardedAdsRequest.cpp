// RewardedAdsRequest: request spacing, the waiting popup and the start of the video.
#include "services/RewardedAdsRequest.h"

#include <utility>

#include "core/Core.h"
#include "platform/engine/Time.h"
#include "services/Analytics.h"

namespace volley {

// Takes one rewarded-video request at a time and holds its callbacks until the video starts or the
// request is cancelled. ShowAds goes straight to startVideo when a video is ready; otherwise it
// opens the popup, and Step polls until it can do the same.
void RewardedAdsRequest::ShowAds(AdsPlacement placementIn, const std::string& sourceIn, std::function<void()> callback,
                                 std::function<void()> dismissCallback) {
  const float now = engine::Time::time();
  if (open_ || now - timeOfPrevRequest < MinRequestSpacingSeconds) return;
  source = sourceIn;
  placement = placementIn;
  callback_ = std::move(callback);
  dismissCallback_ = std::move(dismissCallback);
  // Only accepted requests move this time, so ignored taps do not lengthen the wait.
  timeOfPrevRequest = now;
  const bool ready = Core::Ads && Core::Ads->IsVideoReady(placement);
  if (Core::Analytics) Core::Analytics->SendVideoAdsRequest(ready, source, AdsPlacementName(placement));
  if (ready) {
    startVideo();
    return;
  }
  waitTime = 0.0f;
  setOpen(true);
}

void RewardedAdsRequest::startVideo() {
  if (source == RespawnSource && onRespawnAdsRequested) onRespawnAdsRequested();
  if (Core::Ads) Core::Ads->ShowRewarded(std::move(callback_), std::move(dismissCallback_), placement, source);
  // A moved-from std::function has an unspecified value, so both are emptied explicitly; this also
  // drops them when Core::Ads is null.
  callback_ = nullptr;
  dismissCallback_ = nullptr;
}

void RewardedAdsRequest::Cancel() {
  if (!open_) return;
  setOpen(false);
  callback_ = nullptr;
  dismissCallback_ = nullptr;
  if (Core::Analytics) Core::Analytics->SendVideoAdsStartWatching(source, AdsPlacementName(placement), false);
}

void RewardedAdsRequest::setOpen(bool open) {
  // The listener hears real changes only, so hiding a closed popup is silent.
  if (open_ == open) return;
  open_ = open;
  if (onOpenChanged) onOpenChanged(open);
}

void RewardedAdsRequest::update() { Step(engine::Time::deltaTime()); }

void RewardedAdsRequest::Step(float deltaTime) {
  if (!open_) return;
  waitTime += deltaTime;
  // The comparison is strict: with steps of 0.25 s the check comes on the third step, at 0.75 s.
  if (waitTime <= CheckPeriodSeconds) return;
  waitTime = 0.0f;
  if (!Core::Ads || !Core::Ads->IsVideoReady(placement)) return;
  setOpen(false);
  startVideo();
}

}  // namespace volley
