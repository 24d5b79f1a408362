// Core's scheduling helpers: WaitFrameBefore, both forms of WaitBefore, StartRoutineGlobal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/Core.h"
#include "core/CoreTestSupport.h"
#include "core/GlobalEvents.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"

namespace volley::testing {
namespace {

using Scheduling = StartedCoreTest;

// Zero and negative counts both run the action before WaitFrameBefore returns; a positive count n
// runs it n frames after the frame that asked.
TEST_F(Scheduling, WaitFrameBeforeZeroRunsInsideTheCallAndOneOnTheNextFrame) {
  struct Case {
    int frames;
    int64_t expectedDelay;  // frames after the one that asked; 0: inside the call
  };
  for (const Case c : {Case{0, 0}, Case{-3, 0}, Case{1, 1}, Case{3, 3}}) {
    int64_t askedOn = -1, ranOn = -1;
    bool ranInsideCall = false;
    // Asked from inside a frame (the hub's per-frame event), as game code asks.
    int token = 0;
    // The handler removes itself first, so it asks in one frame only. The address of token is the
    // key it is added and removed by.
    GlobalEvents::onUpdate.add(&token, [&] {
      GlobalEvents::onUpdate.remove(&token);
      askedOn = engine::Time::frameCount();
      Core::WaitFrameBefore(c.frames, [&] { ranOn = engine::Time::frameCount(); });
      // ranOn starts at -1, so a value of 0 or more straight after the call means that the action
      // has already run.
      ranInsideCall = ranOn >= 0;
    });
    // One frame for asking, the delay itself and one to spare when frames is positive: 3 gives 5
    // frames. The max keeps -3 from shortening the run, giving 2.
    runFrames(std::max(c.frames, 0) + 2);
    ASSERT_GE(askedOn, 0) << c.frames;
    EXPECT_EQ(ranInsideCall, c.expectedDelay == 0) << c.frames;
    EXPECT_EQ(ranOn - askedOn, c.expectedDelay) << c.frames;
  }
}

TEST_F(Scheduling, WaitBeforeCallsTheActionOnceTheSecondsHavePassed) {
  int calls = 0;
  Core::WaitBefore(0.5f, [&] { ++calls; });
  // Four frames make 0.4 s, short of 0.5 s; three more make 0.7 s. Staying off the exact limit
  // keeps float rounding out of the result.
  runFrames(4, 0.1f);
  EXPECT_EQ(calls, 0);
  runFrames(3, 0.1f);
  EXPECT_EQ(calls, 1);
  runFrames(10, 0.1f);
  EXPECT_EQ(calls, 1);
}

// Writes 1 on starting and 2 after its wait, so the test can tell a routine that was only begun
// from one driven to its end.
engine::Routine twoFramesThenMark(int* steps) {
  *steps = 1;
  co_await engine::WaitFrames{2};
  *steps = 2;
}

TEST_F(Scheduling, WaitBeforeWithARoutineRunsTheReturnedRoutineToItsEnd) {
  int steps = 0;
  Core::WaitBefore(0.3f, [&] { return twoFramesThenMark(&steps); });
  runFrames(2, 0.1f);
  EXPECT_EQ(steps, 0);
  runFrames(2, 0.1f);
  EXPECT_EQ(steps, 1) << "the routine has begun and waits";
  runFrames(3, 0.1f);
  EXPECT_EQ(steps, 2);
}

// Never finishes by itself and writes through the pointer on each turn, so the counter must live
// as long as frames are run.
engine::Routine countFrames(int* frames) {
  for (;;) {
    ++*frames;
    co_await engine::WaitFrames{1};
  }
}

TEST_F(Scheduling, AGlobalRoutineSurvivesSceneChanges) {
  int frames = 0;
  Core::StartRoutineGlobal(countFrames(&frames));
  Core::LoadGameScene("Level2", nullptr);
  ASSERT_TRUE(runUntil([this] { return activeScene() == "Level2"; }, 2.0));
  // The count is taken after the load, so exactly five more in five frames shows that the routine
  // was neither stopped nor started twice.
  const int atLoad = frames;
  runFrames(5);
  EXPECT_EQ(frames, atLoad + 5);
}

}  // namespace
}  // namespace volley::testing
