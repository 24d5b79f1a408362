// GameBonusAdsOffer: an island bonus offered for a rewarded video.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/Component.h"

namespace volley {

// The logic of the island bonus popup (UIConfirmGameBonusAds): its screen shows the message,
// button and picture of `popupType` while IsOpen() and binds its buttons to OnButton and
// OnCloseButton. Main thread only.
class GameBonusAdsOffer : public engine::Component {
 public:
  enum class PopupType : int32_t { Heal = 0, Perk = 1, Damage = 2, MaxHealth = 3 };

  // "arena_heal", "arena_perk", "arena_damage", "arena_maxhealth".
  static const char* Source(PopupType type);
  // Damage and MaxHealth show a picture of their own.
  static bool HasPicture(PopupType type) { return type == PopupType::Damage || type == PopupType::MaxHealth; }

  // Asks for a rewarded video (RewardedAdsRequest::ShowAds) with a source and both callbacks.
  using RequestVideo =
      std::function<void(const char* source, std::function<void()> success, std::function<void()> dismiss)>;
  void SetRequestVideo(RequestVideo request) { request_ = std::move(request); }

  void Show(std::function<void()> success, std::function<void()> dismiss, PopupType type);
  // The video button: asks for the video with both callbacks and closes.
  void OnButton();
  // Gives the bonus up: `dismiss` runs and the popup closes.
  void OnCloseButton();
  // Closes with no callback (the match hides it when it ends).
  void Hide();
  bool IsOpen() const { return open_; }

  PopupType popupType = PopupType::Heal;

 private:
  RequestVideo request_;
  std::function<void()> successCallback_;
  std::function<void()> dissmissCallback_;
  bool open_ = false;
};

}  // namespace volley
