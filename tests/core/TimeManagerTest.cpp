// Ticks, day numbers, the device clock readings and the daily-bonus timers.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/CoreTestSupport.h"
#include "core/DateTime.h"
#include "core/PlayerTimers.h"
#include "core/TimeManager.h"

namespace volley::testing {
namespace {

// Checks the date arithmetic and the daily-reward state built on it. Civil dates turn into ticks
// and back, GetDayId condenses a date into one integer, and PlayerTimers stores that integer to
// tell whether a reward was already taken on a given day. The clock test replaces the time source,
// so its expected day number is fixed.
TEST(DateTimeTicks, CivilDatesMatchTheTickCountsOfTheProfile) {
  EXPECT_EQ(DateTime::FromCivil(1, 1, 1).ticks, 0);
  EXPECT_EQ(DateTime::FromCivil(1970, 1, 1).ticks, DateTime::UnixEpochTicks);
  // 738,959 whole days after 0001-01-01, times 864,000,000,000 ticks a day.
  EXPECT_EQ(DateTime::FromCivil(2024, 3, 15).ticks, 638460576000000000LL);
  EXPECT_EQ(DateTime::FromCivil(2024, 3, 15, 13, 5, 9).ticks,
            638460576000000000LL + (13 * 3600 + 5 * 60 + 9) * DateTime::TicksPerSecond);

  const DateTime::Civil c = DateTime::FromCivil(2024, 12, 31, 23, 59, 58).civil();
  EXPECT_EQ(c.year, 2024);
  EXPECT_EQ(c.month, 12);
  EXPECT_EQ(c.day, 31);
  // 2024 is a leap year, so its last day is number 366.
  EXPECT_EQ(c.dayOfYear, 366);
  EXPECT_EQ(c.hour, 23);
  EXPECT_EQ(c.minute, 59);
  EXPECT_EQ(c.second, 58);
  EXPECT_EQ(DateTime::FromCivil(2023, 13, 1), DateTime::FromCivil(2024, 1, 1)) << "months roll over";
}

TEST(DayNumber, YearMonthAndDayOfYearAreWrittenOneAfterAnother) {
  struct Case {
    int y, m, d;
    int expected;
  };
  // 9 February is day 31 + 9 = 40, so 2025, 2 and 40 give 2025240. Nothing is padded, so ids do
  // not sort by date: 202511 for January 2025 is below 2024375 for March 2024. Compare them for
  // equality only.
  for (const Case c : {Case{2025, 1, 1, 202511}, Case{2025, 2, 9, 2025240}, Case{2024, 3, 15, 2024375},
                       Case{2024, 12, 31, 202412366}, Case{2023, 12, 31, 202312365}}) {
    EXPECT_EQ(TimeManager::GetDayId(DateTime::FromCivil(c.y, c.m, c.d, 23, 59, 59)), c.expected)
        << c.y << "-" << c.m << "-" << c.d;
  }
}

class ClockTest : public CoreTest {};

TEST_F(ClockTest, WithoutALoginGetTimeAnswersTheDeviceUtcTimeAndFalse) {
  const DateTime fixed = DateTime::FromCivil(2025, 6, 1, 12, 0, 0);
  TimeManager::SetClockForTests([fixed] { return fixed; });
  TimeManager& time = engine().createObject("TimeManager").addComponent<TimeManager>();
  EXPECT_FALSE(time.Initialized);
  time.Init();
  EXPECT_TRUE(time.Initialized);
  int calls = 0;
  time.GetTime([&](bool success, DateTime at) {
    ++calls;
    EXPECT_FALSE(success);
    EXPECT_EQ(at, fixed);
  });
  // No frame has run since the call, so the callback came from inside GetTime.
  EXPECT_EQ(calls, 1);
  // 1 June is day 152 of 2025: 31 + 28 + 31 + 30 + 31 + 1.
  EXPECT_EQ(TimeManager::DayUniqId(), 20256152);
}

TEST(DeviceClock, LocalAndUtcReadingsDifferOnlyByAZoneOffset) {
  // Time zones stay within 14 hours of UTC, so 15 also covers the gap between the two readings.
  const int64_t diff = DateTime::LocalNow().ticks - DateTime::UtcNow().ticks;
  EXPECT_LE(std::abs(diff), 15 * DateTime::TicksPerHour);
  EXPECT_GT(DateTime::UtcNow().civil().year, 2020);
}

TEST(DailyTimers, TakingTheDailyRewardRecordsTheDayAndTheSecondRewardOnlyCounts) {
  int recorded = 0;
  PlayerTimers::RecordBalanceChange = [&] { ++recorded; };
  PlayerTimers timers;
  const DateTime day = DateTime::FromCivil(2025, 2, 9, 10, 0, 0);
  EXPECT_FALSE(timers.IsDailyRewardTakenToday(day));

  timers.OnDailyRewardTaken(day);
  EXPECT_EQ(timers.l, 2025240);
  EXPECT_EQ(timers.d, 1);
  EXPECT_TRUE(timers.IsDailyRewardTakenToday(DateTime::FromCivil(2025, 2, 9, 23, 59, 0)));
  EXPECT_FALSE(timers.IsDailyRewardTakenToday(DateTime::FromCivil(2025, 2, 10, 0, 0, 1)));

  timers.OnSecondDailyRewardTaken();
  EXPECT_EQ(timers.d, 2);
  EXPECT_EQ(timers.l, 2025240) << "the second reward leaves the day alone";
  // One record for each reward taken.
  EXPECT_EQ(recorded, 2);

  timers.setFreeSoftPickup(99);
  timers.setNumberOfHardPickups(3);
  EXPECT_EQ(timers.t3, 99);
  EXPECT_EQ(timers.h2, 3);
  EXPECT_EQ(recorded, 2) << "the properties record nothing";
  // The hook is static and captures a local by reference, so it must be cleared before the test
  // returns.
  PlayerTimers::RecordBalanceChange = nullptr;
}

}  // namespace
}  // namespace volley::testing
