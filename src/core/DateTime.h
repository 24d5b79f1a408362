// DateTime: a calendar moment as ticks (100-ns intervals since 1 January of year 1, 00:00).
#pragma once

#include <compare>
#include <cstdint>

namespace volley {

// The profile stores moments as these ticks; the same count means the same wall-clock reading,
// whether local or UTC is up to whoever made it (serverTime is local, GetTime answers UTC).
struct DateTime {
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr int64_t TicksPerDay = 24 * TicksPerHour;
  // Ticks of 1 January 1970, 00:00.
  static constexpr int64_t UnixEpochTicks = 719'162 * TicksPerDay;

  int64_t ticks = 0;

  // The broken-down reading of a moment (proleptic Gregorian calendar).
  struct Civil {
    int year = 1, month = 1, day = 1;  // month 1 … 12, day 1 … 31
    int hour = 0, minute = 0, second = 0;
    int dayOfYear = 1;  // 1 … 366
  };

  static DateTime FromTicks(int64_t ticks) { return DateTime{ticks}; }
  // Month and day out of range are not checked; they roll over as the day count says.
  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  static DateTime FromUnixSeconds(int64_t seconds) { return DateTime{UnixEpochTicks + seconds * TicksPerSecond}; }
  // The device clock, in UTC and in the device's time zone.
  static DateTime UtcNow();
  static DateTime LocalNow();

  Civil civil() const;
  DateTime addSeconds(double seconds) const;

  friend bool operator==(DateTime a, DateTime b) { return a.ticks == b.ticks; }
  friend auto operator<=>(DateTime a, DateTime b) { return a.ticks <=> b.ticks; }
};

}  // namespace volley
