// LifeForAdsOffer: the second-life offer a dead player gets: a short countdown, a video or hard
// currency for the revive, or no revive.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Component.h"

namespace volley {

// The logic of the second-life popup (UILifeForAds); its screen shows the buttons and texts from
// the fields below and binds them to OnAdsButton, OnHardButton and OnCloseButton. Whatever the
// player does, `answer` runs at most once per Show: true for a revive, false for none (the
// fighter's AdsForLife); only a countdown that runs out after the match has ended answers
// nothing. Main thread only.
class LifeForAdsOffer : public engine::Component {
 public:
  enum class PopupType : int32_t { Ads = 0, HardMoney = 1 };

  static constexpr float CountdownSeconds = 5.2f;
  static constexpr float DismissGraceSeconds = 0.75f;  // a closed video's answer may still come
  static constexpr const char* AdsSource = "respawn_for_ads";
  static constexpr const char* HardSource = "respawn_for_money";

  // The game's side, set once by whoever creates the offer.
  struct Hooks {
    std::function<int64_t()> hardBalance;          // the profile's hard currency
    std::function<bool(int64_t price)> spendHard;  // spends with HardSource; false: refused
    std::function<bool()> matchRunning;            // empty: it runs
    // Asks for a rewarded video (RewardedAdsRequest::ShowAds with AdsSource).
    std::function<void(std::function<void()> paid, std::function<void()> dismissed)> requestVideo;
  };
  void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }

  // 5 × 2^restoreIndex: 5, 10, 20, 40, … (restoreIndex: paid revives already taken this match).
  static int64_t HardPrice(int restoreIndex);

  // Opens the offer for the dead player; `answer` gets the outcome. A Show while open first ends
  // the previous offer with no revive.
  void Show(PopupType type, int restoreIndex, std::function<void(bool revive)> answer);
  void OnAdsButton();
  void OnHardButton();
  void OnCloseButton() { close(false); }

  void Step();
  void update() override { Step(); }

  // --- what the screen shows
  bool IsOpen() const { return open_; }
  PopupType popupType = PopupType::Ads;
  bool adsButtonVisible = false;
  bool hardButtonVisible = false;
  bool hardButtonInteractable = false;
  bool noMoneyVisible = false;  // "not enough" for HardMoney that the balance does not cover
  int64_t hardPrice = 0;
  int timerValue = 5;  // whole seconds shown, 0 … 10
  bool requestedAds = false;
  float startTime = 0;

 private:
  void close(bool revive);

  Hooks hooks_;
  std::function<void(bool)> answer_;
  bool open_ = false;
  unsigned shown_ = 0;            // the Show a video's answer belongs to
  float dismissCloseAt_ = -1.0f;  // engine seconds; below 0: none due
};

}  // namespace volley
