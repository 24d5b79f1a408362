// MinerManager: fill and claim.
#include "meta/MinerManager.h"

#include <algorithm>

#include "catalogues/GameSettings.h"
#include "catalogues/MinerData.h"
#include "catalogues/Reward.h"
#include "core/Core.h"
#include "core/DateTime.h"
#include "core/TimeManager.h"
#include "meta/RewardActions.h"
#include "profile/PlayerData.h"

namespace volley {

namespace {
int64_t nowTicks() { return TimeManager::UtcNow().ticks; }
}  // namespace

const MinerData* MinerManager::settings() { return Core::GameSettings ? &Core::GameSettings->Miner : nullptr; }

// Widened before multiplying, so long periods do not overflow an int. The 0 given without settings
// must be checked before dividing by it.
int64_t MinerManager::periodTicks() {
  const MinerData* m = settings();
  return m ? static_cast<int64_t>(m->restorePeriodSec) * DateTime::TicksPerSecond : 0;
}

int MinerManager::ChestSize() {
  const MinerData* m = settings();
  return m ? m->maxMinerChest : 0;
}

void MinerManager::UpdateRestoreByType() {
  if (!Core::Player) return;
  PlayerBalanceNew& b = Core::Player->NewBalance();
  const int64_t now = nowTicks();
  bool changed = false;
  if (b.MinerStart() > now) {
    b.setMinerStart(now);
    changed = true;
  }
  if (b.MinerLastClaim() > now) {
    b.setMinerLastClaim(now);
    changed = true;
  }
  // One notice covers both corrections, and none is sent when nothing moved.
  if (changed) Core::Player->CallOnChanged(PlayerDataField::Balance);
}

// A start of 0 or less means the miner was never started. The end moment itself still counts as
// running.
bool MinerManager::IsActive() {
  const MinerData* m = settings();
  if (!m || !Core::Player) return false;
  const PlayerBalanceNew& b = Core::Player->NewBalance();
  if (b.MinerStart() <= 0) return false;
  const int64_t end = b.MinerStart() + m->minerDurationSec * DateTime::TicksPerSecond;
  return nowTicks() <= end && b.MinerTotalCollected() < m->totalMinerCrystals;
}

int64_t MinerManager::CrystalsInside() {
  const MinerData* m = settings();
  if (!m || !Core::Player || !IsActive()) return 0;
  // Must run before the claim time is read below, so that a claim in the future is already pulled
  // back.
  UpdateRestoreByType();
  const PlayerBalanceNew& b = Core::Player->NewBalance();
  const int64_t p = periodTicks();
  // Division drops the unfinished period: with a period of 600 s and a last claim 1500 s ago this
  // gives 2.
  int64_t c = p > 0 ? (nowTicks() - b.MinerLastClaim()) / p : 0;
  c = std::clamp<int64_t>(c, 0, m->maxMinerChest);
  const int64_t left = std::max<int64_t>(0, m->totalMinerCrystals - b.MinerTotalCollected());
  return std::min(c, left);
}

int64_t MinerManager::SecondsToNext() {
  const MinerData* m = settings();
  if (!m || !Core::Player || !IsActive()) return -1;
  const int64_t a = CrystalsInside();
  if (a >= m->maxMinerChest) return -1;
  // Continuing that example, crystal 3 is due 1800 s after the claim, so 300 s are left. When the
  // lifetime total holds the count below the periods passed, the due time is already over and the
  // answer is -1.
  const int64_t left = Core::Player->NewBalance().MinerLastClaim() + (a + 1) * periodTicks() - nowTicks();
  return left < 0 ? -1 : left / DateTime::TicksPerSecond;
}

int64_t MinerManager::Claim() {
  const MinerData* m = settings();
  const int64_t a = CrystalsInside();
  // A positive count also proves that the profile exists, since CrystalsInside gives 0 without
  // one; the dereference below relies on this.
  if (!m || a <= 0) return 0;
  PlayerBalanceNew& b = Core::Player->NewBalance();
  // The claim is recorded before the payment: both are in the profile for the next save.
  b.setMinerTotalCollected(b.MinerTotalCollected() + a);
  // For a chest that is not full, the claim time moves on by whole periods only. Claiming 2
  // crystals after 1500 s sets it to 1200 s, so 300 s already count towards the next one.
  if (a >= m->maxMinerChest)
    b.setMinerLastClaim(nowTicks());
  else
    b.setMinerLastClaim(b.MinerLastClaim() + a * periodTicks());
  Core::Player->CallOnChanged(PlayerDataField::Balance);
  RewardActions::Take(Reward{RewardType::MoneyHard, static_cast<int32_t>(a), 0, false}, true, "miner");
  return a;
}

}  // namespace volley
