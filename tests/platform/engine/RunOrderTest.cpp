// The engine's run lists: call order and what a change in the middle of a phase does to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineTestSupport.h"

namespace volley::engine {
namespace {

using testing::Journal;
using testing::Probe;

// Probe whose onDestroy can act (destroy more) from inside the destruction flush.
class DoomedProbe : public Probe {
 public:
  using Probe::Probe;
  std::function<void()> whenDestroyed;
  void onDestroy() override {
    Probe::onDestroy();
    if (whenDestroyed) whenDestroyed();
  }
};

// Runs in no frame phase at all.
class Passive : public Component {
 public:
  void awake() override {}
};

// Overrides update out of reach of the engine's look-up; must still be called.
class HiddenUpdate : public Component {
 public:
  int updates = 0;

 private:
  void update() override { ++updates; }
};

static_assert(runPhasesOf<Passive>() == 0);
static_assert(runPhasesOf<HiddenUpdate>() & runBit(RunPhase::Update));
static_assert((runPhasesOf<Probe>() & runBit(RunPhase::FixedUpdate)) != 0);

// Objects a, b, c, d, each with a framed probe, all started.
struct FourProbes {
  Journal j;
  Engine engine;
  std::vector<Probe*> p;
  std::vector<GameObject*> o;
  FourProbes() {
    for (const char* label : {"a", "b", "c", "d"}) {
      GameObject& obj = engine.createObject(label);
      o.push_back(&obj);
      p.push_back(&obj.addComponent<Probe>(j, label, true));
    }
    engine.runFrame(0);  // starts; no fixed step at 0 s
    j.take();
  }
  // Only `event` lines of the journal.
  std::string take(const std::string& event) {
    std::string out;
    for (const auto& l : j.lines)
      if (l.ends_with(":" + event)) out += (out.empty() ? "" : " ") + l.substr(0, l.find(':'));
    j.lines.clear();
    return out;
  }
};

enum class Where { Fixed, Update, Late };
struct PhaseCase {
  Where where;
  const char* event;
};

class MidPhase : public ::testing::TestWithParam<PhaseCase> {
 protected:
  // Sets the hook of `probe` for the phase under test.
  static void hook(Probe& probe, std::function<void()> f) {
    switch (GetParam().where) {
      case Where::Fixed:
        probe.onFixedUpdate = std::move(f);
        break;
      case Where::Update:
        probe.onUpdate = std::move(f);
        break;
      case Where::Late:
        probe.onLateUpdate = std::move(f);
        break;
    }
  }
};

TEST_P(MidPhase, ActivationCountsOnlyAfterTheCursorAndLeavingSkips) {
  FourProbes f;
  // b (before the cursor) and d (after it) come back while c runs: only d runs in this pass.
  f.o[1]->setActive(false);
  f.p[3]->setEnabled(false);
  f.j.take();
  hook(*f.p[2], [&] {
    f.o[1]->setActive(true);
    f.p[3]->setEnabled(true);
  });
  f.engine.runFrame(0.02f);
  EXPECT_EQ(f.take(GetParam().event), "a c d");
  hook(*f.p[2], nullptr);
  f.engine.runFrame(0.02f);
  EXPECT_EQ(f.take(GetParam().event), "a b c d");

  // Leaving during the phase: c deactivated and d destroyed from b are skipped at once; the caller
  // itself may drop out and come back without being called twice.
  hook(*f.p[1], [&] {
    f.o[2]->setActive(false);
    Engine::Destroy(*f.o[3]);
    f.p[1]->setEnabled(false);
    f.p[1]->setEnabled(true);
  });
  f.engine.runFrame(0.02f);
  EXPECT_EQ(f.take(GetParam().event), "a b");

  // Out and back in within one pass, after the cursor: called once.
  hook(*f.p[1], nullptr);
  f.o[2]->setActive(true);
  hook(*f.p[0], [&] {
    f.o[2]->setActive(false);
    f.o[2]->setActive(true);
  });
  f.engine.runFrame(0.02f);
  EXPECT_EQ(f.take(GetParam().event), "a b c");
}

INSTANTIATE_TEST_SUITE_P(EngineRunOrder, MidPhase,
                         ::testing::Values(PhaseCase{Where::Fixed, "fixedUpdate"}, PhaseCase{Where::Update, "update"},
                                           PhaseCase{Where::Late, "lateUpdate"}),
                         [](const auto& tp) { return std::string(tp.param.event); });

TEST(EngineRunOrder, AComponentAddedToAnOldObjectSortsByItsObject) {
  FourProbes f;
  f.o[0]->addComponent<Probe>(f.j, "a2", true);
  f.o[2]->setActive(false);
  f.o[2]->addComponent<Probe>(f.j, "c2", true);  // inactive: waits
  f.engine.runFrame(0.02f);
  EXPECT_EQ(f.take("update"), "a a2 b d");
  f.o[2]->setActive(true);
  f.engine.runFrame(0.02f);
  EXPECT_EQ(f.take("update"), "a a2 b c c2 d");
  f.engine.setPaused(true);
  EXPECT_EQ(f.take("pause"), "a a2 b c c2 d");
  f.engine.setPaused(false);
}

TEST(EngineRunOrder, StartsEnabledDuringTheStartPassFollowTheCursor) {
  Journal j;
  Engine engine;
  Probe& a = engine.createObject("A").addComponent<Probe>(j, "a");
  Probe& b = engine.createObject("B").addComponent<Probe>(j, "b");
  Probe& c = engine.createObject("C").addComponent<Probe>(j, "c");
  a.setEnabled(false);
  c.setEnabled(false);
  b.onStart = [&] {
    a.setEnabled(true);
    c.setEnabled(true);
  };
  j.take();
  engine.runFrame(0);
  EXPECT_EQ(j.take(), "b:start a:onEnable c:onEnable c:start");
  engine.runFrame(0);
  EXPECT_EQ(j.take(), "a:start");
}

TEST(EngineRunOrder, DestructionRunsInCreationOrderAndCallbacksMayDoomMore) {
  Journal j;
  Engine engine;
  std::vector<GameObject*> o;
  std::vector<DoomedProbe*> p;
  for (const char* label : {"a", "b", "c", "d"}) {
    o.push_back(&engine.createObject(label));
    p.push_back(&o.back()->addComponent<DoomedProbe>(j, label));
  }
  engine.runFrame(0);
  // c's end dooms b (before the cursor: next round) and d (after it: this round).
  p[2]->whenDestroyed = [&] {
    Engine::Destroy(*o[1]);
    Engine::Destroy(*o[3]);
  };
  j.take();
  Engine::Destroy(*o[2]);
  Engine::Destroy(*o[0]);
  engine.runFrame(0);
  EXPECT_EQ(j.take(),
            "a:onDisable a:onDestroy c:onDisable c:onDestroy d:onDisable d:onDestroy b:onDisable "
            "b:onDestroy");
  EXPECT_EQ(engine.objectCount(), 0u);
}

TEST(EngineRunOrder, InactiveAndPassiveComponentsAreInNoList) {
  Journal j;
  Engine engine;
  GameObject& pool = engine.createObject("Pool");
  for (int i = 0; i < 50; ++i) {
    GameObject& copy = engine.createObject("Copy", &pool);
    copy.addComponent<Probe>(j, "copy");
    copy.addComponent<Passive>();
  }
  pool.setActive(false);
  engine.createObject("Live").addComponent<Probe>(j, "live");
  HiddenUpdate& hidden = engine.createObject("Hidden").addComponent<HiddenUpdate>();
  engine.createObject("Idle").addComponent<Passive>();
  EXPECT_EQ(engine.runListSize(RunPhase::Start), 2u);  // live and hidden wait for start
  engine.runFrame(0.02f);
  engine.runFrame(0.02f);
  EXPECT_EQ(engine.runListSize(RunPhase::Start), 0u);
  EXPECT_EQ(engine.runListSize(RunPhase::Update), 2u);
  EXPECT_EQ(engine.runListSize(RunPhase::FixedUpdate), 1u);
  EXPECT_EQ(engine.runListSize(RunPhase::ApplicationPause), 1u);
  EXPECT_EQ(hidden.updates, 2);  // started in frame 1, updated in frames 1 and 2
}

TEST(EngineRunOrder, ManyRemovalsKeepTheOrderAndTheQueries) {
  Journal j;
  Engine engine;
  std::vector<GameObject*> objs;
  for (int i = 0; i < 300; ++i) {
    objs.push_back(&engine.createObject("o" + std::to_string(i)));
    objs.back()->addComponent<Probe>(j, std::to_string(i), true);
  }
  engine.runFrame(0);
  // Destroy all but every tenth: enough holes that the object list is squeezed.
  for (int i = 0; i < 300; ++i)
    if (i % 10 != 0) Engine::Destroy(*objs[static_cast<size_t>(i)]);
  engine.runFrame(0);
  EXPECT_EQ(engine.objectCount(), 30u);
  GameObject& late = engine.createObject("late");
  late.addComponent<Probe>(j, "late", true);
  Engine::Destroy(*objs[0]);
  engine.runFrame(0);
  j.take();
  engine.runFrame(0);
  std::string expected;
  for (int i = 10; i < 300; i += 10) expected += std::to_string(i) + ":update ";
  expected += "late:update";
  std::string updates;
  for (const auto& l : j.lines)
    if (l.ends_with(":update")) updates += (updates.empty() ? "" : " ") + l;
  EXPECT_EQ(updates, expected);
  EXPECT_EQ(engine.find("o290"), objs[290]);
  EXPECT_EQ(engine.find("o5"), nullptr);
  EXPECT_EQ(engine.find("late"), &late);
  EXPECT_EQ(engine.objectCount(), 30u);
}

}  // namespace
}  // namespace volley::engine
