// OffersContainer: binding, turning and the automatic popup.
#include "ui/OffersContainer.h"

#include <string>

#include "catalogues/GameSettings.h"
#include "core/Core.h"
#include "meta/Offer.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "profile/PlayerData.h"
#include "ui/OfferButton.h"
#include "ui/UICore.h"
#include "ui/UIGeneralOffer.h"
#include "ui/UIWidgets.h"

namespace volley {

// Shows one offer button of a strip at a time and moves on by arrow or by timer. Init pairs slot i
// with catalogue offer i and leaves them all hidden; an enabling after Init then shows the first
// one it can. Arrows, timer and enabling all go through ShowNext, which also restarts the timer
// and refreshes the arrows. TriggerFirstShow stands apart from the strip: it asks the popup
// schedule for an offer and opens that in the popup.
void OffersContainer::Init() {
  if (inited_) return;
  inited_ = true;
  engine::GameObject& obj = gameObject();
  nextOfferBtn = engine::WidgetTree::Find(obj, "nextOfferBtn");
  prevOfferBtn = engine::WidgetTree::Find(obj, "prevOfferBtn");
  WireButton(obj, "nextOfferBtn", [this] { ShowNext(+1); });
  WireButton(obj, "prevOfferBtn", [this] { ShowNext(-1); });
  std::vector<OfferButton*> slots;
  for (int i = 0;; ++i) {
    OfferButton* slot = WidgetAt<OfferButton>(obj, "offer" + std::to_string(i));
    // The first missing number ends the search: with "offer0", "offer1" and "offer3" only two
    // slots are found.
    if (!slot) break;
    slots.push_back(slot);
  }
  const std::vector<OfferData>* offers = Core::GameSettings ? &Core::GameSettings->Offers.all : nullptr;
  allOffers.clear();
  for (size_t i = 0; i < slots.size(); ++i) {
    // Slots past the end of the catalogue are hidden and kept out of allOffers, so ShowNext cannot
    // land on them.
    if (offers && i < offers->size()) {
      slots[i]->Init((*offers)[i]);
      allOffers.push_back(slots[i]);
    }
    slots[i]->gameObject().setActive(false);
  }
  if (offers && offers->size() > slots.size())
    engine::Log::warning("OffersContainer: " + std::to_string(offers->size() - slots.size()) +
                         " offers have no place in the lobby's strip");
  hideAll();
  RefreshSwitches();
}

void OffersContainer::hideAll() {
  for (OfferButton* entry : allOffers) SetShown(&entry->gameObject(), false);
}

void OffersContainer::ShowNext(int direction, int tryNumber) {
  // Each try moves one entry on; past as many tries as entries, none can be shown.
  for (;; ++tryNumber) {
    // Restarted on every move, so an offer reached by an arrow also stays for a full TurnPeriod.
    updateTimer = 0.0f;
    // With 3 entries, tries 0 to 3 each take a step, which covers every entry and comes back to
    // the one it started from; try 4 gives up and hides the strip.
    if (allOffers.empty() || static_cast<int>(allOffers.size()) < tryNumber) {
      hideAll();
      RefreshSwitches();
      return;
    }
    const int count = static_cast<int>(allOffers.size());
    currentOfferIndex += direction;
    // Wraps at both ends: with 3 entries, 2 going forward becomes 0 and 0 going back becomes 2.
    // The starting index of -1 makes the first step forward land on 0.
    if (currentOfferIndex >= count) currentOfferIndex = 0;
    if (currentOfferIndex < 0) currentOfferIndex = count - 1;
    OfferButton* entry = allOffers[static_cast<size_t>(currentOfferIndex)];
    if (!entry->offer() || !Offer::CanBeShown(*entry->offer())) continue;
    hideAll();
    SetShown(&entry->gameObject(), true);
    RefreshSwitches();
    return;
  }
}

void OffersContainer::RefreshSwitches() {
  int showable = 0;
  if (Core::Player && Core::Player->Initialized && Core::GameSettings)
    for (const OfferData& offer : Core::GameSettings->Offers.all) {
      if (Offer::CanBeShown(offer)) ++showable;
      // The arrows only need to know whether there are two, so the count stops there.
      if (showable >= 2) break;
    }
  hasMultipleOffers = showable >= 2;
  SetShown(nextOfferBtn, hasMultipleOffers);
  SetShown(prevOfferBtn, hasMultipleOffers);
}

bool OffersContainer::TriggerFirstShow() {
  if (!Core::GameSettings || !Core::UI) return false;
  auto* popupScreen = dynamic_cast<UIGeneralOffer*>(Core::UI->generalOffer);
  if (!popupScreen) return false;
  const double now = engine::Time::timeAsDouble();
  const OfferData* offer = popup.Next(Core::GameSettings->Offers, now);
  if (!offer) return false;
  popupScreen->Show(*offer);
  // Marked only after Show, so the early returns above leave the schedule untouched and the offer
  // can still pop up later.
  popup.MarkShown(*offer, now);
  return true;
}

void OffersContainer::onEnable() {
  if (!inited_) return;
  ShowNext(+1);
}

void OffersContainer::update() {
  updateTimer += engine::Time::deltaTime();
  // With fewer than two showable offers the timer runs on but turns nothing.
  if (updateTimer > TurnPeriod && hasMultipleOffers) ShowNext(+1);
}

}  // namespace volley
