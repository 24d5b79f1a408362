// Object and component lifecycle: awake, enable, start, per-frame calls and deferred destruction.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/Templates.h"

namespace volley::engine {
namespace {

using testing::Journal;
using testing::Probe;

// Exactly one fixed step long, so a frame of this length goes through every phase. Probes made
// without the frames flag keep those calls out of the journal.
constexpr float kFrame = 0.02f;

// A parent "P" (probe p) with one child "C" (probe c), built from a template.
struct World {
  // Must stay declared before the engine. Members are destroyed in reverse order, and the engine's
  // teardown makes the probes write their last lines here.
  Journal journal;
  Engine engine;
  GameObject* parent = nullptr;
  GameObject* child = nullptr;
  Probe* p = nullptr;
  Probe* c = nullptr;

  World() {
    Templates::Clear();
    // The builder captures this, so a World must stay where it was constructed, and the template
    // may be used only while it lives. The next World clears the registry before registering its
    // own.
    Templates::Register("Pair", [this](GameObject& obj) {
      p = &obj.addComponent<Probe>(journal, "p");
      GameObject& kid = engine.createObject("C", &obj);
      c = &kid.addComponent<Probe>(journal, "c");
    });
  }
  // Until this runs, all four pointers are null. The builder fills p and c during instantiate; the
  // two object pointers are set afterwards.
  void build() {
    parent = engine.instantiate("Pair");
    child = &parent->transform().getChild(0)->gameObject();
  }
};

TEST(GameObjectLifecycle, TemplateAwakesDepthFirstAfterWholeObjectIsBuiltAndStartsNextFrame) {
  World w;
  w.build();
  EXPECT_EQ(w.journal.take(), "p:awake p:onEnable c:awake c:onEnable");
  w.engine.runFrame(kFrame);
  EXPECT_EQ(w.journal.take(), "p:start c:start");
  // A second frame logs nothing, which shows that start runs once per component and not once per
  // frame.
  w.engine.runFrame(kFrame);
  EXPECT_EQ(w.journal.take(), "");
}

TEST(GameObjectLifecycle, TransitionsOfABuiltAndStartedPair) {
  struct Case {
    const char* name;
    std::function<void(World&)> act;
    const char* expected;  // what the probes log during act and the frame after it
  };
  const Case cases[] = {
      {"deactivate parent", [](World& w) { w.parent->setActive(false); }, "p:onDisable c:onDisable"},
      {"deactivate, reactivate",
       [](World& w) {
         w.parent->setActive(false);
         w.parent->setActive(true);
       },
       "p:onDisable c:onDisable p:onEnable c:onEnable"},
      {"deactivate twice",
       [](World& w) {
         w.parent->setActive(false);
         w.parent->setActive(false);
       },
       "p:onDisable c:onDisable"},
      {"deactivate child only", [](World& w) { w.child->setActive(false); }, "c:onDisable"},
      {"inactive child under reactivated parent stays quiet",
       [](World& w) {
         // The child's own flag stays off, so switching the parent back on wakes only p. The
         // parent's deactivation does not log c again either, since c was already disabled.
         w.child->setActive(false);
         w.parent->setActive(false);
         w.parent->setActive(true);
       },
       "c:onDisable p:onDisable p:onEnable"},
      {"disable, enable component",
       [](World& w) {
         w.c->setEnabled(false);
         w.c->setEnabled(true);
       },
       "c:onDisable c:onEnable"},
      {"destroy child", [](World& w) { Engine::Destroy(*w.child); }, "c:onDisable c:onDestroy"},
      {"destroy parent", [](World& w) { Engine::Destroy(*w.parent); },
       "p:onDisable p:onDestroy c:onDisable c:onDestroy"},
      {"destroy inactive parent",
       [](World& w) {
         // Deactivating has already sent onDisable to both, so destruction adds only the two
         // onDestroy calls. For an active pair each object gets onDisable and onDestroy together
         // before the child's turn.
         w.parent->setActive(false);
         Engine::Destroy(*w.parent);
       },
       "p:onDisable c:onDisable p:onDestroy c:onDestroy"},
      {"destroy component", [](World& w) { Engine::Destroy(*w.c); }, "c:onDisable c:onDestroy"},
      {"destroy twice",
       [](World& w) {
         // The first call only marks the child, and it is freed at the end of the frame. The
         // reference is thus still valid for the second call, which must not queue the callbacks
         // again.
         Engine::Destroy(*w.child);
         Engine::Destroy(*w.child);
       },
       "c:onDisable c:onDestroy"},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    // Each case needs a fresh pair, because the actions leave objects inactive or destroyed.
    World w;
    w.build();
    w.engine.runFrame(kFrame);
    w.journal.take();
    tc.act(w);
    // Destruction is deferred, so the destroy cases log nothing until this frame ends.
    w.engine.runFrame(kFrame);
    w.engine.runFrame(kFrame);  // nothing more may come later
    EXPECT_EQ(w.journal.take(), tc.expected);
  }
}

TEST(GameObjectLifecycle, ObjectInactiveFromBirthAwakesOnlyWhenActivated) {
  Journal journal;
  Engine engine;
  GameObject& obj = engine.createObject("Dormant");
  // Has to come before addComponent: on an active object the component would awake as soon as it
  // is added.
  obj.setActive(false);
  obj.addComponent<Probe>(journal, "d");
  engine.runFrame(kFrame);
  EXPECT_EQ(journal.take(), "");

  obj.setActive(true);
  // Activation wakes and enables at once, without a frame; start is left to the next frame.
  EXPECT_EQ(journal.take(), "d:awake d:onEnable");
  engine.runFrame(kFrame);
  EXPECT_EQ(journal.take(), "d:start");
}

TEST(GameObjectLifecycle, NeverAwokenObjectIsDestroyedWithoutCallbacks) {
  Journal journal;
  Engine engine;
  GameObject& obj = engine.createObject("Dormant");
  obj.setActive(false);
  obj.addComponent<Probe>(journal, "d");
  // The reference is taken while the object exists, and it can still be asked afterwards whether
  // the object is gone.
  ObjectRef ref = obj.ref();
  Engine::Destroy(obj);
  engine.runFrame(kFrame);
  // onDisable and onDestroy answer earlier onEnable and awake calls. This component had neither,
  // so it is removed silently.
  EXPECT_EQ(journal.take(), "");
  EXPECT_FALSE(ref);
}

TEST(GameObjectLifecycle, DisabledComponentAwakesButStartsOnlyOnceEnabled) {
  Journal journal;
  Engine engine;
  GameObject& obj = engine.createObject("Obj");
  // The object is put to sleep so that the component can be disabled before its awake. Otherwise
  // addComponent would log onEnable right away.
  obj.setActive(false);
  Probe& probe = obj.addComponent<Probe>(journal, "q");
  probe.setEnabled(false);
  obj.setActive(true);
  engine.runFrame(kFrame);
  // Awake follows the object's activation, while onEnable, start and the per-frame calls also need
  // the component to be enabled.
  EXPECT_EQ(journal.take(), "q:awake");
  EXPECT_EQ(probe.updates, 0);

  probe.setEnabled(true);
  engine.runFrame(kFrame);
  EXPECT_EQ(journal.take(), "q:onEnable q:start");
  EXPECT_EQ(probe.updates, 1);
}

TEST(GameObjectLifecycle, StartComesBeforeTheFirstFixedUpdateAndUpdate) {
  Journal journal;
  Engine engine;
  engine.createObject("A").addComponent<Probe>(journal, "a", true);
  journal.take();
  // One fixed step fits in exactly, so each phase appears once and the order can be read in full.
  engine.runFrame(0.02f);
  EXPECT_EQ(journal.take(), "a:start a:fixedUpdate a:update a:lateUpdate");
}

TEST(GameObjectLifecycle, ObjectsMadeDuringUpdateWaitForTheNextFrame) {
  Journal journal;
  Engine engine;
  Probe& spawner = engine.createObject("Spawner").addComponent<Probe>(journal, "s", true);
  // Gets the spawner's own start out of the way. The three frames add up to 0.012 s, below one
  // step of 0.02 s, so no fixedUpdate turns up anywhere in this test.
  engine.runFrame(0.01f);  // too short for a fixed step
  journal.take();
  bool spawned = false;
  spawner.onUpdate = [&] {
    // exchange returns the old value, so the first update spawns and later ones return here.
    if (std::exchange(spawned, true)) return;
    engine.createObject("New").addComponent<Probe>(journal, "n", true);
  };
  engine.runFrame(0.001f);
  // The new object awakes inside createObject and addComponent, in the middle of the spawner's
  // update, yet gets neither update nor lateUpdate in this frame.
  EXPECT_EQ(journal.take(), "s:update n:awake n:onEnable s:lateUpdate");
  engine.runFrame(0.001f);
  // Starts run before any update, so n's start precedes s's update even though s is older.
  EXPECT_EQ(journal.take(), "n:start s:update n:update s:lateUpdate n:lateUpdate");
}

TEST(GameObjectLifecycle, ComponentsAddedDuringStartStartOnTheNextFrame) {
  Journal journal;
  Engine engine;
  GameObject& obj = engine.createObject("Obj");
  Probe& first = obj.addComponent<Probe>(journal, "a");
  // Adds to the component list while the engine is going through pending starts. The newcomer
  // awakes at once but is not taken into that pass.
  first.onStart = [&] { obj.addComponent<Probe>(journal, "b"); };
  journal.take();
  engine.runFrame(0.001f);
  EXPECT_EQ(journal.take(), "a:start b:awake b:onEnable");
  engine.runFrame(0.001f);
  EXPECT_EQ(journal.take(), "b:start");
}

TEST(GameObjectDestruction, IsDeferredToTheEndOfTheFrameThenRefsReadNull) {
  Journal journal;
  Engine engine;
  Probe& killer = engine.createObject("Killer").addComponent<Probe>(journal, "k");
  GameObject& victim = engine.createObject("Victim");
  Probe& probe = victim.addComponent<Probe>(journal, "v");
  GameObject& kid = engine.createObject("Kid", &victim);
  ObjectRef victimRef = victim.ref();
  ObjectRef kidRef = kid.ref();
  Ref<Probe> probeRef = victim.getComponentRef<Probe>();
  engine.runFrame(0.001f);
  const size_t before = engine.objectCount();

  bool sawAliveInLateUpdate = false;
  int updatesInLateUpdate = -1;  // read while the probe still exists: it is freed at the frame's end
  // The killer was created first and so updates first; the victim is already marked when its own
  // turn comes.
  killer.onUpdate = [&] { Engine::Destroy(victim); };
  killer.onLateUpdate = [&] {
    // Between the call and the frame's end both facts hold: the references still resolve, and the
    // objects already report themselves destroyed. The mark reaches the child at once as well.
    sawAliveInLateUpdate = victimRef && kidRef && victimRef->isDestroyed() && kidRef->isDestroyed();
    updatesInLateUpdate = probe.updates;
  };
  const int updatesBefore = probe.updates;
  engine.runFrame(0.001f);

  EXPECT_TRUE(sawAliveInLateUpdate);
  EXPECT_EQ(updatesInLateUpdate, updatesBefore);  // destroyed before its turn: not updated
  EXPECT_FALSE(victimRef);
  EXPECT_FALSE(kidRef);
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(victimRef.get(), nullptr);
  // Two fewer: the victim and its child.
  EXPECT_EQ(engine.objectCount(), before - 2);
  EXPECT_EQ(engine.find("Victim"), nullptr);
}

TEST(GameObjectDestruction, DestroyedComponentIsHiddenAtOnceAndRemovedAtFrameEnd) {
  Journal journal;
  Engine engine;
  GameObject& obj = engine.createObject("Obj");
  Probe& probe = obj.addComponent<Probe>(journal, "a");
  Ref<Probe> ref = obj.getComponentRef<Probe>();
  Engine::Destroy(probe);
  // Lookup hides the component as soon as it is marked, while a reference taken earlier still
  // resolves until the frame ends. The two ways of reaching it differ during that time.
  EXPECT_EQ(obj.getComponent<Probe>(), nullptr);
  EXPECT_TRUE(ref);
  engine.runFrame(0.001f);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(obj.components().empty());
}

TEST(GameObjectDestruction, CallbacksMayDestroyMoreAndCreateObjects) {
  Journal journal;
  Engine engine;
  GameObject& a = engine.createObject("A");
  Probe& pa = a.addComponent<Probe>(journal, "a");
  GameObject& b = engine.createObject("B");
  b.addComponent<Probe>(journal, "b");
  ObjectRef bRef = b.ref();
  struct OnDestroy : Component {
    std::function<void()> fn;
    void onDestroy() override { fn(); }
  };
  // Runs during the cleanup at the frame's end. Only one frame follows the destruction of A, so B
  // must be finished in the same cleanup and not be left for another frame. The object created
  // here must survive it.
  a.addComponent<OnDestroy>().fn = [&] {
    Engine::Destroy(b);
    engine.createObject("Made while dying");
  };
  (void)pa;
  engine.runFrame(0.001f);
  journal.take();
  Engine::Destroy(a);
  engine.runFrame(0.001f);
  EXPECT_EQ(journal.take(), "a:onDisable a:onDestroy b:onDisable b:onDestroy");
  EXPECT_FALSE(bRef);
  EXPECT_NE(engine.find("Made while dying"), nullptr);
}

TEST(GameObjectScenes, PersistenceFollowsTheRootAndDetachedObjectsKeepTheirScene) {
  Engine engine;
  GameObject& root = engine.createObject("Root");
  GameObject& kid = engine.createObject("Kid", &root);
  EXPECT_EQ(root.sceneId(), engine.scenes().activeSceneId());
  EXPECT_FALSE(kid.isPersistent());

  // The child is not passed in, but it follows its root into scene 0, where persistent objects are
  // kept.
  engine.dontDestroyOnLoad(root);
  EXPECT_TRUE(kid.isPersistent());
  EXPECT_EQ(kid.sceneId(), 0);

  // Once detached, the child is a root of its own. It stays in the scene it was in, so it remains
  // persistent until it is moved explicitly.
  kid.transform().setParent(nullptr);
  EXPECT_TRUE(kid.isPersistent());
  engine.moveToActiveScene(kid);
  EXPECT_FALSE(kid.isPersistent());
  EXPECT_EQ(kid.sceneId(), engine.scenes().activeSceneId());

  testing::QuietLog quiet;
  LogCapture log;
  GameObject& grandKid = engine.createObject("GrandKid", &kid);
  // Persistence is decided by the root, so a child cannot have it alone. The call changes nothing
  // and logs a warning with the object's name.
  engine.dontDestroyOnLoad(grandKid);  // not a root: refused
  EXPECT_FALSE(grandKid.isPersistent());
  EXPECT_TRUE(log.contains(LogLevel::Warning, "GrandKid"));
}

TEST(GameObjectQueries, FindAndTagSearchSkipInactiveAndDestroyedObjects) {
  Engine engine;
  GameObject& a = engine.createObject("Same");
  a.setTag("Enemy");
  GameObject& b = engine.createObject("Same");
  b.setTag("Enemy");
  a.setActive(false);
  // The first object has the same name and was created earlier, but it is inactive, so the search
  // goes on to the second.
  EXPECT_EQ(engine.find("Same"), &b);
  EXPECT_EQ(engine.findGameObjectsWithTag("Enemy"), std::vector<GameObject*>{&b});
  Engine::Destroy(b);
  // No frame has run since the destruction: searches leave out marked objects before they are
  // freed.
  EXPECT_EQ(engine.find("Same"), nullptr);
  EXPECT_TRUE(engine.findGameObjectsWithTag("Enemy").empty());
}

}  // namespace
}  // namespace volley::engine
