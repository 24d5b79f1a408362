// UIAdsLoading: the single way a screen asks for a rewarded video; a waiting popup while none is
// ready yet.
#pragma once

#include <functional>
#include <string>

#include "services/AdsManager.h"
#include "ui/UIBase.h"

namespace volley {

class RewardedAdsRequest;

// Children: "panel/btnClose" (gives up). The request logic (spacing, waiting, the start of the
// video) is the RewardedAdsRequest added to this screen's object at Init; the popup shows while
// it waits. Main thread only.
class UIAdsLoading : public UIBase {
 public:
  UIAdsLoading() { animType = AnimationType::Popup; }
  void Init() override;
  void ShowAds(AdsPlacement placement, const std::string& source, std::function<void()> callback,
               std::function<void()> dismissCallback);
  // The match's end: the popup goes with no event.
  void HideLoading();
  RewardedAdsRequest* Request() const { return request_; }

 private:
  void onOpenChanged(bool open);

  RewardedAdsRequest* request_ = nullptr;  // on this screen's object; lives as long
};

}  // namespace volley
