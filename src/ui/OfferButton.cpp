// OfferButton: filling it from the offer and counting down.
#include "ui/OfferButton.h"

#include <cstdio>

#include "catalogues/GameSettings.h"
#include "catalogues/OffersData.h"
#include "core/Core.h"
#include "meta/Offer.h"
#include "meta/RewardActions.h"
#include "platform/engine/Time.h"
#include "ui/UICore.h"
#include "ui/UIGeneralOffer.h"
#include "ui/UIText.h"
#include "ui/UIWidgets.h"

namespace volley {

namespace {

// Shows one catalogue offer as a button with pictures, a currency number and a countdown. Init has
// to run first: it finds the widgets, fills them, keeps the offer's id and sets IsInited, without
// which the timer is left alone. After that offer() looks the id up again at each use, so no
// pointer into the catalogue is held. RefreshTimer, called on enabling and once a period from
// update, either writes the time left or hides the button.
std::string qualityBg(Quality q) {
  return Core::GameSettings ? Core::GameSettings->Icons.GetBackgroundByQuality(q) : std::string();
}

std::string twoDigits(int32_t n) {
  char buf[8];
  // Pads with a zero: 5 gives "05" and 12 stays "12".
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

}  // namespace

void FillOfferRewards(const OfferData& offer, engine::Image* const slots[2][2], engine::Text* number) {
  bool filled[2] = {false, false};
  bool hasNumber = false;
  for (size_t i = 0; i < offer.rewards.size(); ++i) {
    const Reward& reward = offer.rewards[i];
    // -1 stands for a reward without a picture slot: hard currency goes to the number instead, and
    // types not listed below are passed over.
    int slot = -1;
    switch (reward.type) {
      case RewardType::MoneyHard:
        SetText(number, std::to_string(reward.number));
        hasNumber = true;
        break;
      case RewardType::SkinUnlock:
        slot = 0;
        break;
      case RewardType::WeaponUnlock:
        slot = 1;
        break;
      case RewardType::EquipItem:
        // Equipment has no slot of its own, so its place in the list decides: first in the list
        // goes to slot 0, at any later place to slot 1. A reward that lands on a slot already
        // filled replaces its picture.
        slot = i == 0 ? 0 : 1;
        break;
      default:
        break;
    }
    if (slot < 0) continue;
    filled[slot] = true;
    if (engine::Image* quality = slots[slot][0]) {
      const Quality q = RewardActions::GetQuality(reward);
      quality->sprite = qualityBg(q);
      // The quality reads from its colour too, with art or without.
      if (Core::GameSettings) quality->color = Core::GameSettings->GetQualityColor(q);
    }
    if (engine::Image* picture = slots[slot][1]) picture->sprite = RewardActions::Icon(reward);
  }
  // Runs after the loop, when it is known what was filled, and sets both states, so widgets hidden
  // for one offer are shown again when filled for another.
  for (int s = 0; s < 2; ++s)
    for (engine::Image* image : slots[s])
      if (image) SetShown(&image->gameObject(), filled[s]);
  if (number) SetShown(&number->gameObject(), hasNumber);
}

std::string OfferButton::TimerText(int64_t ticksLeft) {
  const Offer::Clock c = Offer::Split(ticksLeft);
  // Only minutes and seconds are padded: 30 hours, 5 minutes and 9 seconds give "30", "05" and
  // "09".
  return FormatText(Tr("offer_timer"), {std::to_string(c.hours), twoDigits(c.minutes), twoDigits(c.seconds)});
}

void OfferButton::awake() {
  findWidgets();
  if (auto* b = gameObject().getComponent<engine::Button>())
    b->addListener([this] {
      const OfferData* o = offer();
      if (!o || !Core::UI) return;
      if (auto* popup = dynamic_cast<UIGeneralOffer*>(Core::UI->generalOffer)) popup->Show(*o);
    });
}

// Init may come before awake: a button below a hidden screen awakes when it first shows.
void OfferButton::findWidgets() {
  // Whichever of Init and awake comes second returns here, so the lookups are not repeated.
  if (widgetsFound_) return;
  widgetsFound_ = true;
  engine::GameObject& obj = gameObject();
  titleField_ = WidgetAt<engine::Text>(obj, "titleField");
  timerField_ = WidgetAt<engine::Text>(obj, "timerField");
  reward3Field_ = WidgetAt<engine::Text>(obj, "reward3Field");
  const char* slots[2] = {"reward1", "reward2"};
  const char* parts[3] = {"back", "quality", "icon"};
  for (int s = 0; s < 2; ++s)
    for (int p = 0; p < 3; ++p) images_[s][p] = WidgetAt<engine::Image>(obj, std::string(slots[s]) + "/" + parts[p]);
  if (auto* b = obj.getComponent<engine::Button>())
    b->addListener([this] {
      const OfferData* o = offer();
      if (!o || !Core::UI) return;
      if (auto* popup = dynamic_cast<UIGeneralOffer*>(Core::UI->generalOffer)) popup->Show(*o);
    });
}

const OfferData* OfferButton::offer() const {
  // Until Init offerId is just its default 0, so it is not looked up.
  if (!IsInited || !Core::GameSettings) return nullptr;
  return Core::GameSettings->Offers.GetOffer(offerId);
}

void OfferButton::Init(const OfferData& offerData) {
  findWidgets();
  offerId = offerData.id;
  SetText(titleField_, Tr("offer_title_" + std::to_string(offerData.id)));
  // FillOfferRewards takes only quality and picture, so the back at index 0 is left out here. It
  // is set below, after the call, because it copies the picture's sprite and shown state.
  engine::Image* const slots[2][2] = {{images_[0][1], images_[0][2]}, {images_[1][1], images_[1][2]}};
  FillOfferRewards(offerData, slots, reward3Field_);
  // The back of a slot repeats its picture, and goes with it.
  for (int s = 0; s < 2; ++s)
    if (images_[s][0] && images_[s][2]) {
      images_[s][0]->sprite = images_[s][2]->sprite;
      SetShown(&images_[s][0]->gameObject(), images_[s][2]->gameObject().activeSelf());
    }
  IsInited = true;
}

void OfferButton::onEnable() {
  // A full period, because the timer is refreshed right here and need not be again in the first
  // update.
  timeBeforeTimerUpdate = TimerPeriod;
  if (!IsInited) return;
  // The title in the language of now (it may have changed since Init).
  SetText(titleField_, Tr("offer_title_" + std::to_string(offerId)));
  RefreshTimer();
}

void OfferButton::update() {
  if (!IsInited) return;
  timeBeforeTimerUpdate -= engine::Time::deltaTime();
  if (timeBeforeTimerUpdate > 0.0f) return;
  timeBeforeTimerUpdate = TimerPeriod;
  RefreshTimer();
}

void OfferButton::RefreshTimer() {
  const OfferData* o = offer();
  // An offer gone from the catalogue or no longer showable counts as no time left, so it takes the
  // same way out as one that ran down.
  const int64_t left = o && Offer::CanBeShown(*o) ? Offer::GetTimeLeft(*o, true) : 0;
  if (left <= 0) {
    // Nothing in this class shows the button again; in the lobby's strip OffersContainer::ShowNext
    // does, if the offer can be shown.
    gameObject().setActive(false);
    return;
  }
  SetText(timerField_, TimerText(left));
}

}  // namespace volley
