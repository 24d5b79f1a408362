// TimeManager: the wall clock of the lobby features (cool-downs, daily bonus, quest sets).
#pragma once

#include <functional>

#include "core/DateTime.h"
#include "platform/engine/Component.h"

namespace volley {

// Registry slot Core::Time, created at start-up step C1 and initialised after login (step E2).
// Features that need time check Initialized first and skip their work with a warning otherwise.
class TimeManager : public engine::Component {
 public:
  bool Initialized = false;
  void Init() { Initialized = true; }

  // The device's current local date-time. Despite the name it asks no server: cool-downs and the
  // quest set measure against it, so a device clock moved by hand moves them too.
  static DateTime serverTime();
  // GetDayId(serverTime()).
  static int DayUniqId();
  // With an active backend login, the backend's time and true; otherwise (and on a service error)
  // the device's UTC time and false. The daily bonus acts only on a true answer.
  void GetTime(const std::function<void(bool success, DateTime time)>& callback);

  // The year, the month (1 … 12) and the day of the year (1 … 366) written one after another as
  // decimal text and read as an integer: 15 March 2024 → 2024375. Compare only for equality.
  static int GetDayId(DateTime time);

  // Replaces the device clock (tests); an empty function restores it. Both readings follow it:
  // local = the function's value, UTC = the same value (a test clock has no time zone).
  static void SetClockForTests(std::function<DateTime()> now);
  // Moves both readings by `seconds` from now on, on top of any earlier move (the UI driver's
  // `clock` step: a device clock set forward or back). Process-wide; ResetClockMove undoes it.
  static void MoveClock(int64_t seconds);
  static void ResetClockMove();
  static int64_t ClockMoveTicks();
  static DateTime UtcNow();
};

}  // namespace volley
