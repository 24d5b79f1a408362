// PlayerTimers: the moments and counters of the timed lobby features, kept in the profile.
#pragma once

#include <cstdint>
#include <functional>

#include "core/DateTime.h"

namespace volley {

// Stored in the profile's balance record (field "t"); the short field names are the stored keys.
// The six properties read and write their fields without recording a change: callers record it.
struct PlayerTimers {
  int64_t t1 = 0;  // ticks of the last free general chest; carried by migrations only
  int h1 = 0;      // count for the same; carried by migrations only
  int64_t t2 = 0;  // ticks of the last use of the free hard-currency button
  int h2 = 0;      // uses of that button in the current cycle
  int64_t t3 = 0;  // ticks of the last use of the free soft-currency button
  int h3 = 0;      // uses of that button in the current cycle
  int64_t l = 0;   // day number (TimeManager::GetDayId) of the last daily bonus taken
  int d = 0;       // daily bonus rewards taken in all, the advertised second one of a day included
  // The count stops here: a stored profile keeps d within it (ProfileLimits).
  static constexpr int MaxDailyRewards = 10'000'000;

  // How a daily-bonus change is recorded as a Balance change of the profile. The profile sets it
  // when it exists (PlayerData::CallOnChanged(PlayerDataField::Balance)); empty: nothing recorded.
  static std::function<void()> RecordBalanceChange;

  int64_t freeGeneralCasePickup() const { return t1; }
  void setFreeGeneralCasePickup(int64_t ticks) { t1 = ticks; }
  int numberOfGeneralCasePickups() const { return h1; }
  void setNumberOfGeneralCasePickups(int n) { h1 = n; }
  int64_t freeHardPickup() const { return t2; }
  void setFreeHardPickup(int64_t ticks) { t2 = ticks; }
  int numberOfHardPickups() const { return h2; }
  void setNumberOfHardPickups(int n) { h2 = n; }
  int64_t freeSoftPickup() const { return t3; }
  void setFreeSoftPickup(int64_t ticks) { t3 = ticks; }
  int numberOfSoftPickups() const { return h3; }
  void setNumberOfSoftPickups(int n) { h3 = n; }

  // l = GetDayId(time); d += 1; records a Balance change.
  void OnDailyRewardTaken(DateTime time);
  // d += 1 (l untouched); records a Balance change.
  void OnSecondDailyRewardTaken();
  bool IsDailyRewardTakenToday(DateTime time) const;
};

}  // namespace volley
