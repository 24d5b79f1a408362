// UIDailyBonus: once a backend day, the next reward of the daily cycle; after it, the following
// day's reward for a rewarded video.
#pragma once

#include <functional>
#include <vector>

#include "core/DateTime.h"
#include "ui/UIBase.h"

namespace volley::engine {
class Button;
class GameObject;
}  // namespace volley::engine

namespace volley {

// Children: "panel/days/day{i}" for each day of the cycle (with "taken" and "current" markers,
// "value" and "icon"), "panel/btnCollect", "panel/btnCollectNextDay", "panel/btnClose". The
// cycle position is the profile's daily count d mod the number of rewards; it only moves forward.
class UIDailyBonus : public UIBase {
 public:
  static constexpr float CheckInterval = 600.0f;  // seconds of play time between two checks
  static constexpr float RefillDelay = 1.0f;      // after the collect, before the next-day offer
  static constexpr float CloseDelay = 2.0f;       // after the advertised reward

  // Asks for the trusted time: (success, UTC). TimeManager::GetTime by default; tests replace it.
  using TimeSource = std::function<void(const std::function<void(bool, DateTime)>&)>;
  TimeSource timeSource;

  std::vector<engine::GameObject*> takenObjects;
  std::vector<engine::GameObject*> currentObjects;
  engine::Button* collectBtn = nullptr;
  engine::Button* collectNextDayBtn = nullptr;
  engine::Button* closeBtn = nullptr;
  int currentDayIndex = 0;
  bool firstRewardTaken = false;
  bool secondRewardTaken = false;
  float lastCheckTime = 0.0f;  // play time of the last check
  int checksNumber = 0;
  DateTime TIME;  // the trusted time of the last check

  UIDailyBonus() { animType = AnimationType::Popup; }
  void Init() override;
  // The lobby's call on the frame after it opens when no offer popped up.
  void Trigger();
  void OnCollect();
  void OnCollectNextDay();
  // The rewards of the cycle (the catalogue's); empty without one.
  static const std::vector<struct Reward>& Rewards();

 private:
  void onTime(bool success, DateTime time);
  void fill();
  void afterCollect();
  void onNextDayWatched();
  int cycleIndex() const;
};

}  // namespace volley
