// FreeCurrency: the cool-down rule and the use of a free currency button.
#include "meta/FreeCurrency.h"

#include <climits>

#include "catalogues/GameData.h"
#include "core/Core.h"
#include "meta/RewardActions.h"
#include "platform/engine/Log.h"
#include "profile/PlayerData.h"

namespace volley {

namespace {

struct TimerFields {
  int64_t& lastUse;
  int& count;
};

// Kinds other than Soft get the Hard timers. The result holds references, so an assignment through
// it changes the PlayerTimers passed in, which must outlive it.
TimerFields fields(PlayerTimers& timers, FreeCurrencyKind kind) {
  if (kind == FreeCurrencyKind::Soft) return {timers.t3, timers.h3};
  return {timers.t2, timers.h2};
}

}  // namespace

FreeCurrencyRule FreeCurrency::Rule(FreeCurrencyKind kind) {
  FreeCurrencyRule rule;
  if (!Core::GameData) return rule;
  const CaseSettings& c = Core::GameData->CaseSettings;
  if (kind == FreeCurrencyKind::Soft) {
    rule = {c.advSoftReawrd, c.advSoftPeriod, c.advSoftBigPeriod, c.advSoftNumber};
  } else {
    rule = {c.advHardReward, c.advHardPeriod, c.advHardBigPeriod, c.advHardNumber};
  }
  return rule;
}

const char* FreeCurrency::Placement(FreeCurrencyKind kind) {
  return kind == FreeCurrencyKind::Soft ? "free_soft" : "free_hard";
}

// With period 60, bigPeriod 3600 and number 3: two uses, the last 61 s ago, give Active; three
// uses, the last 61 s ago, give Timer up to 3600 s after that use. Both comparisons are strict, so
// a gap of exactly 60 s still waits.
FreeCurrencyStatus FreeCurrency::Evaluate(const FreeCurrencyRule& rule, DateTime now, int64_t lastUse, int32_t count) {
  const double elapsed = static_cast<double>(now.ticks - lastUse) / static_cast<double>(DateTime::TicksPerSecond);
  FreeCurrencyStatus status;
  if (elapsed > rule.bigPeriod) return status;
  if (elapsed > rule.period && count < rule.number) return status;
  status.state = ButtonState::Timer;
  status.timeTarget = DateTime::FromTicks(lastUse).addSeconds(count >= rule.number ? rule.bigPeriod : rule.period);
  return status;
}

FreeCurrencyStatus FreeCurrency::Refresh(FreeCurrencyKind kind, DateTime now) {
  const FreeCurrencyRule rule = Rule(kind);
  if (!Core::Player) return Evaluate(rule, now, 0, 0);
  PlayerData& player = *Core::Player;
  TimerFields f = fields(player.NewBalance().Timers(), kind);
  // This must come before the elapsed time is taken, or a negative gap would enter the
  // comparisons.
  if (f.lastUse > now.ticks) {
    engine::Log::warning(std::string("The last free currency use lies in the future; counted from now: ") +
                         Placement(kind));
    f.lastUse = now.ticks;
    player.CallOnChanged(PlayerDataField::Balance);
  }
  // Copied first because f.count is a reference and may be reset below. The answer is the same
  // either way: past bigPeriod, Evaluate returns Active without looking at the count.
  const int32_t countBefore = f.count;
  const double elapsed = static_cast<double>(now.ticks - f.lastUse) / static_cast<double>(DateTime::TicksPerSecond);
  if (elapsed > rule.bigPeriod) f.count = 0;
  return Evaluate(rule, now, f.lastUse, countBefore);
}

void FreeCurrency::OnWatched(FreeCurrencyKind kind, DateTime now) {
  if (!Core::Player) {
    engine::Log::warning("A free currency reward cannot be taken without a profile");
    return;
  }
  PlayerData& player = *Core::Player;
  TimerFields f = fields(player.NewBalance().Timers(), kind);
  // Stops at INT_MAX, since signed overflow is undefined.
  if (f.count < INT_MAX) f.count += 1;
  f.lastUse = now.ticks;
  player.CallOnChanged(PlayerDataField::Balance);
  // Paid after the use is written, so the timers already show it when the reward code runs.
  RewardActions::Take(Rule(kind).reward, false, Placement(kind));
}

}  // namespace volley
