// Object pools: filling, take order, growth, giving back, Core's named pools, timed return.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Core.h"
#include "core/CoreTestSupport.h"
#include "core/PoolController.h"
#include "core/ReturnToPool.h"
#include "platform/engine/Templates.h"

namespace volley::testing {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;

// Tells which registration of a template built a copy.
struct Marker : engine::Component {
  // Stays 0 unless a builder made by registerMarked sets it.
  int variant = 0;
};

// The builder captures variant by value, so each registration keeps its own number after this
// function returns.
void registerMarked(const std::string& name, int variant) {
  engine::Templates::Register(name, [variant](GameObject& obj) { obj.addComponent<Marker>().variant = variant; });
}

// Registers two templates before each test but makes no pools, and does not run start-up, so tests
// that need scenes call startFromFirst themselves.
class Pools : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    registerMarked("Spark", 1);
    registerMarked("Smoke", 1);
  }
  // Gives the position of a copy in the pool's list, or -1 when the pool does not know it, so
  // tests can check both the order of taking and ownership.
  static int indexOf(const PoolController& pool, const GameObject* obj) {
    for (size_t i = 0; i < pool.instanses.size(); ++i)
      if (pool.instanses[i].get() == obj) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(Pools, APoolHoldsInactiveCopiesNamedAfterTheTemplateThatSurviveSceneChanges) {
  startFromFirst();
  Core::CreatePool("Spark", 3);
  PoolController* pool = Core::FindPool("Spark");
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->gameObject().name(), "pool___Spark");
  ASSERT_EQ(pool->instanses.size(), 3u);
  for (const engine::ObjectRef& copy : pool->instanses) {
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name(), "Spark");
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->parent(), &pool->gameObject());
  }
  // The free copies hang below the pool's object, so they live through the load together with it.
  engine().scenes().LoadSceneAsync("Level2");
  runFrames(3);
  ASSERT_EQ(activeScene(), "Level2");
  ASSERT_NE(Core::FindPool("Spark"), nullptr);
  for (const engine::ObjectRef& copy : pool->instanses) EXPECT_TRUE(copy);
}

// The copy taken in Level2 dies with that scene. The next take builds a second one, so
// objectsNumber, which counts every copy built, reads 2 while the list holds only the single live
// copy.
TEST_F(Pools, ACopyTakenIntoASceneDiesWithItAndThePoolGrowsWhenItNextRunsDry) {
  startFromFirst();
  Core::CreatePool("Smoke", 1);
  engine().scenes().LoadSceneAsync("Level2");
  runFrames(3);
  ASSERT_EQ(activeScene(), "Level2");
  GameObject* taken = Core::GetFromPool("Smoke");
  ASSERT_NE(taken, nullptr);
  // Taken while the copy is alive; after the scene change the raw pointer must not be used, but
  // the reference can still be asked whether its object exists.
  engine::ObjectRef takenRef = taken->ref();
  engine().scenes().LoadSceneAsync("Level1");
  runFrames(3);
  ASSERT_EQ(activeScene(), "Level1");
  EXPECT_FALSE(takenRef) << "a copy left in the match scene goes with it";
  PoolController* pool = Core::FindPool("Smoke");
  ASSERT_NE(pool, nullptr);
  GameObject* next = Core::GetFromPool("Smoke");
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(pool->objectsNumber, 2);
  EXPECT_EQ(pool->instanses.size(), 1u) << "the lost copy is counted, not kept: a long session stays flat";
  EXPECT_EQ(pool->instanses[0].get(), next);
}

// Filled before a match, a pool hands out that many copies without building one; copies lost with
// an earlier scene do not count towards it.
TEST_F(Pools, ReservingFillsThePoolToThatManyLiveCopiesAndNeverShrinksIt) {
  startFromFirst();
  Core::CreatePool("Smoke", 1);
  engine().scenes().LoadSceneAsync("Level2");
  runFrames(3);
  ASSERT_NE(Core::GetFromPool("Smoke"), nullptr);  // lost with Level2
  engine().scenes().LoadSceneAsync("Level1");
  runFrames(3);
  PoolController* pool = Core::FindPool("Smoke");
  ASSERT_NE(pool, nullptr);
  // The only copy was lost with Level2, so all four have to be built. Counting the lost one would
  // build just three.
  pool->Reserve(4);
  EXPECT_EQ(pool->freeCount(), 4);
  // The engine's count of created objects shows whether a take built anything, which the pool's
  // own numbers could hide.
  const int64_t built = engine().objectsCreated();
  for (int i = 0; i < 4; ++i) ASSERT_NE(Core::GetFromPool("Smoke"), nullptr);
  EXPECT_EQ(engine().objectsCreated(), built) << "the reserved copies were all ready";
  // All four copies are handed out here and none is free, yet nothing is built: the number asked
  // for is compared with the live copies, used ones included.
  pool->Reserve(2);
  EXPECT_EQ(pool->instanses.size(), 4u);
}

// The second call differs in both size and template, so a size of 2 and variant 1 show that it
// neither refilled nor replaced the pool.
TEST_F(Pools, CreatingAPoolTwiceForOneNameKeepsTheFirst) {
  Core::CreatePool("Spark", 2);
  registerMarked("Spark", 2);
  Core::CreatePool("Spark", 5);
  ASSERT_EQ(Core::FindPool("Spark")->instanses.size(), 2u);
  Marker* taken = Core::GetFromPool<Marker>("Spark");
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->variant, 1);
}

// A pool of 3 hands out index 2, then 1, then 0. With 0 and 2 given back the next take gives 2;
// with none free a copy is added at index 3 and the size becomes 4.
TEST_F(Pools, TakingPrefersTheHighestFreeIndexAndGrowsByOneWhenNoneIsFree) {
  struct Case {
    const char* name;
    std::vector<int> freeIndices;  // after every copy of a pool of 3 has been taken
    int expectedIndex;
    size_t expectedSize;
  };
  const Case cases[] = {
      {"copies 0 and 2 free", {0, 2}, 2, 3},
      {"only copy 1 free", {1}, 1, 3},
      {"all free again", {0, 1, 2}, 2, 3},
      {"none free", {}, 3, 4},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case gets its own name, since creating a pool again under a used name would keep the
    // old one with its copies taken.
    const std::string name = "Case" + std::to_string(n++);
    registerMarked(name, 1);
    Core::CreatePool(name, 3);
    PoolController& pool = *Core::FindPool(name);
    std::vector<GameObject*> taken;
    for (int i = 0; i < 3; ++i) taken.push_back(Core::GetFromPool(name));
    EXPECT_EQ(indexOf(pool, taken[0]), 2) << c.name << ": a full pool hands out its last copy first";
    // Copies are picked by their index in the list, so the case table does not depend on the order
    // in which they were taken.
    for (int i : c.freeIndices) Core::ReturnToPool(*pool.instanses[static_cast<size_t>(i)]);

    GameObject* next = Core::GetFromPool(name);
    ASSERT_NE(next, nullptr) << c.name;
    EXPECT_EQ(indexOf(pool, next), c.expectedIndex) << c.name;
    EXPECT_EQ(pool.instanses.size(), c.expectedSize) << c.name;
    EXPECT_EQ(pool.objectsNumber, static_cast<int>(c.expectedSize)) << c.name;
    EXPECT_TRUE(next->activeSelf()) << c.name;
    // Taking a copy also detaches it from the pool's object, which is why it belongs to the scene
    // and can be lost with it.
    EXPECT_EQ(next->parent(), nullptr) << c.name << ": placed at the scene root";
  }
}

TEST_F(Pools, APoolThatGrowsStillKnowsEveryCopyItHandedOut) {
  Core::CreatePool("Spark", 2);
  PoolController& pool = *Core::FindPool("Spark");
  GameObject* first = Core::GetFromPool("Spark");
  GameObject* second = Core::GetFromPool("Spark");
  // The new copy must join the pool's list like the first two; otherwise it could not be
  // recognised when given back.
  GameObject* third = Core::GetFromPool("Spark");  // runs dry: grows by one
  ASSERT_TRUE(first && second && third);
  ASSERT_EQ(pool.instanses.size(), 3u);
  for (GameObject* copy : {first, second, third}) {
    EXPECT_NE(indexOf(pool, copy), -1) << "every copy handed out is still the pool's";
    Core::ReturnToPool(*copy);
    EXPECT_FALSE(copy->activeSelf()) << "given back, so put away";
    EXPECT_EQ(copy->parent(), &pool.gameObject());
  }
  // All three copies are free again, so this take leaves the size at 3.
  Core::GetFromPool("Spark");
  EXPECT_EQ(pool.instanses.size(), 3u) << "a free copy is taken before the pool grows again";
}

// A pool accepts only copies in its own list; anything else is left as it is, still active and at
// the scene root.
TEST_F(Pools, GivingBackAnObjectOfAnotherPoolChangesNeitherPool) {
  Core::CreatePool("Spark", 2);
  Core::CreatePool("Smoke", 2);
  PoolController& sparks = *Core::FindPool("Spark");
  PoolController& smokes = *Core::FindPool("Smoke");
  GameObject* spark = Core::GetFromPool("Spark");
  ASSERT_NE(spark, nullptr);

  // Called on the pool directly, because Core::ReturnToPool would find the right pool by the
  // object's name.
  smokes.Return(*spark);
  EXPECT_EQ(smokes.freeCount(), 2);
  EXPECT_EQ(smokes.instanses.size(), 2u);
  // Still one of two free, as the taken spark was not given back to its own pool either.
  EXPECT_EQ(sparks.freeCount(), 1);
  EXPECT_TRUE(spark->activeSelf());
  EXPECT_EQ(spark->parent(), nullptr);

  Core::ReturnToPool(*spark);
  EXPECT_EQ(sparks.freeCount(), 2);
  EXPECT_FALSE(spark->activeSelf());
  EXPECT_EQ(spark->parent(), &sparks.gameObject());
}

// The form that returns a component must cope with getting no object as well. For a return, the
// name looked up is that of the object itself, hence "Stray" in the second message.
TEST_F(Pools, AnUnknownPoolNameIsLoggedAndGivesNothing) {
  LogCapture log;
  EXPECT_EQ(Core::GetFromPool("Nothing"), nullptr);
  EXPECT_EQ(Core::GetFromPool<Marker>("Nothing"), nullptr);
  EXPECT_TRUE(log.contains(LogLevel::Error, "there is no pool with the name Nothing"));
  GameObject& stray = engine().createObject("Stray");
  Core::ReturnToPool(stray);
  EXPECT_TRUE(log.contains(LogLevel::Error, "there is no pool with the name Stray"));
  EXPECT_TRUE(stray.activeSelf());
}

// The pool is made and can be found, but no copy can be built. A take then gives null after the
// failed growth instead of trying again for ever.
TEST_F(Pools, APoolOfAnUnknownTemplateStaysEmptyAndNeverLoops) {
  LogCapture log;
  Core::CreatePool("NoSuchTemplate", 3);
  PoolController* pool = Core::FindPool("NoSuchTemplate");
  ASSERT_NE(pool, nullptr);
  EXPECT_TRUE(pool->instanses.empty());
  EXPECT_EQ(Core::GetFromPool("NoSuchTemplate"), nullptr);
}

// The 2 s count from the last time the object was enabled. Had the first second still counted, the
// copy would be gone at 2.5 s, where the test finds it active.
TEST_F(Pools, ATimedReturnRestartsItsCountWhenTheObjectIsEnabledAgain) {
  engine::Templates::Register("Flash", [](GameObject& obj) { obj.addComponent<ReturnToPool>().delay = 2.0f; });
  Core::CreatePool("Flash", 1);
  GameObject* flash = Core::GetFromPool("Flash");
  ASSERT_NE(flash, nullptr);
  runFrames(10, 0.1f);  // 1 s
  flash->setActive(false);
  flash->setActive(true);
  runFrames(15, 0.1f);  // 2.5 s since taken, 1.5 s since enabled again
  EXPECT_TRUE(flash->activeSelf());
  runFrames(7, 0.1f);  // 2.2 s since enabled again
  EXPECT_FALSE(flash->activeSelf());
  // Being inactive is not enough: the copy must be counted as free and hang below the pool again,
  // which shows that the timer gave it back and did not just switch it off.
  EXPECT_EQ(Core::FindPool("Flash")->freeCount(), 1);
  EXPECT_EQ(flash->parent(), &Core::FindPool("Flash")->gameObject());
}

}  // namespace
}  // namespace volley::testing
