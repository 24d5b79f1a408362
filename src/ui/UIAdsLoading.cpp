// UIAdsLoading: the popup over the request logic.
#include "ui/UIAdsLoading.h"

#include "match/GameCore.h"
#include "platform/engine/GameObject.h"
#include "services/RewardedAdsRequest.h"
#include "ui/UIWidgets.h"

namespace volley {

void UIAdsLoading::Init() {
  request_ = gameObject().getComponent<RewardedAdsRequest>();
  if (!request_) request_ = &gameObject().addComponent<RewardedAdsRequest>();
  request_->onOpenChanged = [this](bool open) { onOpenChanged(open); };
  request_->onRespawnAdsRequested = [] { GameCore::respawnAdsRequested = true; };
  WireButton(gameObject(), "panel/btnClose", [this] {
    if (request_) request_->Cancel();
  });
}

void UIAdsLoading::ShowAds(AdsPlacement placement, const std::string& source, std::function<void()> callback,
                           std::function<void()> dismissCallback) {
  if (!request_) Init();
  request_->ShowAds(placement, source, std::move(callback), std::move(dismissCallback));
}

void UIAdsLoading::HideLoading() {
  if (request_) request_->Hide();
}

void UIAdsLoading::onOpenChanged(bool open) {
  // The request logic shares this object: it steps only while the popup is open, so hiding the
  // object with the popup takes nothing from it.
  if (open)
    Show();
  else
    Hide();
}

}  // namespace volley
