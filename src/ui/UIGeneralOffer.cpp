// UIGeneralOffer: filling the popup, its countdown and the purchase.
#include "ui/UIGeneralOffer.h"

#include <string>

#include "catalogues/GameSettings.h"
#include "core/Core.h"
#include "meta/Offer.h"
#include "meta/RewardActions.h"
#include "meta/StoreManager.h"
#include "platform/engine/Time.h"
#include "profile/PlayerData.h"
#include "ui/OfferButton.h"
#include "ui/UICore.h"
#include "ui/UIWidgets.h"

namespace volley {

// Shows one offer in a popup and sells it through the store. Show() picks an offer and hands it to
// Show(offer), which stores its id, fills the widgets and starts the countdown that update()
// renews. Later steps find the record again through offerData(), so offerId must be set before
// they can do anything. OnBuy locks itself with buying_ until the store answers, and the answer
// closes the popup if the purchase was granted.
void UIGeneralOffer::Init() {
  engine::GameObject& obj = gameObject();
  titleField_ = WidgetAt<engine::Text>(obj, "panel/title");
  timerField_ = WidgetAt<engine::Text>(obj, "panel/timer");
  r1quality_ = WidgetAt<engine::Image>(obj, "panel/r1quality");
  r1content_ = WidgetAt<engine::Image>(obj, "panel/r1content");
  r2quality_ = WidgetAt<engine::Image>(obj, "panel/r2quality");
  r2content_ = WidgetAt<engine::Image>(obj, "panel/r2content");
  r3number_ = WidgetAt<engine::Text>(obj, "panel/r3number");
  skinInfoBtn_ = engine::WidgetTree::Find(obj, "panel/skinInfoBtn");
  weaponInfoBtn_ = engine::WidgetTree::Find(obj, "panel/weaponInfoBtn");
  skinWeaponOfferImage_ = engine::WidgetTree::Find(obj, "panel/skinWeaponOfferImage");
  equipOfferImage_ = engine::WidgetTree::Find(obj, "panel/equipOfferImage");
  WireButton(obj, "panel/btnBuy", [this] { OnBuy(); });
  WireButton(obj, "panel/skinInfoBtn", [this] { OnSkinInfo(); });
  WireButton(obj, "panel/weaponInfoBtn", [this] { OnWeaponInfo(); });
}

void UIGeneralOffer::Show() {
  if (!Core::GameSettings) return;
  const auto& all = Core::GameSettings->Offers.all;
  // Searched from the back, so the last showable offer in the list wins. If none qualifies, the
  // popup stays as it was.
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (Offer::CanBeShown(*it)) {
      Show(*it);
      return;
    }
}

// Id 0 is the state before the first offer is shown and gives null, as missing settings do, so
// callers have to check the result.
const OfferData* UIGeneralOffer::offerData() const {
  return offerId && Core::GameSettings ? Core::GameSettings->Offers.GetOffer(offerId) : nullptr;
}

void UIGeneralOffer::Show(const OfferData& offer) {
  offerId = offer.id;
  buying_ = false;
  SetText(titleField_, Tr("offer_title_" + std::to_string(offer.id)));
  // The preview starts from what the player has on now; an offer with only a skin therefore keeps
  // the current weapon. Without a profile it falls back to skin 1 and weapon 0.
  previewSkin = Core::Player ? Core::Player->NewBalance().CurrentSkin() : 1;
  previewWeapon = Core::Player ? Core::Player->CurrentWeapon() : 0;
  SetText(r3number_, "");
  engine::Image* const slots[2][2] = {{r1quality_, r1content_}, {r2quality_, r2content_}};
  FillOfferRewards(offer, slots, r3number_);
  bool hasSkin = false, hasWeapon = false;
  std::string skinPicture, equipPicture;
  // If an offer holds several rewards of one type, the last of them decides the preview and its
  // picture.
  for (const Reward& reward : offer.rewards) {
    if (reward.type == RewardType::SkinUnlock) {
      previewSkin = reward.valueInt;
      hasSkin = true;
      skinPicture = RewardActions::Icon(reward);
    } else if (reward.type == RewardType::WeaponUnlock) {
      previewWeapon = reward.valueInt;
      hasWeapon = true;
    } else if (reward.type == RewardType::EquipItem) {
      equipPicture = RewardActions::Icon(reward);
    }
  }
  SetShown(skinInfoBtn_, hasSkin);
  SetShown(weaponInfoBtn_, hasWeapon);
  // The preview: the skin the fighter would wear, else the offer's equipment item.
  SetShown(skinWeaponOfferImage_, hasSkin);
  // A skin takes precedence over equipment, and an empty picture name leaves the equipment image
  // hidden.
  SetShown(equipOfferImage_, !hasSkin && !equipPicture.empty());
  if (skinWeaponOfferImage_)
    if (auto* image = skinWeaponOfferImage_->getComponent<engine::Image>()) image->sprite = skinPicture;
  if (equipOfferImage_)
    if (auto* image = equipOfferImage_->getComponent<engine::Image>()) image->sprite = equipPicture;
  // The period starts afresh and the text is written at once, so the previous offer's time is not
  // on view until the first tick.
  timeBeforeTimerUpdate = OfferButton::TimerPeriod;
  refreshTimer();
  UIBase::Show();
}

void UIGeneralOffer::refreshTimer() {
  const OfferData* offer = offerData();
  if (!offer || !timerField_) return;
  const int64_t left = Offer::GetTimeLeft(*offer, true);
  SetShown(&timerField_->gameObject(), left > 0);
  if (left > 0) SetText(timerField_, OfferButton::TimerText(left));
}

void UIGeneralOffer::update() {
  if (!Active) return;
  timeBeforeTimerUpdate -= engine::Time::deltaTime();
  if (timeBeforeTimerUpdate > 0.0f) return;
  // Any overshoot of the period is dropped. The shown time does not drift from this, as it is
  // taken from GetTimeLeft on each refresh.
  timeBeforeTimerUpdate = OfferButton::TimerPeriod;
  refreshTimer();
}

void UIGeneralOffer::OnBuy() {
  const OfferData* offer = offerData();
  if (!offer || buying_) return;
  if (!StoreManager::Instance) {
    engine::Log::warning("UIGeneralOffer: no store to buy the offer");
    return;
  }
  // The offer may have stopped being available while the popup stood open; it is then closed
  // instead of sold.
  if (!Offer::CanBeShown(*offer)) {
    Hide();
    return;
  }
  // Set before the call: if an answer came from within Buy, setting it afterwards would leave the
  // button locked.
  buying_ = true;
  // The answer may come after the popup is destroyed, so the callback holds a reference it can
  // test instead of `this`.
  auto self = gameObject().getComponentRef<UIGeneralOffer>();
  StoreManager::Instance->Buy(Offer::ProductId(offer->id), [self](bool granted) {
    UIGeneralOffer* popup = self.get();
    if (!popup) return;
    // Released on refusal too, so the player can try again.
    popup->buying_ = false;
    if (granted) popup->Hide();
  });
}

void UIGeneralOffer::OnSkinInfo() {
  // The skin card belongs to the skins screen; the root's card is shown for the offer's skin.
  if (Core::UI && Core::UI->skinInfo) Core::UI->skinInfo->Show();
}

void UIGeneralOffer::OnWeaponInfo() {
  if (Core::UI && Core::UI->equipItem) Core::UI->equipItem->Show();
}

}  // namespace volley
