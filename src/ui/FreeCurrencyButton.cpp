// FreeCurrencyButton: state, countdown and the two clicks.
#include "ui/FreeCurrencyButton.h"

#include "core/Core.h"
#include "core/TimeManager.h"
#include "core/Timer.h"
#include "core/Utils.h"
#include "meta/RewardActions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Widgets.h"
#include "profile/PlayerData.h"
#include "profile/ProfileOutlets.h"
#include "ui/RewardedVideo.h"
#include "ui/UIWidgets.h"

namespace volley {

// Offers currency for a rewarded video and shows when the next one is due. updateState asks
// FreeCurrency for the status of this kind, keeps the cool-down target and hands the state to
// setState, which switches the widgets. While on Timer, update rewrites the countdown and goes
// back through updateState when it runs out. The click handlers request a video, and its callback
// reports the use to FreeCurrency before refreshing the button.
void FreeCurrencyButton::awake() {
  engine::GameObject& obj = gameObject();
  btn = obj.getComponent<engine::Button>();
  if (btn) btn->addListener([this] { OnClick(); });
  attentionImage = engine::WidgetTree::Find(obj, "attention");
  timerField = WidgetAt<engine::Text>(obj, "timer");
  freeField = WidgetAt<engine::Text>(obj, "free");
  valueField = WidgetAt<engine::Text>(obj, "value");
}

void FreeCurrencyButton::onEnable() {
  // Without an initialised profile the refresh is skipped and the old state stays; a later enable
  // or isActive call catches up.
  if (Core::Player && Core::Player->Initialized) updateState();
}

bool FreeCurrencyButton::isActive() {
  updateState();
  return state == ButtonState::Active;
}

void FreeCurrencyButton::updateState() {
  const FreeCurrencyRule rule = FreeCurrency::Rule(kind);
  SetText(valueField, Utils::NumberWithSpacec(RewardActions::FinalNumber(rule.reward)));
  const FreeCurrencyStatus status = FreeCurrency::Refresh(kind, TimeManager::serverTime());
  timeTarget = status.timeTarget;
  setState(status.state);
  if (state != ButtonState::Timer) return;
  // A cool-down that ends this very tick reads 00m 00s; the next second's refresh frees it.
  timeFromLastTimerUpdate = 0.0f;
  SetText(timerField, Timer::CountdownText(timeTarget.ticks - TimeManager::serverTime().ticks));
}

void FreeCurrencyButton::setState(ButtonState s) {
  state = s;
  if (s == ButtonState::Disabled) return;  // shows neither change
  const bool active = s == ButtonState::Active;
  SetShown(freeField ? &freeField->gameObject() : nullptr, active);
  SetShown(attentionImage, active);
  SetShown(timerField ? &timerField->gameObject() : nullptr, !active);
}

void FreeCurrencyButton::refreshTimerText() {
  // Dropping the fraction above one second does no harm, because the text is computed from server
  // time and not from this counter.
  timeFromLastTimerUpdate = 0.0f;
  const int64_t remaining = timeTarget.ticks - TimeManager::serverTime().ticks;
  if (remaining <= 0) {
    // A finished cool-down needs the full refresh: it can leave Timer, which also stops the
    // counting in update.
    updateState();
    return;
  }
  SetText(timerField, Timer::CountdownText(remaining));
}

void FreeCurrencyButton::update() {
  if (state != ButtonState::Timer) return;
  timeFromLastTimerUpdate += engine::Time::deltaTime();
  if (timeFromLastTimerUpdate >= 1.0f) refreshTimerText();
}

void FreeSoftButton::OnClick() {
  if (state != ButtonState::Active) return;
  engine::Ref<FreeSoftButton> self = gameObject().getComponentRef<FreeSoftButton>();
  // The video may end after this component is gone, so the callback holds a Ref and goes on only
  // if it still resolves.
  RequestRewardedVideo(FreeCurrency::Placement(kind), [self] {
    if (FreeSoftButton* b = self.get()) b->onWatched();
  });
}

void FreeSoftButton::onWatched() {
  FreeCurrency::OnWatched(kind, TimeManager::serverTime());
  const Reward reward = FreeCurrency::Rule(kind).reward;
  // The delayed popup captures a copy of the reward and not the button, so it does not depend on
  // the button still existing.
  Core::WaitBefore(PopupDelay, [reward] {
    if (ProfileOutlets::ShowReward) ProfileOutlets::ShowReward(reward);
  });
  updateState();
}

void FreeHardButton::OnClick() {
  // The state alone is not enough here: isActive or updateState can set it back to Active while a
  // request is still open, and the flag then stops a second one.
  if (state != ButtonState::Active || adsIsRequested) return;
  setState(ButtonState::Disabled);
  adsIsRequested = true;
  engine::Ref<FreeHardButton> self = gameObject().getComponentRef<FreeHardButton>();
  RequestRewardedVideo(FreeCurrency::Placement(kind), [self] {
    if (FreeHardButton* b = self.get()) b->onWatched();
  });
}

void FreeHardButton::onWatched() {
  FreeCurrency::OnWatched(kind, TimeManager::serverTime());
  if (ProfileOutlets::ShowReward) ProfileOutlets::ShowReward(FreeCurrency::Rule(kind).reward);
  // Replaces the Disabled set by the click with the state that follows from the use just recorded.
  updateState();
  adsIsRequested = false;
}

void FreeHardButton::onEnable() {
  // Cleared before the base refresh, so a request that never called back does not block clicks
  // after the next enable.
  adsIsRequested = false;
  FreeCurrencyButton::onEnable();
}

}  // namespace volley
