// RewardedAdsRequest: the single way a screen asks for a rewarded video, waiting (with a popup)
// while none is ready yet.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "services/AdsManager.h"

namespace volley {

// The logic of the advertisement-loading popup (UIAdsLoading): the screen shows its popup while
// IsOpen() and binds its close button to Cancel(). Runs through Core::Ads; without it no video
// is ever ready and the popup waits until cancelled. Main thread only.
class RewardedAdsRequest : public engine::Component {
 public:
  static constexpr float MinRequestSpacingSeconds = 0.5f;  // a second request sooner is ignored
  static constexpr float CheckPeriodSeconds = 0.5f;        // how often the popup asks again

  // Sources of the second-life offer: it also tells the match the video was asked for.
  static constexpr const char* RespawnSource = "respawn_for_ads";

  // The request: a ready video starts at once, otherwise the popup opens and the video starts by
  // itself once one is ready. Ignored while the popup is open or within 0.5 s of the last one.
  void ShowAds(AdsPlacement placement, const std::string& source, std::function<void()> callback,
               std::function<void()> dismissCallback);
  // The popup's close button: gives up ("canceled"); neither callback runs.
  void Cancel();
  // Closes the popup with no event (the match hides it when it ends).
  void Hide() { setOpen(false); }
  bool IsOpen() const { return open_; }

  // Runs when the popup opens (true) or closes (false), for the screen.
  std::function<void(bool open)> onOpenChanged;
  // The match registry's respawnAdsRequested, set when a "respawn_for_ads" video starts.
  std::function<void()> onRespawnAdsRequested;

  void Step(float deltaTime);
  void update() override;

  // --- the request in progress
  std::string source;
  AdsPlacement placement = AdsPlacement::rewarded;
  float timeOfPrevRequest = -1e9f;  // engine seconds; far back, so the first request is never ignored
  float waitTime = 0.0f;            // seconds since the popup last asked

 private:
  void startVideo();
  void setOpen(bool open);

  std::function<void()> callback_;
  std::function<void()> dismissCallback_;
  bool open_ = false;
};

}  // namespace volley
