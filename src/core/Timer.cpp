// Timer: countdown refresh and its text.
#include "core/Timer.h"

#include <utility>

#include "core/TimeManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Widgets.h"

namespace volley {

// Shows the time left until a target moment, worked out afresh from the device's local clock at
// each refresh rather than counted down. Init, re-enabling and, about once per second of frame
// time, update all lead to refresh, which writes the text and then calls the callback if the
// target has been reached. Until Init has run, onEnable and update do no work.
void Timer::Init(DateTime target, std::function<void()> onEnd) {
  targetTime = target;
  endCallback = std::move(onEnd);
  initiazlied = true;
  refresh();
}

void Timer::awake() {
  if (!timerField) timerField = gameObject().getComponentRef<engine::Text>();
}

void Timer::onEnable() {
  if (initiazlied) refresh();
}

void Timer::update() {
  if (!initiazlied) return;
  timeFromLastTimerUpdate += engine::Time::deltaTime();
  if (timeFromLastTimerUpdate >= 1.0f) {
    // Dropping the excess over one second adds no drift, because refresh reads the clock again.
    timeFromLastTimerUpdate = 0.0f;
    refresh();
  }
}

std::string Timer::NumberWithZero(int64_t n) {
  std::string text;
  if (n >= 0 && n < 10) text.push_back('0');
  text.append(std::to_string(n));
  return text;
}

std::string Timer::CountdownText(int64_t remainingTicks) {
  if (remainingTicks < 0) remainingTicks = 0;
  // 3725 seconds left give 1 hour, 62 % 60 = 2 minutes and 3725 % 60 = 5 seconds, so "01h 02m
  // 05s". Hours are not wrapped into days.
  const int64_t hours = remainingTicks / DateTime::TicksPerHour;
  const int64_t minutes = remainingTicks / DateTime::TicksPerMinute % 60;
  const int64_t seconds = remainingTicks / DateTime::TicksPerSecond % 60;
  std::string text;
  if (hours > 0) text.append(NumberWithZero(hours)).append("h ");
  text.append(NumberWithZero(minutes)).append("m ").append(NumberWithZero(seconds)).append("s");
  return text;
}

void Timer::refresh() {
  const int64_t remaining = targetTime.ticks - TimeManager::serverTime().ticks;
  if (engine::Text* field = timerField.get()) field->text = CountdownText(remaining);
  // At every refresh from the end on, not only the first: the owner decides when to stop it.
  if (remaining <= 0 && endCallback) endCallback();
}

}  // namespace volley
