// The frame loop: phase order, fixed steps and their cap, the clock, pausing and templates.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/Random.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"

namespace volley::engine {
namespace {

using testing::Journal;
using testing::Probe;

// Stands in for the physics system and records the length of the last step. It keeps a reference
// to the journal and is owned by the engine, so each test declares the journal before the engine.
class FakePhysics : public PhysicsSystem {
 public:
  explicit FakePhysics(Journal& j) : journal_(j) {}
  void step(float dt) override {
    lastStep = dt;
    journal_.add("physics", "step");
  }
  float lastStep = 0;

 private:
  Journal& journal_;
};

TEST(EngineFrame, RunsThePhasesInOrder) {
  Journal j;
  Engine engine;
  engine.createObject("A").addComponent<Probe>(j, "a", true);
  engine.setPhysics(std::make_unique<FakePhysics>(j));
  // The coroutine reaches j through the closure object, so the lambda needs a name and must live
  // as long as the routine is resumed. Calling a temporary lambda would leave the suspended
  // routine with a dangling closure.
  auto r = [&]() -> Routine {
    for (;;) {
      co_await WaitFrames{1};
      j.add("routine", "resumed");
    }
  };
  engine.startRoutine(r());
  engine.addFrameHook([&] { j.add("hook", "run"); });
  engine.setRenderCallback([&] { j.add("render", "draw"); });
  // Drops the awake and onEnable lines that adding the probe wrote, so the next take holds the
  // frame alone.
  j.take();
  // 0.04 s is two fixed steps of 0.02 s. Each step runs fixedUpdate and then physics, and both
  // pairs finish before the single update.
  engine.runFrame(0.04f);
  EXPECT_EQ(j.take(),
            "a:start a:fixedUpdate physics:step a:fixedUpdate physics:step a:update routine:resumed "
            "hook:run a:lateUpdate render:draw");
}

TEST(EngineFrame, FixedStepsCarryTheRemainderToTheNextFrame) {
  Journal j;
  Engine engine;
  Probe& probe = engine.createObject("A").addComponent<Probe>(j, "a");
  // The engine takes ownership on the next line. The raw pointer is kept only to read lastStep,
  // and is valid while the engine holds this physics system.
  auto* physics = new FakePhysics(j);
  engine.setPhysics(std::unique_ptr<PhysicsSystem>(physics));
  struct Step {
    float delta;
    int steps;  // fixed steps this frame
  };
  // One engine runs all rows, so each count depends on the remainder left by the rows above. The
  // seven sixtieths add up to 0.1167 s, which holds five whole steps and leaves 0.0167 s. Rows
  // two, four and ten land right on a step boundary, so rounding in the carried sum must not cost
  // a step.
  const Step frames[] = {
      {0.05f, 2},   // 0.01 carried
      {0.01f, 1},   // 0.01 + 0.01
      {0.019f, 0},  //
      {0.001f, 1},  // 0.019 + 0.001
      // Sixtieths: 0.0167, 0.0333 → 1, then 0.0133 + 0.0167 → 1, … down to 0.02 exactly → 1.
      {1.0f / 60, 0},
      {1.0f / 60, 1},
      {1.0f / 60, 1},
      {1.0f / 60, 1},
      {1.0f / 60, 1},
      {1.0f / 60, 1},
      {1.0f / 60, 0},
  };
  int frame = 0;
  for (const Step& s : frames) {
    SCOPED_TRACE(::testing::Message() << "frame " << frame++ << " of " << s.delta);
    // The probe counts over its whole life, so a frame's own steps are the difference.
    const int before = probe.fixedUpdates;
    engine.runFrame(s.delta);
    EXPECT_EQ(probe.fixedUpdates - before, s.steps);
  }
  // Physics gets the fixed length, not the length of the frame, which was 1/60 s in the last row.
  EXPECT_FLOAT_EQ(physics->lastStep, 0.02f);
}

TEST(EngineFrame, CatchUpIsCappedAndTheRestOfTheDebtIsDropped) {
  struct Case {
    float cap, delta;
    int steps;
  };
  // The cap limits the time caught up, and whole steps are taken from it: 0.3333 / 0.02 gives 16
  // and 0.1 / 0.02 gives 5. A frame of 0.3 s is under its cap and runs all 15. A cap of zero still
  // lets one step through, so the simulation cannot stand still.
  const Case cases[] = {{1.0f / 3, 1.0f, 16}, {0.1f, 0.5f, 5}, {1.0f / 3, 0.3f, 15}, {0.0f, 1.0f, 1}};
  for (const Case& tc : cases) {
    SCOPED_TRACE(::testing::Message() << "cap " << tc.cap << ", frame " << tc.delta);
    EngineConfig config;
    config.maximumCatchUp = tc.cap;
    Journal j;
    Engine engine(config);
    Probe& probe = engine.createObject("A").addComponent<Probe>(j, "a");
    engine.runFrame(tc.delta);
    EXPECT_EQ(probe.fixedUpdates, tc.steps);
    // A normal frame now gives exactly one step. In the first case about 0.67 s was cut off; had
    // it been kept as debt, this frame would run another burst.
    engine.runFrame(0.02f);
    EXPECT_EQ(probe.fixedUpdates, tc.steps + 1);
  }
}

TEST(EngineFrame, TimeReadsTheFrameAndTheFixedStepInside) {
  Journal j;
  Engine engine;
  Probe& probe = engine.createObject("A").addComponent<Probe>(j, "a");
  float inFixed = -1, inUpdate = -1;
  bool flagInFixed = false;
  // The same call, deltaTime, answers differently by phase: the step length of 0.02 inside
  // fixedUpdate and the frame length of 0.05 inside update. Code shared by both phases can
  // therefore use it without asking where it runs.
  probe.onFixedUpdate = [&] {
    inFixed = Time::deltaTime();
    flagInFixed = Time::inFixedStep();
  };
  probe.onUpdate = [&] { inUpdate = Time::deltaTime(); };
  engine.runFrame(0.05f);
  EXPECT_FLOAT_EQ(inFixed, 0.02f);
  EXPECT_TRUE(flagInFixed);
  EXPECT_FLOAT_EQ(inUpdate, 0.05f);
  EXPECT_FALSE(Time::inFixedStep());
  engine.runFrame(0.25f);
  // The clock adds up whole frame lengths, 0.05 + 0.25, regardless of how many fixed steps ran.
  EXPECT_FLOAT_EQ(Time::time(), 0.3f);
  EXPECT_EQ(Time::frameCount(), 2);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST(EngineFrame, BadDeltasCountAsZero) {
  Engine engine;
  engine.runFrame(-1.0f);
  // NaN compares false with everything, so a plain test for a negative delta would let it through,
  // and one such frame would leave the clock at NaN for good. Infinity would spoil the sum in the
  // same way.
  engine.runFrame(std::numeric_limits<float>::quiet_NaN());
  engine.runFrame(std::numeric_limits<float>::infinity());
  EXPECT_EQ(Time::time(), 0.0f);
  // The bad frames still run and are counted; only their length is replaced by zero.
  EXPECT_EQ(engine.frameCount(), 3);
}

TEST(EngineFrame, PauseTellsActiveComponentsAndStopsFrames) {
  Journal j;
  Engine engine;
  Probe& probe = engine.createObject("A").addComponent<Probe>(j, "a");
  GameObject& sleeping = engine.createObject("B");
  sleeping.addComponent<Probe>(j, "b");
  sleeping.setActive(false);
  engine.runFrame(0.01f);
  // Also discards b's onDisable, so anything b wrote later would show up in the pause checks.
  j.take();

  engine.setPaused(true);
  // Repeating the current state is not a change, so the journal below holds one pause line. The
  // probe on the inactive object gets none.
  engine.setPaused(true);
  EXPECT_EQ(j.take(), "a:pause");
  const int updates = probe.updates;
  // While paused the call returns without updating components or counting the frame.
  engine.runFrame(0.01f);
  EXPECT_EQ(probe.updates, updates);
  EXPECT_EQ(engine.frameCount(), 1);

  engine.setPaused(false);
  EXPECT_EQ(j.take(), "a:resume");
  engine.runFrame(5.0f);  // the first frame after a pause may be long; it passes as it is
  EXPECT_EQ(probe.updates, updates + 1);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 5.0f);
}

TEST(EngineFrame, HooksAddedWhileHooksRunStartOnTheNextFrame) {
  Engine engine;
  int first = 0, second = 0;
  engine.addFrameHook([&] {
    // The post-increment makes the condition true only on the first run, so exactly one more hook
    // is added. It is added while the hooks are being run, and must neither disturb that pass nor
    // join it.
    if (first++ == 0) engine.addFrameHook([&] { ++second; });
  });
  engine.runFrame(0.01f);
  EXPECT_EQ(second, 0);
  engine.runFrame(0.01f);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 1);
}

TEST(EngineTemplates, InstantiateBuildsWholeBeforeAwakeAndNamesTheObject) {
  // The registry is static and outlives the engine and the test. Builders capture locals by
  // reference, so those left by an earlier test must not be reachable here.
  Templates::Clear();
  Journal j;
  Engine engine;
  // The first component's awake sees the sibling added after it and the child.
  struct Looker : Component {
    Journal* journal;
    void awake() override {
      journal->add("looker",
                   gameObject().getComponent<Probe>() && transform().childCount() == 1 ? "sees all" : "sees part");
    }
  };
  Templates::Register("Fighter", [&](GameObject& obj) {
    // The journal pointer is set after addComponent returns, so awake may not run inside that
    // call. Looker is also added first: waking early, it would find neither the probe nor the
    // child.
    obj.addComponent<Looker>().journal = &j;
    obj.addComponent<Probe>(j, "p");
    engine.createObject("Weapon", &obj).addComponent<Probe>(j, "w");
  });
  GameObject* parent = &engine.createObject("Holder");
  GameObject* made = engine.instantiate("Fighter", parent);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name(), "Fighter");
  EXPECT_EQ(made->parent(), parent);
  // Waking goes through the object's own components in the order they were added, then on to the
  // child.
  EXPECT_EQ(j.take(), "looker:sees all p:awake p:onEnable w:awake w:onEnable");
}

TEST(EngineTemplates, TemplatesMayInstantiateTemplatesAndWakeOnlyAtTheEnd) {
  Templates::Clear();
  Journal j;
  Engine engine;
  Templates::Register("Inner", [&](GameObject& obj) { obj.addComponent<Probe>(j, "inner"); });
  Templates::Register("Outer", [&](GameObject& obj) {
    // This nested call returns while the outer builder is still running, so the inner object stays
    // asleep. Once the outermost build ends, waking starts from the top: outer comes before inner,
    // although inner was built first.
    engine.instantiate("Inner", &obj);
    j.add("outer", "built inner");
    obj.addComponent<Probe>(j, "outer");
  });
  engine.instantiate("Outer");
  EXPECT_EQ(j.take(), "outer:built inner outer:awake outer:onEnable inner:awake inner:onEnable");
}

TEST(EngineTemplates, UnknownTemplateIsLoggedAndGivesNull) {
  testing::QuietLog quiet;
  LogCapture log;
  Templates::Clear();
  Engine engine;
  EXPECT_EQ(engine.instantiate("Nothing"), nullptr);
  EXPECT_TRUE(log.contains(LogLevel::Error, "Nothing"));
  // A failed lookup happens before any object is made, so no empty object is left behind.
  EXPECT_EQ(engine.objectCount(), 0u);
}

TEST(EngineTemplates, ASecondRegistrationReplacesTheFirst) {
  Templates::Clear();
  Templates::Register("T", [](GameObject& o) { o.setTag("first"); });
  Templates::Register("T", [](GameObject& o) { o.setTag("second"); });
  Engine engine;
  EXPECT_EQ(engine.instantiate("T")->tag(), "second");
  EXPECT_TRUE(Templates::Has("T"));
  Templates::Clear();
  EXPECT_FALSE(Templates::Has("T"));
}

TEST(EngineSetup, SeedsTheGameGeneratorFromTheConfig) {
  EngineConfig config;
  config.seed = 77;
  std::vector<int> first, second;
  {
    // Each engine lives in its own block, so the first is gone before the second starts. Random is
    // static, and the sequences match only because constructing an engine seeds it again.
    Engine engine(config);
    for (int i = 0; i < 5; ++i) first.push_back(Random::Range(0, 1000));
  }
  {
    Engine engine(config);
    for (int i = 0; i < 5; ++i) second.push_back(Random::Range(0, 1000));
  }
  EXPECT_EQ(first, second);
}

TEST(EngineSetup, TeardownCallsOnDisableAndOnDestroyOfEveryObject) {
  Journal j;
  {
    Engine engine;
    GameObject& a = engine.createObject("A");
    a.addComponent<Probe>(j, "a");
    engine.createObject("B", &a).addComponent<Probe>(j, "b");
    j.take();
  }
  EXPECT_EQ(j.take(), "a:onDisable a:onDestroy b:onDisable b:onDestroy");
  EXPECT_EQ(Engine::tryCurrent(), nullptr);
}

}  // namespace
}  // namespace volley::engine
