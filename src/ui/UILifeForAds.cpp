// UILifeForAds: the popup over the offer's rules.
#include "ui/UILifeForAds.h"

#include <string>

#include "catalogues/Price.h"
#include "combat/Character.h"
#include "core/Core.h"
#include "match/GameCore.h"
#include "match/RoomConnection.h"
#include "platform/engine/WidgetTree.h"
#include "profile/PlayerData.h"
#include "ui/UIAdsLoading.h"
#include "ui/UICore.h"
#include "ui/UIWidgets.h"

namespace volley {

// Ties the second-life popup to the LifeForAdsOffer on the same object. Init hands the offer hooks
// for the balance, the payment, the match state and the video, and the buttons only pass their
// clicks on to it. ShowWithAnswer opens the offer first and the popup second; from then on update
// copies the offer's public state into the widgets through refresh. The offer's answer hides the
// popup and then goes to the caller.
void UILifeForAds::Init() {
  offer_ = gameObject().getComponent<LifeForAdsOffer>();
  if (!offer_) offer_ = &gameObject().addComponent<LifeForAdsOffer>();
  LifeForAdsOffer::Hooks hooks;
  hooks.hardBalance = []() -> int64_t { return Core::Player ? Core::Player->NewBalance().HardMoney() : 0; };
  hooks.spendHard = [](int64_t price) {
    return Core::Player &&
           Core::Player->SpendMoney(MoneyType::Hard, price, LifeForAdsOffer::HardSource, LifeForAdsOffer::HardSource);
  };
  hooks.matchRunning = [] { return GameCore::IsHere && !RoomConnection::GameEnded; };
  hooks.requestVideo = [](std::function<void()> paid, std::function<void()> dismissed) {
    auto* loading = Core::UI ? dynamic_cast<UIAdsLoading*>(Core::UI->loadingAds) : nullptr;
    if (loading) {
      loading->ShowAds(AdsPlacement::rewarded, LifeForAdsOffer::AdsSource, std::move(paid), std::move(dismissed));
    } else if (dismissed) {
      dismissed();  // no way to a video: the offer ends unpaid
    }
  };
  offer_->SetHooks(std::move(hooks));
  adsButton_ = WireButton(gameObject(), "panel/btnAds", [this] { offer_->OnAdsButton(); });
  hardButton_ = WireButton(gameObject(), "panel/btnHard", [this] {
    offer_->OnHardButton();
    // Shows the outcome of the press at once instead of on the next update.
    refresh();
  });
  WireButton(gameObject(), "panel/btnClose", [this] { offer_->OnCloseButton(); });
  timerField_ = WidgetAt<engine::Text>(gameObject(), "panel/timer");
  priceField_ = WidgetAt<engine::Text>(gameObject(), "panel/price");
  noMoneyField_ = engine::WidgetTree::Find(gameObject(), "panel/noMoney");
}

void UILifeForAds::Show(Character& target, LifeForAdsOffer::PopupType popupType, int restoreIndex) {
  engine::Ref<Character> fighter = target.gameObject().getComponentRef<Character>();
  ShowWithAnswer(popupType, restoreIndex, [fighter](bool revive) {
    if (Character* c = fighter.get()) c->AdsForLife(revive);
  });
}

void UILifeForAds::ShowWithAnswer(LifeForAdsOffer::PopupType popupType, int restoreIndex,
                                  std::function<void(bool)> answer) {
  // A Show that comes before Init sets the popup up itself, since everything below needs the
  // offer.
  if (!offer_) Init();
  offer_->Show(popupType, restoreIndex, [this, answer = std::move(answer)](bool revive) {
    // Hiding comes first, so an answer that opens a screen, or this popup again, is not undone by
    // a late Hide.
    Hide();
    if (answer) answer(revive);
  });
  // Forces refresh to write both texts: if the last offer stopped at 5 and this one starts at 5,
  // the old price would otherwise stay on the button.
  shownTimer_ = -1;
  UIBase::Show();
  refresh();
}

void UILifeForAds::update() {
  if (!offer_) return;
  // An offer that ran out after the match ended answers nothing; the popup still goes.
  if (!offer_->IsOpen()) {
    // Hides once; with Active false, later frames leave here without doing anything.
    if (Active) Hide();
    return;
  }
  refresh();
}

void UILifeForAds::refresh() {
  if (!offer_) return;
  if (adsButton_) SetShown(&adsButton_->gameObject(), offer_->adsButtonVisible);
  if (hardButton_) {
    SetShown(&hardButton_->gameObject(), offer_->hardButtonVisible);
    hardButton_->interactable = offer_->hardButtonInteractable;
  }
  SetShown(noMoneyField_, offer_->noMoneyVisible);
  // The price belongs to the hard-currency offer: a video offer shows no price.
  if (priceField_) SetShown(&priceField_->gameObject(), offer_->hardButtonVisible);
  // Texts change only when their number does: no text is built on a frame that shows the same.
  if (offer_->timerValue != shownTimer_) {
    // The price is written together with the timer, so it too is rebuilt only when the timer's
    // number changes.
    shownTimer_ = offer_->timerValue;
    SetText(timerField_, std::to_string(shownTimer_));
    SetText(priceField_, std::to_string(offer_->hardPrice));
  }
}

}  // namespace volley
