// AdsEmbedded: the local advertising service's loads, countdowns and event delivery.
#include "platform/services/AdsEmbedded.h"

#include <utility>

namespace volley::services {

void EmbeddedAdsProvider::SetConsent(const AdsConsent& consent) {
  consent_ = consent;
  consentGiven_ = true;
}

void EmbeddedAdsProvider::Initialize() {
  if (initialized_ || initializing_) return;
  initializing_ = true;
  initializeLeft_ = options_.initializeDelaySeconds;
}

void EmbeddedAdsProvider::load(const std::string& unit, bool rewarded) {
  Slot& slot = slots_[key(unit, rewarded)];
  if (slot.loading || slot.isReady) return;
  slot.loading = true;
  slot.fill = options_.fill;
  slot.left = options_.fill == AdsFill::Slow ? options_.slowLoadDelaySeconds : options_.loadDelaySeconds;
}

bool EmbeddedAdsProvider::ready(const std::string& unit, bool rewarded) const {
  auto it = slots_.find(key(unit, rewarded));
  return initialized_ && it != slots_.end() && it->second.isReady;
}

void EmbeddedAdsProvider::show(const std::string& unit, bool rewarded) {
  if (showing_.active || !ready(unit, rewarded)) {
    post([this, unit, rewarded] {
      auto& failed = rewarded ? events_.onRewardedDisplayFailed : events_.onInterstitialDisplayFailed;
      if (failed) failed(unit, AdsErrorNotReady);
    });
    return;
  }
  slots_[key(unit, rewarded)].isReady = false;  // an advertisement plays once
  showing_ = Show{};
  showing_.active = true;
  showing_.rewarded = rewarded;
  showing_.left = options_.videoSeconds;
  showing_.unit = unit;
  post([this, unit, rewarded] {
    auto& displayed = rewarded ? events_.onRewardedDisplayed : events_.onInterstitialDisplayed;
    if (displayed) displayed(unit);
  });
}

void EmbeddedAdsProvider::Close() {
  if (showing_.active) showing_.closeRequested = true;
}

void EmbeddedAdsProvider::finishShow(bool paid) {
  const std::string unit = showing_.unit;
  const bool rewarded = showing_.rewarded;
  showing_ = Show{};
  if (rewarded && paid) {
    post([this, unit] {
      if (events_.onRewardReceived) events_.onRewardReceived(unit);
    });
  }
  post([this, unit, rewarded] {
    auto& hidden = rewarded ? events_.onRewardedHidden : events_.onInterstitialHidden;
    if (hidden) hidden(unit);
  });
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
      const int state = consentGiven_ ? 1 : 0;
      post([this, state] {
        if (events_.onInitialized) events_.onInitialized(state);
      });
    }
  }
  for (auto& [name, slot] : slots_) {
    if (!slot.loading) continue;
    slot.left -= seconds;
    if (slot.left > 0) continue;
    slot.loading = false;
    const bool rewarded = name[0] == 'r';
    const std::string unit = name.substr(2);
    if (slot.fill == AdsFill::Fill || slot.fill == AdsFill::Slow) {
      slot.isReady = true;
      post([this, unit, rewarded] {
        auto& loaded = rewarded ? events_.onRewardedLoaded : events_.onInterstitialLoaded;
        if (loaded) loaded(unit);
      });
    } else {
      const int code = slot.fill == AdsFill::NoFill ? AdsErrorNoFill : AdsErrorNoConnection;
      post([this, unit, rewarded, code] {
        auto& failed = rewarded ? events_.onRewardedLoadFailed : events_.onInterstitialLoadFailed;
        if (failed) failed(unit, code);
      });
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
  // Events that handlers cause now wait for the next Pump. A frame with none allocates nothing
  // (an empty deque still makes its map).
  if (queued_.empty()) return;
  std::deque<std::function<void()>> due;
  due.swap(queued_);
  for (auto& event : due) event();
}

}  // namespace volley::services
