// Timer: a countdown label that writes the time left until a moment into a text, once a second.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/DateTime.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace volley::engine {
class Text;
}

namespace volley {

class Timer : public engine::Component {
 public:
  // The text it writes; when unset, the Text on the timer's own object.
  engine::Ref<engine::Text> timerField;
  DateTime targetTime;
  std::function<void()> endCallback;  // may be empty
  bool initiazlied = false;
  float timeFromLastTimerUpdate = 0.0f;  // seconds of frame time since the last refresh

  // Stores both, marks the timer initialised and refreshes the text at once.
  void Init(DateTime target, std::function<void()> onEnd);

  void awake() override;
  void onEnable() override;
  void update() override;

  // "{m}m {s}s" below one hour, else "{h}h {m}m {s}s", every number with at least two digits.
  // Nothing left (or less than nothing) reads "00m 00s".
  static std::string CountdownText(int64_t remainingTicks);
  // Two digits at least: 7 → "07", 12 → "12". A stand-in for the catalogue's StringsCache
  // (GetNumberWithZero), which replaces it once the catalogues exist.
  static std::string NumberWithZero(int64_t n);

 private:
  void refresh();
};

}  // namespace volley
