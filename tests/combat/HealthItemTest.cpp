// Health items and their manager: the pop-out, the take, the removal and the clean-up rule.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "combat/HealthItem.h"
#include "combat/HealthsItemsManager.h"
#include "combat/PickupsTestSupport.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"

namespace volley::testing {
namespace {

// Puts health items on the board of a HealthsItemsManager in a walled room and checks their whole
// round trip: out of the pool, pushed away from the body, taken, and back into the pool. The board
// list and the pool's free count are two sides of one ledger, so the tests can check one against
// the other. Taking and removing are separate steps: TakeEffect changes the item's own state,
// while RemoveItem, CleanUp and the manager's destruction take it off the board.
class HealthItemTest : public PickupsTest {
 protected:
  void SetUp() override {
    PickupsTest::SetUp();
    // A walled 20 × 20 room, and the manager GameCore adds in code.
    loadMap(FloorObjects(20.0f) + R"(,
      {"name": "WallEast", "layer": "Obstacles", "position": [10.5, 1, 0], "scale": [1, 2, 22], "components": [{"type": "BoxCollider"}]},
      {"name": "WallWest", "layer": "Obstacles", "position": [-10.5, 1, 0], "scale": [1, 2, 22], "components": [{"type": "BoxCollider"}]},
      {"name": "WallNorth", "layer": "Obstacles", "position": [0, 1, 10.5], "scale": [22, 2, 1], "components": [{"type": "BoxCollider"}]},
      {"name": "WallSouth", "layer": "Obstacles", "position": [0, 1, -10.5], "scale": [22, 2, 1], "components": [{"type": "BoxCollider"}]},
      {"name": "GameCore"})");
    manager = &engine().find("GameCore")->addComponent<HealthsItemsManager>();
  }

  // An index is a place on the board, not an identity: removals shift the rest, so tests that need
  // one particular item keep a reference. at() throws when the board is too short.
  HealthItem& item(size_t i) { return *manager->healthOnBoard.at(i).get(); }
  static bool graphicsShown(HealthItem& h) {
    return h.transform().find(HealthItem::GraphicsName)->gameObject().activeSelf();
  }

  HealthsItemsManager* manager = nullptr;
};

TEST_F(HealthItemTest, SpawnedItemsPopOutOfTheBodyAndTheirPushFades) {
  const glm::vec3 body(0.0f, 1.0f, 0.0f);
  const int freeBefore = freeInPool(HealthItemTemplate);
  manager->SpawnHealthItem(body, 2);
  ASSERT_EQ(manager->healthOnBoard.size(), 2u);
  EXPECT_EQ(freeInPool(HealthItemTemplate), freeBefore - 2);
  EXPECT_EQ(GameCore::Match.Healths, manager);
  for (size_t i = 0; i < 2; ++i) {
    HealthItem& h = item(i);
    EXPECT_TRUE(h.gameObject().activeSelf());
    EXPECT_FALSE(h.taken);
    EXPECT_TRUE(graphicsShown(h));
    EXPECT_TRUE(h.gameObject().compareTag(HealthItem::Tag));
    EXPECT_FLOAT_EQ(h.spawnTime, engine::Time::time());
  }
  EXPECT_EQ(item(0).transform().position(), body);

  runFrames(5);
  // The speed after 5 frames is the yardstick for the fade: if it is 2.0 here, it must be below
  // 0.4 after 100 more frames. The push strength itself is left open, apart from the lower bound
  // of 0.5.
  const float early = glm::length(item(0).rb->velocity());
  const glm::vec3 moved = item(0).transform().position();
  EXPECT_GT(early, 0.5f);
  EXPECT_GT(std::hypot(moved.x, moved.z), 0.05f);
  EXPECT_FLOAT_EQ(moved.y, body.y);
  runFrames(100);
  EXPECT_LT(glm::length(item(0).rb->velocity()), early * 0.2f);
  // Drag stops it well inside the room; the two went different ways.
  const glm::vec3 a = item(0).transform().position(), b = item(1).transform().position();
  EXPECT_LT(std::hypot(a.x, a.z), 5.0f);
  EXPECT_GT(glm::distance(a, b), 0.01f);
}

TEST_F(HealthItemTest, TakingHidesTheItemAndPlaysItsParticlesAndReactivationResetsIt) {
  manager->SpawnHealthItem(glm::vec3(1.0f, 1.0f, 1.0f), 1);
  HealthItem& h = item(0);
  ASSERT_NE(h.particles, nullptr);
  const int64_t plays = h.particles->playCount();
  h.TakeEffect();
  EXPECT_TRUE(h.taken);
  EXPECT_FALSE(graphicsShown(h));
  EXPECT_EQ(h.particles->playCount(), plays + 1);
  EXPECT_EQ(manager->healthOnBoard.size(), 1u) << "the fighter asks for the removal later";

  manager->RemoveItem(h);
  EXPECT_TRUE(manager->healthOnBoard.empty());
  EXPECT_FALSE(h.gameObject().activeSelf());
  // The pool hands the same copy out again: untaken and shown.
  manager->SpawnHealthItem(glm::vec3(-2.0f, 1.0f, 0.0f), 1);
  // Comparing addresses proves the reuse; h could be kept as a reference because removal
  // deactivates the copy instead of destroying it.
  EXPECT_EQ(&item(0), &h);
  EXPECT_FALSE(h.taken);
  EXPECT_TRUE(graphicsShown(h));
}

TEST_F(HealthItemTest, RemovingAnItemThatIsNotOnTheBoardDoesNothing) {
  manager->SpawnHealthItem(glm::vec3(0.0f, 1.0f, 0.0f), 2);
  HealthItem& first = item(0);
  manager->RemoveItem(first);
  const int freeAfter = freeInPool(HealthItemTemplate);
  manager->RemoveItem(first);  // a second request for the same item
  EXPECT_EQ(manager->healthOnBoard.size(), 1u);
  EXPECT_EQ(freeInPool(HealthItemTemplate), freeAfter);

  HealthItem* stray = Core::GetFromPool<HealthItem>(HealthItemTemplate);  // never spawned by this manager
  ASSERT_NE(stray, nullptr);
  // The stray is active and has the right type, but it is not on healthOnBoard, and that decides:
  // it stays active and the board keeps its one item.
  manager->RemoveItem(*stray);
  EXPECT_TRUE(stray->gameObject().activeSelf());
  EXPECT_EQ(manager->healthOnBoard.size(), 1u);
}

TEST_F(HealthItemTest, CleanUpRemovesOnlyItemsThatAreBothFarAndOld) {
  struct Case {
    float age;             // seconds since activation
    glm::vec3 fromPlayer;  // the item's offset from the player
    bool removed;
  };
  const Case cases[] = {
      {1000.0f, {14.0f, 0.0f, 0.0f}, false},                                       // near, however old
      {14.9f, {16.0f, 0.0f, 0.0f}, false},                                         // far, not yet old
      {15.1f, {0.0f, 0.0f, -16.0f}, true},   {15.1f, {15.0f, 0.0f, 0.0f}, false},  // exactly 15 units is not farther
      {15.1f, {0.0f, 16.0f, 0.0f}, true},                                          // the distance counts height too
  };
  for (const Case& c : cases) {
    manager->SpawnHealthItem(glm::vec3(0.0f, 1.0f, 0.0f), 1);
    HealthItem& h = item(0);
    h.spawnTime = engine::Time::time() - c.age;
    // Subtracting the offset gives the player's place: with the item at (0, 1, 0) and an offset of
    // (16, 0, 0) the player stands at (-16, 1, 0).
    manager->CleanUp(h.transform().position() - c.fromPlayer);
    EXPECT_EQ(manager->healthOnBoard.empty(), c.removed)
        << "age " << c.age << ", offset " << c.fromPlayer.x << ", " << c.fromPlayer.y << ", " << c.fromPlayer.z;
    EXPECT_EQ(h.gameObject().activeSelf(), !c.removed);
    // A kept item has to leave before the next case, because item(0) must be the one that case
    // spawns.
    if (!manager->healthOnBoard.empty()) manager->RemoveItem(h);
  }
}

TEST_F(HealthItemTest, CleanUpWalksTheBoardFromLastToFirstAndKeepsTheRest) {
  manager->SpawnHealthItem(glm::vec3(0.0f, 1.0f, 0.0f), 3);
  // Held by reference because its index changes: it starts at 1 and is at 0 once the first item
  // has gone.
  HealthItem& keep = item(1);
  for (size_t i : {0u, 2u}) item(i).spawnTime = engine::Time::time() - 20.0f;
  keep.spawnTime = engine::Time::time();
  // At 100 units away all three items count as far, so age alone separates them: 20 seconds
  // against 0.
  manager->CleanUp(glm::vec3(0.0f, 1.0f, 100.0f));
  ASSERT_EQ(manager->healthOnBoard.size(), 1u);
  EXPECT_EQ(&item(0), &keep);
}

TEST_F(HealthItemTest, DestroyingTheManagerGivesEveryItemOnTheBoardBack) {
  const int freeBefore = freeInPool(HealthItemTemplate);
  manager->SpawnHealthItem(glm::vec3(0.0f, 1.0f, 0.0f), 3);
  ASSERT_EQ(freeInPool(HealthItemTemplate), freeBefore - 3);
  // The member pointer must not be used from here on, so the checks go through the pool count and
  // the static Match record.
  engine::Engine::Destroy(*manager);
  runFrames(1);
  EXPECT_EQ(freeInPool(HealthItemTemplate), freeBefore);
  EXPECT_EQ(GameCore::Match.Healths, nullptr);
}

}  // namespace
}  // namespace volley::testing
