// Routines: waits over frames, nesting, ending with their owner, and exceptions.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"

namespace volley::engine {
namespace {

using testing::Journal;

// Writes to the journal when the routine frame holding it is destroyed.
struct Sentinel {
  // The journal must outlive the routine frame. Tests that use a Sentinel declare the Journal
  // before the Engine, so frames freed by the engine's teardown can still write to it.
  Journal* journal;
  ~Sentinel() { journal->add("frame", "destroyed"); }
};

// The coroutine frame keeps a copy of the seconds but only a reference to the journal.
Routine waitSeconds(Journal& j, float seconds) {
  j.add("r", "begin");
  co_await WaitSeconds{seconds};
  j.add("r", "end");
}

// Frames run until the routine logs "end"; returns the frame on which it did, 0 when never.
int64_t frameOfEnd(Engine& engine, Journal& j, float delta, int frames) {
  for (int i = 0; i < frames; ++i) {
    engine.runFrame(delta);
    // The whole journal is searched, so an "r:end" left by an earlier routine would count as this
    // one's. Both callers begin with a fresh journal.
    for (const auto& l : j.lines)
      if (l == "r:end") return engine.frameCount();
  }
  return 0;
}

// Covers how a wait is rounded to frames: it ends on the first frame whose elapsed time reaches
// the target, with room for float error, and no earlier than the frame after the start. For
// example, 0.25 s at 0.1 s a frame ends on frame 3, as frame 2 has only reached 0.2.
TEST(Routine, WaitSecondsResumesOnTheFirstFrameThatReachesTheTime) {
  struct Case {
    float seconds, delta;
    int64_t frame;
  };
  const Case cases[] = {
      {0.25f, 0.1f, 3},  // 0.1, 0.2, 0.3
      {0.3f, 0.1f, 3},   // float sums of 0.1 land a hair under 0.3: still frame 3
      {0.2f, 0.1f, 2},  {1.0f, 1.0f / 60, 60}, {0.0f, 0.1f, 1},  // never the same frame
      {0.05f, 0.5f, 1},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(::testing::Message() << tc.seconds << " s over frames of " << tc.delta);
    Journal j;
    Engine engine;
    engine.startRoutine(waitSeconds(j, tc.seconds));
    // Emptying the journal here also proves that the zero-second wait did not finish inside
    // startRoutine.
    EXPECT_EQ(j.take(), "r:begin");  // ran at once up to the wait
    EXPECT_EQ(frameOfEnd(engine, j, tc.delta, 100), tc.frame);
  }
}

TEST(Routine, WaitSecondsStartedMidGameCountsFromThen) {
  Journal j;
  Engine engine;
  for (int i = 0; i < 7; ++i) engine.runFrame(0.1f);
  engine.startRoutine(waitSeconds(j, 0.5f));
  // Seven frames had passed, and 0.5 s at 0.1 s each needs five more: 7 + 5 = 12.
  EXPECT_EQ(frameOfEnd(engine, j, 0.1f, 100), 12);
}

TEST(Routine, WaitFramesCountsFramesAndZeroGoesOnAtOnce) {
  Journal j;
  Engine engine;
  // The journal comes in as a parameter because a lambda's captures stay in the closure object and
  // are not copied into the coroutine frame.
  auto r = [](Journal& log) -> Routine {
    co_await WaitFrames{0};
    log.add("r", "0");
    co_await WaitFrames{1};
    log.add("r", "1");
    co_await WaitFrames{3};
    log.add("r", "3");
  };
  engine.startRoutine(r(j));
  // The zero wait does not suspend, so "0" is logged inside startRoutine, before a frame has run.
  EXPECT_EQ(j.take(), "r:0");
  engine.runFrame(0.01f);
  EXPECT_EQ(j.take(), "r:1");
  engine.runFrame(0.01f);
  engine.runFrame(0.01f);
  // The three-frame wait began during the frame that logged "1"; two frames later it still has one
  // to go.
  EXPECT_EQ(j.take(), "");
  engine.runFrame(0.01f);
  EXPECT_EQ(j.take(), "r:3");
  EXPECT_EQ(engine.runningRoutines(), 0u);
}

TEST(Routine, WaitUntilIsCheckedAfterUpdateAndBeforeLateUpdate) {
  Journal j;
  Engine engine;
  auto& probe = engine.createObject("Obj").addComponent<testing::Probe>(j, "p", true);
  bool flag = false;
  int checks = 0;
  // This lambda captures by reference, so the named variable r has to stay alive for as long as
  // the routine can resume.
  auto r = [&]() -> Routine {
    co_await WaitUntil{[&] {
      ++checks;
      return flag;
    }};
    j.add("r", "resumed");
  };
  engine.startRoutine(r());
  EXPECT_EQ(checks, 1);  // asked once at the start
  engine.runFrame(0.001f);
  engine.runFrame(0.001f);
  EXPECT_EQ(checks, 3);  // once a frame
  // Drops the probe's lines from the two earlier frames so that the next check sees a single
  // frame.
  j.take();
  probe.onUpdate = [&] { flag = true; };
  // The probe's update sets the flag, and the condition is asked later in the same frame, so the
  // routine resumes between update and lateUpdate without a frame of delay.
  engine.runFrame(0.001f);
  EXPECT_EQ(j.take(), "p:update r:resumed p:lateUpdate");
  engine.runFrame(0.001f);
  // The resuming check was the fourth, and a condition that has come true is not asked again.
  EXPECT_EQ(checks, 4);
}

TEST(Routine, WaitUntilAlreadyTrueGoesOnAtOnce) {
  Journal j;
  Engine engine;
  auto r = [&]() -> Routine {
    co_await WaitUntil{[] { return true; }};
    j.add("r", "on");
  };
  engine.startRoutine(r());
  EXPECT_EQ(j.take(), "r:on");
}

Routine child(Journal& j) {
  j.add("child", "1");
  co_await WaitFrames{1};
  j.add("child", "2");
}

// Awaits two children in turn, so the log shows both the start of a nested routine and the return
// to its caller.
Routine parentOf(Journal& j) {
  j.add("parent", "1");
  co_await child(j);
  j.add("parent", "2");
  co_await child(j);
  j.add("parent", "3");
}

TEST(Routine, AwaitingARoutineRunsItAtOnceAndResumesTheCallerWhenItEnds) {
  Journal j;
  Engine engine;
  engine.startRoutine(parentOf(j));
  EXPECT_EQ(j.take(), "parent:1 child:1");
  engine.runFrame(0.01f);
  // One frame carries three steps: the first child ends, the parent resumes at once, and the
  // second child runs up to its own wait.
  EXPECT_EQ(j.take(), "child:2 parent:2 child:1");
  engine.runFrame(0.01f);
  EXPECT_EQ(j.take(), "child:2 parent:3");
  EXPECT_EQ(engine.runningRoutines(), 0u);
}

// Each case ends the routine from outside, by way of its owner, the owner's parent or a direct
// stop. The Sentinel shows when the frame is freed, and a further frame shows that nothing
// resumes.
TEST(Routine, EndsWhenItsOwnerIsDestroyedOrDeactivated) {
  struct Case {
    const char* name;
    std::function<void(Engine&, GameObject& owner, GameObject& root)> act;
  };
  const Case cases[] = {
      {"owner destroyed", [](Engine&, GameObject& o, GameObject&) { Engine::Destroy(o); }},
      {"owner deactivated", [](Engine&, GameObject& o, GameObject&) { o.setActive(false); }},
      {"parent deactivated", [](Engine&, GameObject&, GameObject& r) { r.setActive(false); }},
      {"parent destroyed", [](Engine&, GameObject&, GameObject& r) { Engine::Destroy(r); }},
      {"stopped by owner", [](Engine& e, GameObject& o, GameObject&) { e.stopRoutinesOf(o); }},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    Journal j;
    Engine engine;
    GameObject& root = engine.createObject("Root");
    GameObject& owner = engine.createObject("Owner", &root);
    auto r = [](Journal& log) -> Routine {
      Sentinel s{&log};
      // The loop has no exit, so the frame can only be destroyed from outside.
      for (;;) {
        co_await WaitFrames{1};
        log.add("r", "tick");
      }
    };
    engine.startRoutine(r(j), &owner);
    engine.runFrame(0.01f);
    EXPECT_EQ(j.take(), "r:tick");
    // Called between frames, while the routine is suspended, so its frame can go at once and need
    // not first run on to its next wait.
    tc.act(engine, owner, root);
    EXPECT_EQ(j.take(), "frame:destroyed");  // at once, not at the end of the frame
    EXPECT_EQ(engine.runningRoutines(), 0u);
    engine.runFrame(0.01f);
    EXPECT_EQ(j.take(), "");
  }
}

TEST(Routine, ComponentRoutinesStopWithTheComponentAndCanBeStoppedByHand) {
  Journal j;
  Engine engine;
  GameObject& obj = engine.createObject("Obj");
  // An empty component that serves only as a routine owner. Two of them on one object show that
  // routines belong to the component, not to the object.
  struct Runner : Component {};
  Runner& a = obj.addComponent<Runner>();
  Runner& b = obj.addComponent<Runner>();
  auto forever = [](Journal& log, const char* who) -> Routine {
    Sentinel s{&log};
    for (;;) co_await WaitFrames{1};
    (void)who;
  };
  a.startRoutine(forever(j, "a"));
  const RoutineId kept = b.startRoutine(forever(j, "b"));
  const RoutineId other = b.startRoutine(forever(j, "b2"));
  EXPECT_EQ(engine.runningRoutines(), 3u);
  // Only a's routine ends; both of b's go on, though they share the object.
  Engine::Destroy(a);
  EXPECT_EQ(j.take(), "frame:destroyed");
  // Stops one routine by its id and leaves its sibling running, hence the count of 1 below.
  b.stopRoutine(other);
  EXPECT_EQ(j.take(), "frame:destroyed");
  EXPECT_EQ(engine.runningRoutines(), 1u);
  b.setEnabled(false);  // disabling a component does not stop its routines
  engine.runFrame(0.01f);
  EXPECT_EQ(engine.runningRoutines(), 1u);
  b.stopAllRoutines();
  EXPECT_EQ(j.take(), "frame:destroyed");
  (void)kept;
}

TEST(Routine, NotStartedOnAnInactiveOwner) {
  testing::QuietLog quiet;
  LogCapture log;
  Journal j;
  Engine engine;
  GameObject& obj = engine.createObject("Sleeper");
  obj.setActive(false);
  // An id of 0 reports the refused start. The empty journal shows that the body did not run even
  // up to its first wait.
  EXPECT_EQ(engine.startRoutine(waitSeconds(j, 1), &obj), 0u);
  EXPECT_EQ(j.take(), "");
  EXPECT_TRUE(log.contains(LogLevel::Warning, "Sleeper"));
}

TEST(Routine, ARoutineMayStopItselfOrDestroyItsOwnerWhileRunning) {
  Journal j;
  Engine engine;
  GameObject& obj = engine.createObject("Obj");
  // Filled in only when startRoutine returns. The routine reads it through the reference after its
  // first wait, so it must not use the id before that.
  RoutineId self = 0;
  auto r = [&]() -> Routine {
    Sentinel s{&j};
    co_await WaitFrames{1};
    // A running routine cannot have its frame freed beneath it: it runs on to its next co_await
    // and is dropped there, which is why "after stop" comes before "destroyed".
    engine.stopRoutine(self);
    j.add("r", "after stop");
    co_await WaitFrames{1};
    j.add("r", "never");
  };
  self = engine.startRoutine(r());
  auto k = [&]() -> Routine {
    Sentinel s{&j};
    co_await WaitFrames{1};
    // The same rule holds when the stop comes from destroying the owner.
    Engine::Destroy(obj);
    j.add("k", "after destroy");
    co_await WaitFrames{1};
    j.add("k", "never");
  };
  engine.startRoutine(k(), &obj);
  engine.runFrame(0.01f);
  // The second frame would log "never" if either routine had only been paused.
  engine.runFrame(0.01f);
  EXPECT_EQ(j.take(), "r:after stop frame:destroyed k:after destroy frame:destroyed");
  EXPECT_EQ(engine.runningRoutines(), 0u);
}

TEST(Routine, AnExceptionIsLoggedAndEndsTheWholeTree) {
  testing::QuietLog quiet;
  LogCapture log;
  Journal j;
  Engine engine;
  auto thrower = [](Journal& journal) -> Routine {
    Sentinel s{&journal};
    co_await WaitFrames{1};
    throw std::runtime_error("boom");
  };
  auto outer = [&]() -> Routine {
    // The child throws after a wait, so the exception arises while the engine resumes it, not
    // inside startRoutine. The line after this one must not run.
    co_await thrower(j);
    j.add("outer", "resumed");
  };
  engine.startRoutine(outer());
  engine.runFrame(0.01f);
  EXPECT_TRUE(log.contains(LogLevel::Error, "boom"));
  EXPECT_EQ(j.take(), "frame:destroyed");
  EXPECT_EQ(engine.runningRoutines(), 0u);
  engine.runFrame(0.01f);  // the engine runs on
}

TEST(Routine, WaitRealSecondsFollowsTheWallClockWhilePaused) {
  Engine engine;
  double now = 0;
  // Replaces the clock with a variable, so the test sets real time by hand and does not sleep.
  engine.setRealtimeSource([&] { return now; });
  Journal j;
  auto r = [&]() -> Routine {
    co_await WaitRealSeconds{1.0f};
    j.add("r", "end");
  };
  engine.startRoutine(r());
  now = 0.5;
  // A zero delta keeps game time still, as in a pause; half a second of real time is not yet
  // enough.
  engine.runFrame(0.0f);
  EXPECT_EQ(j.take(), "");
  now = 1.0;
  engine.runFrame(0.0f);
  EXPECT_EQ(j.take(), "r:end");
  EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 1.0);
}

TEST(Routine, EngineTeardownDestroysWaitingRoutines) {
  Journal j;
  {
    Engine engine;
    auto r = [&]() -> Routine {
      // The lambda is gone before the engine is torn down, but the Sentinel keeps its own pointer
      // to the journal and so can still write.
      Sentinel s{&j};
      co_await WaitSeconds{100};
    };
    engine.startRoutine(r());
    // Adds a nested pair, so that teardown also meets a parent waiting on its child. Neither has a
    // Sentinel, so the single "destroyed" line is from the first routine.
    engine.startRoutine(parentOf(j));
    j.take();
  }
  EXPECT_EQ(j.take(), "frame:destroyed");
}

TEST(Routine, AnUnstartedRoutineDoesNothingAndIsFreed) {
  Journal j;
  {
    auto r = [&]() -> Routine {
      j.add("r", "ran");
      co_return;
    };
    // Calling the coroutine only creates its frame; the body waits for a start. The Routine object
    // owns the frame and frees it at the end of this block.
    Routine idle = r();
    EXPECT_TRUE(idle.valid());
    EXPECT_FALSE(idle.done());
  }
  EXPECT_EQ(j.take(), "");
}

// An owner reserves room for its routines while it is built and gives it back when it goes, even
// while some of them still run: they finish as usual and later routines start as usual.
TEST(Routine, ReservedRoomGivenBackWhileRoutinesRunChangesNothingTheyDo) {
  Journal j;
  Engine engine;
  // Never started: it exists to tell the frame size, so it must come from the same coroutine as
  // the routines started below.
  const Routine probe = waitSeconds(j, 0.1f);
  ASSERT_GT(probe.frameBytes(), 0u);
  Routine::ReserveFrames(probe.frameBytes(), 3);
  engine.reserveRoutines(3);
  // Four routines against room for three, so at least one has to manage without reserved room.
  for (int i = 0; i < 4; ++i) engine.startRoutine(waitSeconds(j, 0.1f));
  EXPECT_EQ(engine.runningRoutines(), 4u);
  Routine::ReleaseFrames(probe.frameBytes(), 3);  // all in use: dropped when they end
  engine.releaseRoutines(3);
  // Ten frames of 0.02 s make 0.2 s, twice the wait, so all four have ended well before the
  // checks.
  for (int i = 0; i < 10; ++i) engine.runFrame(0.02f);
  EXPECT_EQ(engine.runningRoutines(), 0u);
  EXPECT_EQ(j.take(), "r:begin r:begin r:begin r:begin r:end r:end r:end r:end");
  // Starts after the room was given back and must behave like the earlier ones.
  engine.startRoutine(waitSeconds(j, 0.0f));
  engine.runFrame(0.02f);
  EXPECT_EQ(j.take(), "r:begin r:end");
  Routine::ReleaseFrames(0, 1);  // no frame size: nothing to give back
}

}  // namespace
}  // namespace volley::engine
