// UIConfirmGameBonusAds: an island bonus offered for a rewarded video.
#pragma once

#include <functional>

#include "services/GameBonusAdsOffer.h"
#include "ui/UIBase.h"

namespace volley::engine {
class GameObject;
class Text;
}  // namespace volley::engine

namespace volley {

// Children: "panel/message" (text), "panel/btnAds", "panel/btnClose", and the pictures
// "panel/pictureDamage" and "panel/pictureMaxHealth". The messages are the texts of
// "bonus_heal", "bonus_perk", "bonus_damage" and "bonus_maxhealth". Main thread only.
class UIConfirmGameBonusAds : public UIBase {
 public:
  UIConfirmGameBonusAds() { animType = AnimationType::Popup; }
  void Init() override;
  using UIBase::Show;
  void Show(std::function<void()> successCallback, std::function<void()> dismissCallback,
            GameBonusAdsOffer::PopupType type);
  GameBonusAdsOffer* Offer() const { return offer_; }
  static const char* MessageKey(GameBonusAdsOffer::PopupType type);

 private:
  GameBonusAdsOffer* offer_ = nullptr;
  engine::Text* messageField_ = nullptr;
  engine::GameObject* pictureDamage_ = nullptr;
  engine::GameObject* pictureMaxHealth_ = nullptr;
};

}  // namespace volley
