// The global event hub: per-frame order, the once-a-second beat, physics steps, changes in a raise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreTestSupport.h"
#include "core/GlobalEvents.h"
#include "platform/engine/Component.h"

namespace volley::testing {
namespace {

// update() uses trace without a null check, so the pointer has to be set before the first frame
// runs.
struct UpdateProbe : engine::Component {
  std::vector<std::string>* trace = nullptr;
  void update() override { trace->push_back("object update"); }
};

class Hub : public CoreTest {
 protected:
  // CoreTest does not load "First", so no hub exists until a test makes one, and each test
  // controls when events begin.
  GlobalEvents& makeHub() { return engine().createObject("GlobalEvents").addComponent<GlobalEvents>(); }
};

TEST_F(Hub, AFrameRaisesUpdateThenUpdateDeltaAndTheLateFrameAfterEveryObjectsUpdate) {
  std::vector<std::string> trace;
  std::vector<float> deltas;
  int key = 0;
  // Subscribed before the hub exists: served once it does.
  GlobalEvents::onUpdate.add(&key, [&] { trace.push_back("onUpdate"); });
  // The same address serves as key on three events, since each event keeps its own list of
  // subscribers.
  GlobalEvents::onUpdateDelta.add(&key, [&](float dt) {
    trace.push_back("onUpdateDelta");
    deltas.push_back(dt);
  });
  GlobalEvents::onLateFrame.add(&key, [&] { trace.push_back("onLateFrame"); });
  makeHub();
  engine().createObject("Probe").addComponent<UpdateProbe>().trace = &trace;
  // 0.125 is a power of two and exact as a float, so the deltas can be compared with plain
  // equality.
  runFrames(1, 0.125f);
  EXPECT_EQ(trace, (std::vector<std::string>{"onUpdate", "onUpdateDelta", "object update", "onLateFrame"}));
  EXPECT_EQ(deltas, std::vector<float>{0.125f});
}

// A beat sets the counter to 0 instead of subtracting 1, so a long frame gives one beat and loses
// the rest.
TEST_F(Hub, TheSecondBeatComesOnTheFirstFrameWithAWholeSecondAndDropsTheExcess) {
  struct Case {
    const char* name;
    std::vector<float> frames;
    std::vector<int> beatsOnFrames;  // 1-based
    float counterAfter;
  };
  // In "excess not carried" 0.6 + 0.6 = 1.2 beats on frame 2 and again on frame 4. Carrying 0.2
  // over would also beat on frame 4 but leave 0.4, which is why the counter is checked too.
  const Case cases[] = {
      {"three frames of 0.4 s", {0.4f, 0.4f, 0.4f}, {3}, 0.0f},
      {"one frame of 3 s", {3.0f}, {1}, 0.0f},
      {"exactly one second", {1.0f}, {1}, 0.0f},
      {"excess not carried", {0.6f, 0.6f, 0.6f, 0.6f}, {2, 4}, 0.0f},
      {"just short", {0.5f, 0.49f}, {}, 0.99f},
  };
  for (const Case& c : cases) {
    GlobalEvents& hub = makeHub();
    std::vector<int> beats;
    int frame = 0;
    int key = 0;
    GlobalEvents::onSecondUpdate.add(&key, [&] { beats.push_back(frame); });
    for (float dt : c.frames) {
      ++frame;
      runFrames(1, dt);
    }
    EXPECT_EQ(beats, c.beatsOnFrames) << c.name;
    EXPECT_FLOAT_EQ(hub.secondCounter(), c.counterAfter) << c.name;
    // The event outlives this loop pass while key and beats do not, so the handler must go before
    // they do.
    GlobalEvents::onSecondUpdate.remove(&key);
    engine::Engine::Destroy(hub.gameObject());
    // A frame of zero length follows Destroy without adding time, so the next case starts with a
    // hub of its own.
    runFrames(1, 0.0f);
  }
}

TEST_F(Hub, APhysicsStepIsRaisedForEveryFixedStep) {
  makeHub();
  int steps = 0;
  int key = 0;
  GlobalEvents::onPhysicsStep.add(&key, [&] { ++steps; });
  runFrames(1, 0.05f);  // two fixed steps of 0.02 s, 0.01 s carried
  EXPECT_EQ(steps, 2);
  // The 0.01 s left over from the first frame and this 0.01 s make up one more step of 0.02 s.
  runFrames(1, 0.01f);
  EXPECT_EQ(steps, 3);
}

// Removes itself by the same object and method pair it was added with, while the event is still
// being raised.
struct SelfRemover {
  int calls = 0;
  void onSecond() {
    ++calls;
    GlobalEvents::onSecondUpdate.remove(this, &SelfRemover::onSecond);
  }
};

// Two beats run: the remover answers the first only, while the handler behind it answers both, so
// a removal during a raise must not make the event skip its neighbour.
TEST_F(Hub, AHandlerThatUnsubscribesItselfRunsInThatRaiseAndNotTheNext) {
  makeHub();
  SelfRemover remover;
  int after = 0;
  GlobalEvents::onSecondUpdate.add(&remover, &SelfRemover::onSecond);
  GlobalEvents::onSecondUpdate.add(&after, [&] { ++after; });
  runFrames(1, 1.0f);
  runFrames(1, 1.0f);
  EXPECT_EQ(remover.calls, 1);
  EXPECT_EQ(after, 2) << "the handlers after it keep running";
}

}  // namespace
}  // namespace volley::testing
