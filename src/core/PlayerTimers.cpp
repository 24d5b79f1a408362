// PlayerTimers: daily-bonus bookkeeping.
#include "core/PlayerTimers.h"

#include "core/TimeManager.h"

namespace volley {

std::function<void()> PlayerTimers::RecordBalanceChange;

void PlayerTimers::OnDailyRewardTaken(DateTime time) {
  l = TimeManager::GetDayId(time);
  if (d < MaxDailyRewards) d += 1;  // a stored count at the end of the range stays there
  if (RecordBalanceChange) RecordBalanceChange();
}

void PlayerTimers::OnSecondDailyRewardTaken() {
  if (d < MaxDailyRewards) d += 1;
  if (RecordBalanceChange) RecordBalanceChange();
}

bool PlayerTimers::IsDailyRewardTakenToday(DateTime time) const { return l == TimeManager::GetDayId(time); }

}  // namespace volley
