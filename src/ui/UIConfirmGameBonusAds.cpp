// UIConfirmGameBonusAds: the popup over the bonus offer.
#include "ui/UIConfirmGameBonusAds.h"

#include "core/Core.h"
#include "platform/engine/WidgetTree.h"
#include "ui/UIAdsLoading.h"
#include "ui/UICore.h"
#include "ui/UIWidgets.h"

namespace volley {

// Puts a popup in front of GameBonusAdsOffer, which receives the caller's callbacks and the button
// taps, while this class supplies the text, the pictures and the way to the rewarded video. Show
// hands the offer its callbacks before the panel opens; either button passes its tap on and then
// hides the panel.
const char* UIConfirmGameBonusAds::MessageKey(GameBonusAdsOffer::PopupType type) {
  switch (type) {
    case GameBonusAdsOffer::PopupType::Heal:
      return "bonus_heal";
    case GameBonusAdsOffer::PopupType::Perk:
      return "bonus_perk";
    case GameBonusAdsOffer::PopupType::Damage:
      return "bonus_damage";
    case GameBonusAdsOffer::PopupType::MaxHealth:
      return "bonus_maxhealth";
  }
  // Reached only by a value outside the four cases above.
  return "bonus_heal";
}

void UIConfirmGameBonusAds::Init() {
  offer_ = gameObject().getComponent<GameBonusAdsOffer>();
  if (!offer_) offer_ = &gameObject().addComponent<GameBonusAdsOffer>();
  offer_->SetRequestVideo([](const char* source, std::function<void()> success, std::function<void()> dismiss) {
    // A loading screen that is absent or of another type gives null; the request then ends through
    // dismiss, so the offer still gets an answer.
    auto* loading = Core::UI ? dynamic_cast<UIAdsLoading*>(Core::UI->loadingAds) : nullptr;
    if (loading)
      loading->ShowAds(AdsPlacement::rewarded, source, std::move(success), std::move(dismiss));
    else if (dismiss)
      dismiss();
  });
  WireButton(gameObject(), "panel/btnAds", [this] {
    offer_->OnButton();
    Hide();
  });
  WireButton(gameObject(), "panel/btnClose", [this] {
    offer_->OnCloseButton();
    Hide();
  });
  messageField_ = WidgetAt<engine::Text>(gameObject(), "panel/message");
  pictureDamage_ = engine::WidgetTree::Find(gameObject(), "panel/pictureDamage");
  pictureMaxHealth_ = engine::WidgetTree::Find(gameObject(), "panel/pictureMaxHealth");
}

void UIConfirmGameBonusAds::Show(std::function<void()> successCallback, std::function<void()> dismissCallback,
                                 GameBonusAdsOffer::PopupType type) {
  // offer_ doubles as the mark that Init has run, since the next line needs it.
  if (!offer_) Init();
  offer_->Show(std::move(successCallback), std::move(dismissCallback), type);
  SetText(messageField_, Tr(MessageKey(type)));
  // Heal and Perk show neither picture.
  SetShown(pictureDamage_, type == GameBonusAdsOffer::PopupType::Damage);
  SetShown(pictureMaxHealth_, type == GameBonusAdsOffer::PopupType::MaxHealth);
  UIBase::Show();
}

}  // namespace volley
