// UIBank: the sections by state, the offer buttons and the first chest's tutorial.
#include "ui/UIBank.h"

#include <string>

#include <algorithm>

#include "catalogues/GameSettings.h"
#include "core/Core.h"
#include "meta/Offer.h"
#include "platform/engine/Time.h"
#include "profile/PlayerData.h"
#include "services/OfferwallManager.h"
#include "ui/EquipTutorial.h"
#include "ui/OfferButton.h"
#include "ui/ShopChestItem.h"
#include "ui/UIBack.h"
#include "ui/UICore.h"
#include "ui/UIMoneyButtons.h"
#include "ui/UIOutlets.h"
#include "ui/UIWidgets.h"

namespace volley {

namespace {

// Runs the shop as one wide horizontal strip of columns, opened at the place the UI state asks
// for. Init finds the widgets, records the offers' places and subscribes to state changes; Show
// requests the scroll, lays out the offers and decides on the first chest's tutorial. From then on
// update moves the strip to match the scroll position and hides columns not fully in view.
// SetActiveTutorial keeps tutorialShown, so the back button and money bar are touched only when
// the tutorial really goes on or off.
bool tutorialActive() { return Core::UI && Core::UI->equipTutorial && Core::UI->equipTutorial->IsActive; }

int64_t chest1Opened() { return Core::Player ? Core::Player->NewBalance().Stats().Chest1Opened() : 0; }

bool hasKey1() { return Core::Player && Core::Player->EnoughMoney(MoneyType::Key1, 1); }

bool isBankState(UIState s) {
  return s == UIState::Bank || s == UIState::BankSoft || s == UIState::BankHard || s == UIState::BankFreeItems ||
         s == UIState::BankEnergy;
}

}  // namespace

// Gives a position from 0 (left end) to 1 (right end), or -1 for a state without one, which
// applyScroll takes as nothing to do. BankFreeItems gets -1 here, as onStateChanged scrolls to it
// directly.
float UIBank::ScrollPositionFor(UIState state) {
  switch (state) {
    case UIState::BankSoft:
    case UIState::BankEnergy:
      return 1.0f;
    case UIState::BankHard:
      return 0.7f;
    case UIState::Bank:
      return 0.0f;
    default:
      return -1.0f;
  }
}

bool UIBank::HasShopAlert() {
  return Core::Player &&
         (Core::Player->EnoughMoney(MoneyType::Key1, 1) || Core::Player->EnoughMoney(MoneyType::Key2, 1));
}

void UIBank::Init() {
  engine::GameObject& obj = gameObject();
  scrollRect = WidgetAt<engine::ScrollRect>(obj, "scroll");
  tutorialOverlay = engine::WidgetTree::Find(obj, "scroll/content/chests/tutorialOverlay");
  content = WidgetAt<engine::RectTransform>(obj, "scroll/content");
  if (content) {
    // The strip's width as a multiple of its parent's, read from the anchors; at least 1, so that
    // the travel of contentWidth - 1 in update is not negative.
    contentWidth = std::max(1.0f, content->anchorMax.x - content->anchorMin.x);
    for (engine::Transform* child : content->gameObject().transform().children())
      sections_.push_back(&child->gameObject());
  }
  chrome_ = WidgetAt<engine::CanvasGroup>(obj, "chrome");
  energyUnlimited_ = engine::WidgetTree::Find(obj, "scroll/content/energy/unlimited");
  WireButton(obj, "scroll/content/free/btnOfferwall", [] {
    if (Core::OfferWall) Core::OfferWall->RequestOfferWall();
  });
  chest1 = WidgetAt<ShopChestItem>(obj, "scroll/content/chests/chest1");
  chestCnvForTutorial = WidgetAt<engine::Canvas>(obj, "scroll/content/chests/chest1");
  chestHandTutorial = engine::WidgetTree::Find(obj, "scroll/content/chests/chest1/hand");
  engine::GameObject* offers = engine::WidgetTree::Find(obj, "scroll/content/offers");
  const std::vector<OfferData>* catalogue = Core::GameSettings ? &Core::GameSettings->Offers.all : nullptr;
  allOffers.clear();
  for (int i = 0; offers; ++i) {
    OfferButton* slot = WidgetAt<OfferButton>(*offers, "offer" + std::to_string(i));
    if (!slot) break;
    if (catalogue && static_cast<size_t>(i) < catalogue->size()) {
      slot->Init((*catalogue)[static_cast<size_t>(i)]);
      allOffers.push_back(slot);
    }
    // Recorded even for a slot without an offer, and before Show moves any slot: Show packs the
    // visible offers into these places from the first on.
    if (auto* r = slot->gameObject().getComponent<engine::RectTransform>())
      offerPlaces_.emplace_back(r->anchorMin, r->anchorMax);
    SetShown(&slot->gameObject(), false);
  }
  SetShown(tutorialOverlay, false);
  SetShown(chestHandTutorial, false);
  // Remembering the UI core keeps a second Init from subscribing twice and lets onDestroy remove
  // the handler only from the core it was added to.
  if (Core::UI && !subscribedUI_) {
    Core::UI->onStateChanged.add(this, &UIBank::onStateChanged);
    subscribedUI_ = Core::UI;
  }
}

void UIBank::onDestroy() {
  if (Core::UI && Core::UI == subscribedUI_) Core::UI->onStateChanged.removeAll(this);
  subscribedUI_ = nullptr;
}

void UIBank::applyScroll(UIState s) {
  const float position = ScrollPositionFor(s);
  if (!scrollRect || position < 0.0f) return;
  // The plain shop state jumps to its place at once; every state with a position also has it set
  // after ScrollDelay, if the shop still exists by then.
  if (s == UIState::Bank) scrollRect->setHorizontalNormalizedPosition(position);
  auto self = gameObject().getComponentRef<UIBank>();
  Core::WaitBefore(ScrollDelay, [self, position] {
    if (UIBank* bank = self.get(); bank && bank->scrollRect)
      bank->scrollRect->setHorizontalNormalizedPosition(position);
  });
}

void UIBank::onStateChanged(UIState s) {
  // A tab or the currency bar moving between the shop's states while it stays open; the free
  // items' tab scrolls to them (they stand in the first view).
  // The state change that opened the shop is Show's own.
  if (!Active || !isBankState(s) || engine::Time::frameCount() == shownFrame_) return;
  if (s == UIState::BankFreeItems && scrollRect)
    scrollRect->setHorizontalNormalizedPosition(0.0f);
  else
    applyScroll(s);
}

void UIBank::update() {
  if (!Active || !content || !scrollRect) return;
  // A strip 3 wide at scroll position 0.5 gets left = -0.5 * 2 = -1 and so spans -1 to 2, with its
  // middle third in the view from 0 to 1.
  const float left = -scrollRect->horizontalNormalizedPosition() * (contentWidth - 1.0f);
  content->anchorMin.x = left;
  content->anchorMax.x = left + contentWidth;
  // A column shows only while it lies wholly inside the strip: nothing half cut off, and no
  // button out of the finger's reach.
  constexpr float Slack = 0.002f;
  for (engine::GameObject* section : sections_) {
    const auto* r = section->getComponent<engine::RectTransform>();
    if (!r) continue;
    // Column anchors are fractions of the strip. With width 3 and left -1, a column from 0.4 to
    // 0.6 lies at 0.2 to 0.8 and shows; one from 0.2 to 0.4 starts at -0.4 and is hidden.
    const float from = left + r->anchorMin.x * contentWidth;
    const float to = left + r->anchorMax.x * contentWidth;
    // The slack keeps a column that stands right on the view's edge from being hidden by float
    // rounding.
    SetShown(section, from >= -Slack && to <= 1.0f + Slack);
  }
}

void UIBank::Show() {
  if (Active) return;
  shownFrame_ = engine::Time::frameCount();
  applyScroll(Core::UI ? Core::UI->state : UIState::Bank);
  // Clears what an earlier visit may have left, the hand included, before the cases below decide
  // anew.
  SetActiveTutorial(false);
  if (tutorialActive() && hasKey1() && chest1Opened() == 0) {
    auto self = gameObject().getComponentRef<UIBank>();
    // Starts a frame later and only if the shop is still open, so that leaving at once does not
    // hide the back button and money bar elsewhere.
    Core::WaitFrameBefore(1, [self] {
      if (UIBank* bank = self.get(); bank && bank->Active) bank->SetActiveTutorial(true);
    });
  } else if (hasKey1() && chest1Opened() <= 2 && !tutorialActive()) {
    // Outside the tutorial, a player with a key who has opened at most two of these chests gets
    // just the hand: no overlay, and the bars stay.
    SetShown(chestHandTutorial, true);
  }
  // The offers that can be shown take the first places of the grid, in catalogue order.
  size_t place = 0;
  for (OfferButton* button : allOffers) {
    const bool can = button->offer() && Offer::CanBeShown(*button->offer());
    SetShown(&button->gameObject(), can);
    auto* r = button->gameObject().getComponent<engine::RectTransform>();
    if (can && r && place < offerPlaces_.size()) {
      r->anchorMin = offerPlaces_[place].first;
      r->anchorMax = offerPlaces_[place].second;
      // Moves on only for a placed offer, so hidden ones leave no gap: if the second of three
      // cannot be shown, the third takes the second place.
      ++place;
    }
  }
  // Missing settings count as energy switched off, so the mark shows then as well.
  SetShown(energyUnlimited_, !(Core::GameSettings && Core::GameSettings->Energy.EnableEnergy));
  UIBase::Show();
}

void UIBank::SetActiveTutorial(bool active) {
  const bool was = tutorialShown;
  tutorialShown = active;
  SetShown(tutorialOverlay, active);
  SetShown(chestHandTutorial, active);
  // The higher order draws the chest's canvas over those of lower order while the rest is dimmed.
  if (chestCnvForTutorial) chestCnvForTutorial->sortingOrder = active ? 10 : 0;
  if (chrome_) {
    chrome_->alpha = active ? 0.35f : 1.0f;
    chrome_->interactable = !active;
  }
  // The bars follow the state otherwise: only the tutorial's own hiding is undone here.
  if (!Core::UI || active == was) return;
  if (Core::UI->back) Core::UI->back->SetActive(!active);
  if (Core::UI->moneyButtons) Core::UI->moneyButtons->SetActive(!active);
}

void UIBank::HideChestPointer() {
  if (tutorialShown) SetActiveTutorial(false);
  // Hidden on its own as well, because Show can put the hand up without the tutorial.
  SetShown(chestHandTutorial, false);
}

bool UIBank::BackAction() {
  UIBase* chest = Core::UI ? Core::UI->openCase : nullptr;
  // While the chest screen is open it answers the back action in place of the shop.
  if (chest && chest->Active) return chest->BackAction();
  return UIBase::BackAction();
}

}  // namespace volley
