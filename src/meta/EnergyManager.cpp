// EnergyManager: refill and payment.
#include "meta/EnergyManager.h"

#include <algorithm>

#include "catalogues/EnergyData.h"
#include "catalogues/GameSettings.h"
#include "core/Core.h"
#include "core/DateTime.h"
#include "core/TimeManager.h"
#include "profile/PlayerData.h"

namespace volley {

// Refills energy from elapsed time and charges it for a game. There is no timer: SpendEnergy,
// CurrentEnergy and SecondsToNext first call UpdateRestoreByType, which catches up from the time
// stamp in the balance. That stamp marks the start of the current refill period.
std::function<void()> EnergyManager::ShowNoEnergy;

const EnergyData* EnergyManager::settings() { return Core::GameSettings ? &Core::GameSettings->Energy : nullptr; }

bool EnergyManager::Enabled() {
  const EnergyData* e = settings();
  return e && e->EnableEnergy;
}

void EnergyManager::UpdateRestoreByType() {
  const EnergyData* e = settings();
  if (!e || !e->EnableEnergy || !Core::Player) return;
  PlayerBalanceNew& b = Core::Player->NewBalance();
  const int64_t now = TimeManager::UtcNow().ticks;
  bool changed = false;
  // A zero stamp means refilling has never started, so the player begins with full energy.
  if (b.LastEnergyRestoreTime() == 0) {
    b.setLastEnergyRestoreTime(now);
    b.setEnergy(e->maxEnergy);
    changed = true;
  }
  // A stamp ahead of the clock would hold back refills until the clock caught up, so it is pulled
  // back to now.
  if (b.LastEnergyRestoreTime() > now) {
    b.setLastEnergyRestoreTime(now);
    changed = true;
  }
  // Widened before multiplying, as a 32-bit product would overflow above 214 seconds.
  const int64_t period = static_cast<int64_t>(e->restorePeriodSec) * DateTime::TicksPerSecond;
  // Whole periods at once: a clock set forward by days costs no loop of days of steps, and a
  // catalogue without a period or a step refills nothing.
  if (b.Energy() < e->maxEnergy && period > 0 && e->restoreEnergyByPeriod > 0) {
    const int64_t steps = (now - b.LastEnergyRestoreTime()) / period;
    if (steps > 0) {
      const int64_t missing = e->maxEnergy - b.Energy();
      // Rounds up: 7 missing with 5 per period needs (7 + 4) / 5 = 2 periods, and the cap below
      // trims the surplus.
      const int64_t needed = (missing + e->restoreEnergyByPeriod - 1) / e->restoreEnergyByPeriod;
      const int64_t taken = std::min(steps, needed);
      b.setEnergy(std::min<int64_t>(b.Energy() + taken * e->restoreEnergyByPeriod, e->maxEnergy));
      // Moves by whole periods, not to now, to keep the part already waited: 700 s at 300 s per
      // period leaves 100 s counted.
      b.setLastEnergyRestoreTime(b.LastEnergyRestoreTime() + taken * period);
      changed = true;
    }
  }
  if (changed) Core::Player->CallOnChanged(PlayerDataField::Balance);
}

bool EnergyManager::SpendEnergy() {
  const EnergyData* e = settings();
  if (!e || !e->EnableEnergy) return true;
  if (!Core::Player) return false;
  // Refills first so that energy already earned can pay for this game.
  UpdateRestoreByType();
  PlayerBalanceNew& b = Core::Player->NewBalance();
  const bool wasFull = b.Energy() >= e->maxEnergy;
  if (!Core::Player->SpendMoney(MoneyType::Energy, e->energyPerGame, "PlayGame", "PlayGame")) {
    if (ShowNoEnergy) ShowNoEnergy();
    return false;
  }
  // The stamp stands still while energy is full, so the period restarts on dropping below the
  // maximum; otherwise the time spent full would refill at once.
  if (wasFull && b.Energy() < e->maxEnergy) {
    b.setLastEnergyRestoreTime(TimeManager::UtcNow().ticks);
    Core::Player->CallOnChanged(PlayerDataField::Balance);
  }
  return true;
}

int EnergyManager::CurrentEnergy() {
  if (!Enabled() || !Core::Player) return 0;
  UpdateRestoreByType();
  return static_cast<int>(std::clamp<int64_t>(Core::Player->NewBalance().Energy(), 0, 1'000'000));
}

int64_t EnergyManager::SecondsToNext() {
  const EnergyData* e = settings();
  if (!e || !e->EnableEnergy || !Core::Player) return 0;
  UpdateRestoreByType();
  const PlayerBalanceNew& b = Core::Player->NewBalance();
  if (b.Energy() >= e->maxEnergy) return 0;
  const int64_t next = b.LastEnergyRestoreTime() + static_cast<int64_t>(e->restorePeriodSec) * DateTime::TicksPerSecond;
  // Rounds down, so the last second before a refill also reads 0.
  return std::max<int64_t>(0, next - TimeManager::UtcNow().ticks) / DateTime::TicksPerSecond;
}

}  // namespace volley
