// LifeForAdsOffer: the countdown, the two ways to a revive and the single answer.
#include "services/LifeForAdsOffer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Time.h"

namespace volley {

int64_t LifeForAdsOffer::HardPrice(int restoreIndex) {
  // Doubling stops at 2^40 so the price never overflows whatever the count.
  const int shift = std::clamp(restoreIndex, 0, 40);
  return int64_t{5} << shift;
}

void LifeForAdsOffer::Show(PopupType type, int restoreIndex, std::function<void(bool)> answer) {
  if (open_) close(false);
  popupType = type;
  hardPrice = HardPrice(restoreIndex);
  const int64_t balance = hooks_.hardBalance ? hooks_.hardBalance() : 0;
  adsButtonVisible = type == PopupType::Ads;
  hardButtonVisible = type == PopupType::HardMoney;
  hardButtonInteractable = balance >= hardPrice;
  noMoneyVisible = type == PopupType::HardMoney && balance < hardPrice;
  requestedAds = false;
  dismissCloseAt_ = -1.0f;
  answer_ = std::move(answer);
  startTime = engine::Time::time();
  timerValue = 5;
  open_ = true;
  ++shown_;
}

void LifeForAdsOffer::close(bool revive) {
  if (!open_) return;
  open_ = false;
  dismissCloseAt_ = -1.0f;
  std::function<void(bool)> answer = std::exchange(answer_, nullptr);
  if (answer) answer(revive);
}

void LifeForAdsOffer::OnAdsButton() {
  if (!open_ || requestedAds || !adsButtonVisible) return;
  requestedAds = true;  // the countdown stops while the video is asked for and plays
  const unsigned shown = shown_;
  if (!hooks_.requestVideo) {
    close(false);
    return;
  }
  hooks_.requestVideo(
      [this, shown] {
        if (shown == shown_) close(true);
      },
      [this, shown] {
        if (shown == shown_ && open_) dismissCloseAt_ = engine::Time::time() + DismissGraceSeconds;
      });
}

void LifeForAdsOffer::OnHardButton() {
  if (!open_ || !hardButtonVisible || !hardButtonInteractable) return;
  if (hooks_.spendHard && hooks_.spendHard(hardPrice)) close(true);
}

void LifeForAdsOffer::Step() {
  if (!open_) return;
  const float now = engine::Time::time();
  if (dismissCloseAt_ >= 0 && now >= dismissCloseAt_) {
    close(false);
    return;
  }
  if (requestedAds) return;
  const float remaining = startTime + CountdownSeconds - now;
  timerValue = static_cast<int>(std::nearbyint(std::clamp(remaining, 0.0f, 10.0f)));
  if (remaining >= 0) return;
  // Out of time: with the match over the fighter needs no answer, but the answer is still the
  // one the offer owes (no revive).
  const bool running = !hooks_.matchRunning || hooks_.matchRunning();
  open_ = false;
  std::function<void(bool)> answer = std::exchange(answer_, nullptr);
  if (running && answer) answer(false);
}

}  // namespace volley
