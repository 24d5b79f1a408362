// UILifeForAds: the second-life popup of a dead player: a video or hard currency for a revive.
#pragma once

#include <functional>

#include "platform/engine/GameObject.h"
#include "services/LifeForAdsOffer.h"
#include "ui/UIBase.h"

namespace volley::engine {
class Button;
class Text;
}  // namespace volley::engine

namespace volley {

class Character;

// Children: "panel/btnAds", "panel/btnHard", "panel/btnClose", "panel/timer" (text),
// "panel/price" (text on the hard button) and "panel/noMoney" (shown when the balance is short).
// The offer's rules are the LifeForAdsOffer added to this object at Init; its answer goes to the
// fighter's AdsForLife, through a weak handle (the fighter may be gone). Main thread only.
class UILifeForAds : public UIBase {
 public:
  UILifeForAds() { animType = AnimationType::Popup; }
  void Init() override;
  using UIBase::Show;
  void Show(Character& target, LifeForAdsOffer::PopupType popupType, int restoreIndex);
  // The same with the outcome going to `answer` (true: revive), after the popup has hidden.
  void ShowWithAnswer(LifeForAdsOffer::PopupType popupType, int restoreIndex, std::function<void(bool)> answer);
  // Refreshes the texts and buttons from the offer (each frame while shown).
  void update() override;
  LifeForAdsOffer* Offer() const { return offer_; }

 private:
  void refresh();

  LifeForAdsOffer* offer_ = nullptr;
  engine::Button* adsButton_ = nullptr;
  engine::Button* hardButton_ = nullptr;
  engine::Text* timerField_ = nullptr;
  engine::Text* priceField_ = nullptr;
  engine::GameObject* noMoneyField_ = nullptr;
  int shownTimer_ = -1;
};

}  // namespace volley
