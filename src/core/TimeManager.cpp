// TimeManager: device clock readings and day numbers.
#include "core/TimeManager.h"

#include <string>
#include <utility>

#include "core/Core.h"
#include "platform/engine/Log.h"
#include "platform/services/BackendService.h"

namespace volley {

namespace {
std::function<DateTime()>& testClock() {
  static std::function<DateTime()> clock;
  return clock;
}
int64_t& clockMove() {
  static int64_t ticks = 0;
  return ticks;
}
}  // namespace

DateTime TimeManager::serverTime() {
  const DateTime now = testClock() ? testClock()() : DateTime::LocalNow();
  return DateTime{now.ticks + clockMove()};
}

DateTime TimeManager::UtcNow() {
  const DateTime now = testClock() ? testClock()() : DateTime::UtcNow();
  return DateTime{now.ticks + clockMove()};
}

void TimeManager::MoveClock(int64_t seconds) { clockMove() += seconds * DateTime::TicksPerSecond; }
void TimeManager::ResetClockMove() { clockMove() = 0; }
int64_t TimeManager::ClockMoveTicks() { return clockMove(); }

int TimeManager::DayUniqId() { return GetDayId(serverTime()); }

void TimeManager::GetTime(const std::function<void(bool, DateTime)>& callback) {
  if (!callback) return;
  // Without a login the answer is the device's UTC time, at once; with one the backend's clock
  // answers on a later frame, and a service error falls back to the device's UTC time.
  if (!Core::connectedBackend || !Core::Auth) {
    callback(false, UtcNow());
    return;
  }
  services::BackendService::Get().GetTime([callback](services::Ticks utc) { callback(true, DateTime::FromTicks(utc)); },
                                          [callback](const std::string& error) {
                                            engine::Log::warning("The backend time is not available: " + error);
                                            callback(false, UtcNow());
                                          });
}

int TimeManager::GetDayId(DateTime time) {
  const DateTime::Civil c = time.civil();
  const std::string text = std::to_string(c.year) + std::to_string(c.month) + std::to_string(c.dayOfYear);
  // At most 4 + 2 + 3 digits for years below 10000, so the number fits an int.
  long long value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return 0;
    value = value * 10 + (ch - '0');
    if (value > 2147483647LL) return 0;
  }
  return static_cast<int>(value);
}

void TimeManager::SetClockForTests(std::function<DateTime()> now) { testClock() = std::move(now); }

}  // namespace volley
