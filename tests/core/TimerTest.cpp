// The countdown label: its text, its once-a-second refresh and its end action.
#include <gtest/gtest.h>

#include <string>

#include "core/CoreTestSupport.h"
#include "core/DateTime.h"
#include "core/TimeManager.h"
#include "core/Timer.h"
#include "platform/engine/Widgets.h"

namespace volley::testing {
namespace {

// Checks the countdown text on its own, then the label that shows it. The label works with two
// times: the replaced clock, moved by changing now, gives the remaining time, while the frame time
// decides when the text is refreshed. Tests therefore advance both.
TEST(CountdownText, MinutesAndSecondsBelowAnHourHoursAboveEveryNumberTwoDigits) {
  constexpr int64_t S = DateTime::TicksPerSecond;
  struct Case {
    int64_t remaining;
    const char* text;
  };
  // Parts of a second are dropped, negative time shows as zero, and hours run on past a day: 36 h
  // plus 61 s gives 36h 01m 01s.
  for (const Case c : {Case{59 * 60 * S + 59 * S, "59m 59s"}, Case{3600 * S + 5 * S, "01h 00m 05s"}, Case{0, "00m 00s"},
                       Case{-90 * S, "00m 00s"}, Case{S / 2, "00m 00s"}, Case{7 * S, "00m 07s"},
                       Case{36 * 3600 * S + 61 * S, "36h 01m 01s"}, Case{125 * 3600 * S, "125h 00m 00s"}}) {
    EXPECT_EQ(Timer::CountdownText(c.remaining), c.text) << c.remaining;
  }
}

class CountdownLabel : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // Reads the member at each call, so assigning now moves the clock.
    TimeManager::SetClockForTests([this] { return now; });
    engine::GameObject& obj = engine().createObject("Timer");
    text = &obj.addComponent<engine::Text>();
    timer = &obj.addComponent<Timer>();
  }
  DateTime now = DateTime::FromCivil(2025, 3, 1, 12, 0, 0);
  engine::Text* text = nullptr;
  Timer* timer = nullptr;
};

TEST_F(CountdownLabel, InitWritesAtOnceThenOncePerSecondOfFrames) {
  timer->Init(now.addSeconds(65), nullptr);
  EXPECT_EQ(text->text, "01m 05s");
  now = now.addSeconds(1);
  runFrames(9, 0.1f);
  EXPECT_EQ(text->text, "01m 05s") << "0.9 s of frames: not yet";
  // 1.1 s of frames in total, clear of float rounding at exactly one second.
  runFrames(2, 0.1f);
  EXPECT_EQ(text->text, "01m 04s");
}

TEST_F(CountdownLabel, TheEndActionRunsAtEveryRefreshFromTheEndOn) {
  int ends = 0;
  timer->Init(now.addSeconds(1), [&] { ++ends; });
  EXPECT_EQ(ends, 0);
  now = now.addSeconds(2);
  runFrames(11, 0.1f);
  EXPECT_EQ(text->text, "00m 00s");
  EXPECT_EQ(ends, 1);
  // 2.1 s of frames in total, hence a second refresh.
  runFrames(10, 0.1f);
  EXPECT_EQ(ends, 2);
  timer->gameObject().setActive(false);
  timer->gameObject().setActive(true);
  EXPECT_EQ(ends, 3) << "enabling refreshes once";
}

}  // namespace
}  // namespace volley::testing
