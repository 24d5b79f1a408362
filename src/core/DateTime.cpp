// DateTime: civil-calendar conversions over tick counts, and the device clock.
#include "core/DateTime.h"

#include <chrono>
#include <ctime>

namespace volley {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  y -= m <= 2 ? 1 : 0;
  // Division truncates towards zero, so a negative year is shifted first to round down: -1 becomes
  // -400 / 400 = -1, not 0.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Days before the month, with March as 0: April gives (153 * 1 + 2) / 5 = 31.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes out the leap days before dividing by 365. The last day of an era, 146096, gives (146096
  // - 100 + 4 - 1) / 365 = 399, so it stays in the era's last year.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

int64_t floorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

int64_t unixNowTicks() {
  using namespace std::chrono;
  const auto since = system_clock::now().time_since_epoch();
  return DateTime::UnixEpochTicks + duration_cast<microseconds>(since).count() * 10;
}

}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
  // Months out of 1 … 12 are folded into the year first so the day count stays right.
  int64_t y = year, m = month - 1;
  // Month 0 gives m = -1, which floors to -1 and becomes month 12 of the previous year; month 14
  // becomes February of the next.
  y += floorDiv(m, 12);
  m = m - floorDiv(m, 12) * 12 + 1;
  const int64_t days = daysFromCivil(y, m, 1) + (day - 1);
  // The tick constants are 64-bit, so these products are not computed in int.
  return DateTime{UnixEpochTicks + days * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute +
                  second * TicksPerSecond};
}

DateTime DateTime::UtcNow() { return DateTime{unixNowTicks()}; }

DateTime DateTime::LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_gmtoff is the zone's offset in seconds east of UTC, daylight saving included.
  return DateTime{unixNowTicks() + static_cast<int64_t>(local.tm_gmtoff) * TicksPerSecond};
}

DateTime::Civil DateTime::civil() const {
  Civil c;
  const int64_t sinceEpoch = ticks - UnixEpochTicks;
  // Rounding down keeps inDay from going negative before 1970: one tick before the epoch is day
  // -1, 23:59:59.
  const int64_t days = floorDiv(sinceEpoch, TicksPerDay);
  const int64_t inDay = sinceEpoch - days * TicksPerDay;
  civilFromDays(days, c.year, c.month, c.day);
  c.hour = static_cast<int>(inDay / TicksPerHour);
  c.minute = static_cast<int>(inDay / TicksPerMinute % 60);
  c.second = static_cast<int>(inDay / TicksPerSecond % 60);
  c.dayOfYear = static_cast<int>(days - daysFromCivil(c.year, 1, 1) + 1);
  return c;
}

DateTime DateTime::addSeconds(double seconds) const {
  return DateTime{ticks + static_cast<int64_t>(seconds * static_cast<double>(TicksPerSecond))};
}

}  // namespace volley
