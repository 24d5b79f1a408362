// The lobby's free rewards on the shipped layout: the daily bonus across days and restarts, the
// free soft and hard buttons' cycles, and the follow-us button, each paid once.
#include <string>

#include "LobbyTestSupport.h"
#include "core/Timer.h"
#include "meta/FreeCurrency.h"
#include "ui/FreeCurrencyButton.h"
#include "ui/InstagramButton.h"

namespace volley {
namespace {

using DailyBonus = LobbyTest;

// Plays the lobby's free rewards through the shipped widgets and through the rule behind the free
// buttons. The tests write counters and times into the profile's timers, trigger the bonus panel
// or tap a button, and read back the money, the counters and the texts shown. Two clocks are at
// work: passSeconds moves only the fixture's own date and time, while frames runs the interface,
// so a countdown check first moves the date and then runs frames to let the label catch up.
constexpr const char* DayPath = "dailyBonus/panel/days/day";

TEST_F(DailyBonus, TheThirteenthTakenOffersTheLastDayThenTheFirstForAVideo) {
  balance().setLevel(2);
  // With a cycle of 7 rewards, 13 taken gives index 13 % 7 = 6, the last day; days 0 to 5 then
  // show as taken.
  timers().d = 13;
  bonus->Trigger();
  ASSERT_TRUE(bonus->Active);
  EXPECT_EQ(bonus->currentDayIndex, 6);
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(shown(DayPath + std::to_string(i) + "/taken"), i < 6);
    EXPECT_EQ(shown(DayPath + std::to_string(i) + "/current"), i == 6);
  }
  EXPECT_FALSE(shown("dailyBonus/panel/btnClose")) << "the first reward is not to be missed";
  frames(0.5f);
  ASSERT_TRUE(tap("dailyBonus/panel/btnCollect").ok);
  button("dailyBonus/panel/btnCollect").click();  // a double tap
  // Index 6 pays 100 × (6 + 1) = 700; a second payment from the double tap would read 1400.
  EXPECT_EQ(balance().SoftMoney(), 700) << "day 7 of the cycle, once";
  EXPECT_EQ(timers().d, 14);
  EXPECT_EQ(timers().l, TimeManager::GetDayId(now));

  // The panel moves on to the next day about a second after the collect. The count is now 14, and
  // 14 % 7 = 0 starts a new cycle with no day marked as taken.
  frames(1.1f);
  EXPECT_EQ(bonus->currentDayIndex, 0);
  for (int i = 0; i < 7; ++i) EXPECT_FALSE(shown(DayPath + std::to_string(i) + "/taken")) << i;
  // DayPath is a plain character pointer, so it has to become a std::string before a literal can
  // be appended.
  EXPECT_TRUE(shown(std::string(DayPath) + "0/current"));
  EXPECT_FALSE(shown("dailyBonus/panel/btnCollect"));
  EXPECT_TRUE(shown("dailyBonus/panel/btnClose"));
  ASSERT_TRUE(tap("dailyBonus/panel/btnCollectNextDay").ok);
  button("dailyBonus/panel/btnCollectNextDay").click();
  // The first day of the new cycle adds 100 to the 700 already paid.
  EXPECT_EQ(balance().SoftMoney(), 800) << "the next day's reward, once";
  EXPECT_EQ(timers().d, 15);
  frames(2.1f);
  EXPECT_FALSE(bonus->Active);
}

TEST_F(DailyBonus, OncePerBackendDayAndOnlyOnATrustedAnswerOrAfterTenMinutesOfPlay) {
  balance().setLevel(2);
  // The time source still hands over a valid time together with the false flag, so the bonus has
  // to go by the flag and not by the time it receives.
  backendAnswers = false;
  bonus->Trigger();
  EXPECT_FALSE(bonus->Active) << "no trusted time, no bonus";
  backendAnswers = true;
  // The refused attempt already counted as the first check of the run, so an answering backend
  // alone is not enough now.
  bonus->Trigger();
  EXPECT_FALSE(bonus->Active) << "the second check waits 600 s of play";
  frames(0.2f);
  // Moving the last check back by one interval stands in for 600 s of play; the 0.2 s of frames
  // just run bring the elapsed time past the interval and not merely up to it.
  bonus->lastCheckTime -= UIDailyBonus::CheckInterval;
  bonus->Trigger();
  ASSERT_TRUE(bonus->Active);
  frames(0.5f);
  ASSERT_TRUE(tap("dailyBonus/panel/btnCollect").ok);
  frames(1.1f);
  bonus->Hide();

  // A restart on the same day: the first check of the run offers nothing.
  bonus->checksNumber = 0;
  // One hour takes the clock from 12:00 to 13:00 on the same date, so the day id still equals the
  // one stored when the reward was taken.
  passSeconds(3600);
  bonus->Trigger();
  EXPECT_FALSE(bonus->Active);
  // The next day, the next check offers the reward after the one taken.
  passSeconds(24 * 3600);
  // No frames run since the last check, so the extra second is what takes the elapsed time beyond
  // the interval.
  bonus->lastCheckTime -= UIDailyBonus::CheckInterval + 1.0f;
  bonus->Trigger();
  ASSERT_TRUE(bonus->Active);
  EXPECT_EQ(bonus->currentDayIndex, 1);
  // A clock moved back to the taken day offers nothing again.
  bonus->Hide();
  // This returns to 13:00 on the day of the collected reward. The reward offered a day later was
  // never collected, so the stored day is still the earlier one.
  passSeconds(-24 * 3600);
  bonus->lastCheckTime -= UIDailyBonus::CheckInterval + 1.0f;
  bonus->Trigger();
  EXPECT_FALSE(bonus->Active);
}

TEST_F(DailyBonus, ABrokenCycleOrProfileFallsBackWithoutACrash) {
  balance().setLevel(2);
  // In C++ -5 % 7 is -5, so a bare remainder would index before the start of the reward list.
  timers().d = -5;  // a damaged count starts at the first day
  bonus->Trigger();
  ASSERT_TRUE(bonus->Active);
  EXPECT_EQ(bonus->currentDayIndex, 0);
  bonus->Hide();
  // An empty list leaves a cycle length of zero, which must be caught before any remainder is
  // taken.
  data.DailyBonusRewards.clear();
  // Makes the next trigger the first check again, so the panel stays closed for want of rewards
  // and not because of the interval.
  bonus->checksNumber = 0;
  bonus->Trigger();
  EXPECT_FALSE(bonus->Active);
  EXPECT_TRUE(log->contains(engine::LogLevel::Warning, "no rewards"));
}

using FreeCurrencyCycle = LobbyTest;

TEST_F(FreeCurrencyCycle, ThreeUsesFiveMinutesApartThenAnHourAndAFreshCountAfterAnIdleHour) {
  const FreeCurrencyRule rule = FreeCurrency::Rule(FreeCurrencyKind::Soft);
  const DateTime t0 = now;
  struct Case {
    double secondsAfterLastUse;
    int usesInCycle;
    ButtonState state;
    double waitFromLastUse;  // Timer only
  };
  // The rule here is 3 uses, 300 s and 3600 s. After use 1 the wait is 300 s, so 100 s is too
  // early and 301 s is enough; after use 3 the wait is 3600 s, so the same 301 s still shows a
  // timer.
  for (const Case c : {Case{100, 1, ButtonState::Timer, 300}, Case{301, 1, ButtonState::Active, 0},
                       Case{301, 3, ButtonState::Timer, 3600}, Case{3599, 3, ButtonState::Timer, 3600},
                       Case{3601, 3, ButtonState::Active, 0}, Case{1e9, 0, ButtonState::Active, 0}}) {
    SCOPED_TRACE(std::to_string(c.secondsAfterLastUse) + " s after use " + std::to_string(c.usesInCycle));
    const DateTime at = t0.addSeconds(c.secondsAfterLastUse);
    const FreeCurrencyStatus s = FreeCurrency::Evaluate(rule, at, t0.ticks, c.usesInCycle);
    EXPECT_EQ(s.state, c.state);
    if (c.state == ButtonState::Timer) {
      // The target is counted from the last use and not from the moment of asking, so asking later
      // does not push it back.
      EXPECT_EQ(s.timeTarget, t0.addSeconds(c.waitFromLastUse));
    }
  }
}

TEST_F(FreeCurrencyCycle, AnIdleGapResetsTheCountAndAUseInTheFutureCountsFromNow) {
  timers().h3 = 3;
  // 4000 s is more than the long wait of 3600 s, so the button is free and the used-up count of 3
  // goes back to 0 as well.
  timers().t3 = now.addSeconds(-4000).ticks;
  EXPECT_EQ(FreeCurrency::Refresh(FreeCurrencyKind::Soft, now).state, ButtonState::Active);
  EXPECT_EQ(timers().h3, 0);

  // Two uses fill the hard button's cycle, so the long wait of 43200 s applies. The stored use
  // lies in the future and is pulled back to now, which keeps the wait from growing by the five
  // days.
  timers().h2 = 2;
  timers().t2 = now.addSeconds(5 * 24 * 3600).ticks;  // a clock set back by five days
  const FreeCurrencyStatus s = FreeCurrency::Refresh(FreeCurrencyKind::Hard, now);
  EXPECT_EQ(s.state, ButtonState::Timer);
  EXPECT_EQ(s.timeTarget, now.addSeconds(43200)) << "one big cool-down, not five days more";
  EXPECT_EQ(timers().t2, now.ticks);
}

using FreeButtons = LobbyTest;

TEST_F(FreeButtons, AWatchedVideoPaysOnceWithItsUseAndTheButtonCountsDown) {
  openLobby();
  frames(0.5f);
  auto* softButton = WidgetAt<FreeSoftButton>(root(), "lobby/rightPanel/freeMoneyAds/btn");
  ASSERT_NE(softButton, nullptr);
  EXPECT_EQ(softButton->state, ButtonState::Active);
  EXPECT_TRUE(shown("lobby/rightPanel/freeMoneyAds/btn/free"));
  EXPECT_EQ(WidgetAt<engine::Text>(root(), "lobby/rightPanel/freeMoneyAds/btn/value")->text, "50");
  ASSERT_TRUE(tap("lobby/rightPanel/freeMoneyAds/btn").ok);
  EXPECT_EQ(balance().SoftMoney(), 50) << "granted with the use, in the same change";
  EXPECT_EQ(timers().h3, 1);
  EXPECT_EQ(timers().t3, now.ticks);
  EXPECT_EQ(softButton->state, ButtonState::Timer);
  EXPECT_EQ(WidgetAt<engine::Text>(root(), "lobby/rightPanel/freeMoneyAds/btn/timer")->text, "05m 00s");
  button("lobby/rightPanel/freeMoneyAds/btn").click();
  EXPECT_EQ(balance().SoftMoney(), 50) << "a tap during the cool-down does nothing";
  // 300 − 255 leaves 45 s. The frames after it run just over a second, enough for the label to be
  // redrawn.
  passSeconds(255);
  frames(1.05f);
  EXPECT_EQ(WidgetAt<engine::Text>(root(), "lobby/rightPanel/freeMoneyAds/btn/timer")->text, "00m 45s");
  // In all 305 s have passed since the use, more than the 300 s period.
  passSeconds(50);
  frames(1.05f);
  EXPECT_EQ(softButton->state, ButtonState::Active) << "the countdown's end refreshes the button";

  auto* hardButton = WidgetAt<FreeHardButton>(root(), "lobby/rightPanel/freeGemsAds/btn");
  ASSERT_NE(hardButton, nullptr);
  frames(2.0f);  // the video requests' spacing
  ASSERT_TRUE(tap("lobby/rightPanel/freeGemsAds/btn").ok);
  EXPECT_EQ(balance().HardMoney(), 3);
  EXPECT_EQ(timers().h2, 1);
  EXPECT_FALSE(hardButton->adsIsRequested);
  EXPECT_EQ(hardButton->state, ButtonState::Timer);
}

TEST_F(FreeButtons, ACoolDownEndingOnTheOpeningTickReadsZeroThenFreesTheButton) {
  timers().h3 = 1;
  timers().t3 = now.addSeconds(-300).ticks;  // exactly one period ago: not yet more than it
  openLobby();
  auto* softButton = WidgetAt<FreeSoftButton>(root(), "lobby/rightPanel/freeMoneyAds/btn");
  ASSERT_NE(softButton, nullptr);
  EXPECT_EQ(softButton->state, ButtonState::Timer);
  EXPECT_EQ(WidgetAt<engine::Text>(root(), "lobby/rightPanel/freeMoneyAds/btn/timer")->text, "00m 00s");
  // At exactly 300 s the timer still holds and reads zero; at 301 s the period is exceeded and the
  // button is freed.
  passSeconds(1);
  frames(1.05f);
  EXPECT_EQ(softButton->state, ButtonState::Active);
}

TEST_F(FreeButtons, AHardVideoNotWatchedLeavesTheButtonDisabledUntilItIsNextEnabled) {
  Core::Ads = nullptr;  // no video ever becomes ready
  openLobby();
  frames(0.5f);
  auto* hardButton = WidgetAt<FreeHardButton>(root(), "lobby/rightPanel/freeGemsAds/btn");
  // The tap itself succeeds, but with no advertising service the request stays pending, which is
  // what keeps the button disabled and the next click unpaid.
  ASSERT_TRUE(tap("lobby/rightPanel/freeGemsAds/btn").ok);
  EXPECT_EQ(hardButton->state, ButtonState::Disabled);
  EXPECT_TRUE(hardButton->adsIsRequested);
  button("lobby/rightPanel/freeGemsAds/btn").click();
  EXPECT_EQ(balance().HardMoney(), 0);
  // Leaving for the quests and coming back enables the button again, which drops the pending
  // request.
  openLobby();
  EXPECT_EQ(hardButton->state, ButtonState::Active);
  EXPECT_FALSE(hardButton->adsIsRequested);
}

TEST_F(FreeButtons, TheFollowUsRewardIsPaidOnceWithItsMarkAndTheButtonNeverReturns) {
  openLobby();
  frames(0.5f);
  auto* follow = WidgetAt<InstagramButton>(root(), "lobby/rightPanel/instagramBtn");
  ASSERT_NE(follow, nullptr);
  ASSERT_TRUE(tap("lobby/rightPanel/instagramBtn").ok);
  // Calling the handler directly gets past the button's own state, so only the mark in the balance
  // can stop a second 25.
  follow->OnClick();  // a second tap that arrives anyway
  EXPECT_TRUE(balance().Instagram());
  EXPECT_EQ(balance().HardMoney(), 25);
  EXPECT_TRUE(log->contains(engine::LogLevel::Info, InstagramButton::PageUrl));
  openLobby();
  EXPECT_FALSE(shown("lobby/rightPanel/instagramBtn"));
  EXPECT_FALSE(follow->Show());
}

}  // namespace
}  // namespace volley
