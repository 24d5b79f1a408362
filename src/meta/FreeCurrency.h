// FreeCurrency: the cycles of the free soft and hard currency buttons (a reward per watched video,
// a few uses a cycle, a cool-down between uses and a longer one once the uses are spent).
#pragma once

#include <cstdint>
#include <string>

#include "catalogues/Reward.h"
#include "core/DateTime.h"

namespace volley {

enum class ButtonState : int32_t { Disabled = 0, Active = 1, Timer = 2 };

enum class FreeCurrencyKind : int32_t { Soft = 0, Hard = 1 };

// The catalogue's values for one button (CaseSettings); periods in seconds.
struct FreeCurrencyRule {
  Reward reward;
  double period = 0.0;
  double bigPeriod = 0.0;
  int32_t number = 0;
};

struct FreeCurrencyStatus {
  ButtonState state = ButtonState::Active;
  DateTime timeTarget;  // the end of the running cool-down (Timer only)
};

// Reads and writes the profile's timers (Core::Player): soft t3/h3, hard t2/h2. Main thread.
struct FreeCurrency {
  // The rule of the kind; an empty rule without a catalogue.
  static FreeCurrencyRule Rule(FreeCurrencyKind kind);
  // The placement text of the kind's video and the reward's source: "free_soft", "free_hard".
  static const char* Placement(FreeCurrencyKind kind);

  // The pure rule: `count` uses in the cycle, the last at `lastUse` ticks (0: never).
  static FreeCurrencyStatus Evaluate(const FreeCurrencyRule& rule, DateTime now, int64_t lastUse, int32_t count);

  // The button's state now. A gap longer than the big period starts a new cycle (the count goes
  // to 0 unrecorded, as it only says what was already true). A last use later than now (a clock
  // set back, a profile from a device ahead) is pulled back to now and recorded, so the wait is
  // at most one cool-down instead of the days the clock moved.
  static FreeCurrencyStatus Refresh(FreeCurrencyKind kind, DateTime now);

  // A video was watched: one more use at `now` and the reward granted (without its popup, which
  // the caller shows), recorded as one change so both reach the same save.
  static void OnWatched(FreeCurrencyKind kind, DateTime now);
};

}  // namespace volley
