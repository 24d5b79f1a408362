// AdsEmbedded: the local advertising service's loads, countdowns and event delivery.
#include "platform/services/AdsEmbedded.h"

#include <algorithm>
#include <utility>

namespace volley::services {

// Plays the part of an advertising service with countdowns: requests change state or queue events,
// and Pump advances the timers and then calls the handlers. Each pair of unit and kind has a Slot,
// named by its index, that goes from loading to ready and is used up by a show. One advertisement
// at most plays at a time, across both kinds. Consent must be set before the Pump that completes
// initialisation for its event to report 1; whether an answer was given decides that value, not
// what the answer was.
void EmbeddedAdsProvider::SetConsent(const AdsConsent& consent) {
  consent_ = consent;
  consentGiven_ = true;
}

void EmbeddedAdsProvider::Initialize() {
  // Repeated calls neither restart the countdown nor cause a second event. Even a delay of zero
  // completes only in the next Pump.
  if (initialized_ || initializing_) return;
  initializing_ = true;
  initializeLeft_ = options_.initializeDelaySeconds;
}

const EmbeddedAdsProvider::Slot* EmbeddedAdsProvider::find(const std::string& unit, bool rewarded) const {
  for (const Slot& slot : slots_)
    if (slot.rewarded == rewarded && slot.unit == unit) return &slot;
  return nullptr;
}

// Finds the slot or appends a new one. Callers and queued events hold indices, so slots must not
// be removed or reordered; order_ carries the sorted view instead.
size_t EmbeddedAdsProvider::slotOf(const std::string& unit, bool rewarded) {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].rewarded == rewarded && slots_[i].unit == unit) return i;
  const size_t index = slots_.size();
  Slot& slot = slots_.emplace_back();
  slot.unit = unit;
  slot.rewarded = rewarded;
  // Interstitials come first, then units by name: rewarded "a", interstitial "b" and interstitial
  // "a" sort as interstitial "a", interstitial "b", rewarded "a". Loads that finish in the same
  // Pump report in this order, whatever order they were requested in.
  const auto before = [this](size_t a, size_t b) {
    const Slot &x = slots_[a], &y = slots_[b];
    return x.rewarded != y.rewarded ? !x.rewarded : x.unit < y.unit;
  };
  // The comparison reads the new slot's unit and kind, so both must be set before this search.
  order_.insert(std::upper_bound(order_.begin(), order_.end(), index, before), index);
  return index;
}

void EmbeddedAdsProvider::load(const std::string& unit, bool rewarded) {
  Slot& slot = slots_[slotOf(unit, rewarded)];
  // A load under way or an unused advertisement makes the request do nothing, and no event
  // follows.
  if (slot.loading || slot.isReady) return;
  slot.loading = true;
  // The outcome is fixed when the load starts; Pump judges it by this copy.
  slot.fill = options_.fill;
  slot.left = options_.fill == AdsFill::Slow ? options_.slowLoadDelaySeconds : options_.loadDelaySeconds;
}

bool EmbeddedAdsProvider::ready(const std::string& unit, bool rewarded) const {
  const Slot* slot = find(unit, rewarded);
  // Loads count down even before initialisation ends, so a slot can be filled while this still
  // answers false.
  return initialized_ && slot && slot->isReady;
}

void EmbeddedAdsProvider::show(const std::string& unit, bool rewarded) {
  // An unknown unit gets a slot too, so the failure event has one to refer to. A show refused
  // because another is playing leaves a ready advertisement unspent.
  const size_t index = slotOf(unit, rewarded);
  if (showing_.active || !ready(unit, rewarded)) {
    post(EventKind::DisplayFailed, index, AdsErrorNotReady);
    return;
  }
  slots_[index].isReady = false;  // an advertisement plays once
  showing_ = Show{};
  showing_.active = true;
  showing_.rewarded = rewarded;
  showing_.left = options_.videoSeconds;
  showing_.slot = index;
  post(EventKind::Displayed, index);
}

void EmbeddedAdsProvider::Close() {
  // Only a request: the next Pump ends the show without a reward, even if the video would have run
  // out in that same Pump.
  if (showing_.active) showing_.closeRequested = true;
}

void EmbeddedAdsProvider::finishShow(bool paid) {
  const size_t index = showing_.slot;
  const bool rewarded = showing_.rewarded;
  // The index and kind are copied first because this reset wipes them. The reward is then queued
  // ahead of the hidden event.
  showing_ = Show{};
  if (rewarded && paid) post(EventKind::RewardReceived, index);
  post(EventKind::Hidden, index);
}

void EmbeddedAdsProvider::deliver(const Pending& event) {
  // Handled before the slot lookup, since this event belongs to no slot and slots_ may still be
  // empty.
  if (event.kind == EventKind::Initialized) {
    if (events_.onInitialized) events_.onInitialized(event.value);
    return;
  }
  const Slot& slot = slots_[event.slot];  // stays put while a handler makes slots
  const bool r = slot.rewarded;
  const auto call = [&](const std::function<void(const std::string&)>& handler) {
    if (handler) handler(slot.unit);
  };
  const auto callWithCode = [&](const std::function<void(const std::string&, int)>& handler) {
    if (handler) handler(slot.unit, event.value);
  };
  switch (event.kind) {
    case EventKind::Loaded:
      call(r ? events_.onRewardedLoaded : events_.onInterstitialLoaded);
      break;
    case EventKind::LoadFailed:
      callWithCode(r ? events_.onRewardedLoadFailed : events_.onInterstitialLoadFailed);
      break;
    case EventKind::Displayed:
      call(r ? events_.onRewardedDisplayed : events_.onInterstitialDisplayed);
      break;
    case EventKind::DisplayFailed:
      callWithCode(r ? events_.onRewardedDisplayFailed : events_.onInterstitialDisplayFailed);
      break;
    case EventKind::RewardReceived:
      call(events_.onRewardReceived);
      break;
    case EventKind::Hidden:
      call(r ? events_.onRewardedHidden : events_.onInterstitialHidden);
      break;
    case EventKind::Initialized:
      break;
  }
}

void EmbeddedAdsProvider::Pump(float seconds) {
  if (seconds < 0) seconds = 0;
  if (initializing_) {
    initializeLeft_ -= seconds;
    if (initializeLeft_ <= 0) {
      initializing_ = false;
      initialized_ = true;
      // The consent dialog's state as an SDK reports it: 1 "applies" once the game passed an
      // answer, 0 "unknown" otherwise.
      post(EventKind::Initialized, 0, consentGiven_ ? 1 : 0);
    }
  }
  for (const size_t index : order_) {
    Slot& slot = slots_[index];
    if (!slot.loading) continue;
    // With a delay of 1.0, three Pumps of 0.4 leave 0.6, 0.2 and -0.2, so the load ends in the
    // third.
    slot.left -= seconds;
    if (slot.left > 0) continue;
    slot.loading = false;
    if (slot.fill == AdsFill::Fill || slot.fill == AdsFill::Slow) {
      slot.isReady = true;
      post(EventKind::Loaded, index);
    } else {
      post(EventKind::LoadFailed, index, slot.fill == AdsFill::NoFill ? AdsErrorNoFill : AdsErrorNoConnection);
    }
  }
  if (showing_.active) {
    if (showing_.closeRequested) {
      finishShow(false);
    } else {
      showing_.left -= seconds;
      if (showing_.left <= 0) finishShow(true);
    }
  }
  // Events that handlers cause now wait for the next Pump. The two queues trade their storage,
  // so a Pump allocates nothing once they have held as many events.
  if (queued_.empty()) return;
  std::vector<Pending> due = std::move(spare_);
  due.clear();
  // The batch is taken out before any handler runs, so a handler that loads or shows adds to
  // queued_ and cannot disturb the loop below.
  due.swap(queued_);
  for (const Pending& event : due) deliver(event);
  due.clear();
  spare_ = std::move(due);
}

}  // namespace volley::services
