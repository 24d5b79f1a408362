// The bonus spawner: the grid from the corners, placing, refilling, collecting, and the stands.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/BonusesSpawner.h"
#include "combat/PickupsTestSupport.h"
#include "combat/PowerUp.h"
#include "platform/engine/Log.h"

namespace volley::testing {
namespace {

// Runs the bonus spawner on small generated maps and checks how it picks cells, fills up to its
// maximum, gives points up on collection and finds ready stands. Each test loads a map through
// loadSpawnerMap or by hand, which sets the spawner pointer, and then either joins the room to
// start filling or calls for single attempts. Tests that need a known cell first steer the game's
// shared random generator. Points are borrowed from a pool, so several tests compare its free
// count before and after.
class BonusesSpawnerTest : public PickupsTest {
 protected:
  // A map with a floor, the bonus area and the spawner (MaxBonuses as given).
  void loadSpawnerMap(float x0, float z0, float x1, float z1, int maxBonuses, const std::string& extra = "") {
    // The extra text lands inside the map's object list, right after the GameCore object, so a
    // non-empty one must begin with a comma.
    loadMap(FloorObjects() + ",\n" + BonusAreaObject(x0, z0, x1, z1) +
            R"(, {"name": "GameCore", "components": [{"type": "BonusesSpawner", "MaxBonuses": )" +
            std::to_string(maxBonuses) + "}]}" + extra);
    spawner = engine().findObjectOfType<BonusesSpawner>();
    ASSERT_NE(spawner, nullptr);
  }

  // Moves the game's generator forward until its next two draws are the cell (x, z) of the
  // spawner's grid, so the next spawn attempt starts there.
  void steerNextCell(int x, int z) {
    engine::RandomGenerator& game = engine::Random::generator();
    for (int i = 0; i < 1000000; ++i) {
      // The trial draws are made on a copy of the state, so testing a position does not use up the
      // game's own numbers.
      engine::RandomGenerator probe;
      probe.setState(game.state());
      // Column first, then row, with the same bounds as the spawner's own draw. If the spawner
      // drew in another order, or drew something else first, the steered cell would be wrong.
      const int px = probe.range(spawner->minx, spawner->maxx + 1);
      const int pz = probe.range(spawner->minz, spawner->maxz + 1);
      if (px == x && pz == z) return;
      // Advances by one raw number, because the wanted pair may begin at any place in the
      // sequence. A grid of 20 by 9 cells has 180 pairs, so a match normally comes long before the
      // limit.
      game.nextU32();
    }
    FAIL() << "no generator state draws the cell " << x << ", " << z;
  }

  // Every placed point as its cell.
  std::vector<std::pair<int, int>> placedCells() const {
    std::vector<std::pair<int, int>> cells;
    for (int x = spawner->minx; x <= spawner->maxx; ++x)
      for (int z = spawner->minz; z <= spawner->maxz; ++z)
        if (spawner->PointAt(x, z)) cells.emplace_back(x, z);
    return cells;
  }

  BonusesSpawner* spawner = nullptr;
};

TEST_F(BonusesSpawnerTest, GridBoundsAreTheCornersTruncatedTowardZero) {
  struct Case {
    float x0, z0, x1, z1;
    int minx, minz, maxx, maxz;
  };
  // Negative corners show the difference from rounding down: -10.4 becomes -10 and not -11, and
  // -0.6 becomes 0. On the positive side 3.999 becomes 3.
  const Case cases[] = {
      {-10.4f, -3.7f, 9.8f, 5.2f, -10, -3, 9, 5},
      {-0.6f, 0.9f, 3.999f, 4.0f, 0, 0, 3, 4},
      {-7.0f, -7.0f, -1.5f, -2.2f, -7, -7, -1, -2},
  };
  for (const Case& c : cases) {
    // Every pass loads a new map and replaces the spawner pointer, so nothing from the previous
    // pass may be kept.
    loadSpawnerMap(c.x0, c.z0, c.x1, c.z1, 0);
    EXPECT_EQ(spawner->minx, c.minx);
    EXPECT_EQ(spawner->minz, c.minz);
    EXPECT_EQ(spawner->maxx, c.maxx);
    EXPECT_EQ(spawner->maxz, c.maxz);
    EXPECT_FALSE(spawner->isEnabled);
  }
}

TEST_F(BonusesSpawnerTest, AnOddRandomCellIsRaisedToTheNextEvenCell) {
  loadSpawnerMap(-10.4f, -3.7f, 9.8f, 5.2f, 10);
  // Both coordinates are odd, so each goes up by one: -9 to -8 and 3 to 4.
  steerNextCell(-9, 3);
  ASSERT_TRUE(spawner->spawnRandomPoint());
  const auto cells = placedCells();
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0], std::make_pair(-8, 4));
  // Placed near its cell (within the offset), slightly above the ground.
  const glm::vec3 p = spawner->PointAt(-8, 4)->transform().position();
  EXPECT_LT(std::hypot(p.x + 8.0f, p.z - 4.0f), BonusesSpawner::SampleRadius);
  EXPECT_FLOAT_EQ(p.y, BonusesSpawner::PointHeight);
  EXPECT_EQ(spawner->pointsNumber, 1);
}

TEST_F(BonusesSpawnerTest, ATakenCellWalksOnAndWrapsToTheFirstColumnOfTheNextEvenRow) {
  // The corner at 9.5 truncates to a maxx of 9, so the last even column is 8 and a step of two
  // from there leaves the grid.
  loadSpawnerMap(-10.0f, 0.0f, 9.5f, 4.0f, 10);
  steerNextCell(8, 2);
  // Saved before the first attempt, because that attempt itself draws numbers and moves the
  // generator on.
  const engine::RandomGenerator::State start = engine::Random::generator().state();
  ASSERT_TRUE(spawner->spawnRandomPoint());
  ASSERT_NE(spawner->PointAt(8, 2), nullptr);
  // The same draws again: (8, 2) is taken, x = 10 is past maxx 9, so the row moves on.
  engine::Random::generator().setState(start);
  ASSERT_TRUE(spawner->spawnRandomPoint());
  // The walk goes from 8 to 10, past 9, so x returns to minx -10 and z goes from 2 to 4.
  EXPECT_NE(spawner->PointAt(-10, 4), nullptr);
  EXPECT_EQ(spawner->pointsNumber, 2);
}

TEST_F(BonusesSpawnerTest, JoiningFillsToMaxBonusesOnEvenCellsAndRefillingNeverGoesAbove) {
  // Even lower bounds: a walk that wraps lands on an even cell too.
  loadSpawnerMap(-10.4f, -4.7f, 9.8f, 5.2f, 6);
  runFrames(5);
  EXPECT_EQ(spawner->pointsNumber, 0) << "nothing is placed before the room is joined";

  spawner->OnJoinedRoomCustom();
  EXPECT_TRUE(spawner->isEnabled);
  EXPECT_EQ(spawner->pointsNumber, 6);
  for (const auto& [x, z] : placedCells()) {
    EXPECT_EQ(x % 2, 0);
    EXPECT_EQ(z % 2, 0);
  }

  const auto cells = placedCells();
  // Collecting two of the six points leaves four, which gives the refill room to work.
  ASSERT_TRUE(spawner->TryToGetPoint(cells[0].first, cells[0].second));
  ASSERT_TRUE(spawner->TryToGetPoint(cells[1].first, cells[1].second));
  EXPECT_EQ(spawner->pointsNumber, 4);
  runFrames(1);  // one physics step, one attempt
  EXPECT_EQ(spawner->pointsNumber, 5);
  // A single attempt may fail, so the last point gets many. The attempts after the sixth point
  // must add nothing.
  runFrames(50);
  EXPECT_EQ(spawner->pointsNumber, 6);
  EXPECT_EQ(placedCells().size(), 6u);
}

TEST_F(BonusesSpawnerTest, ACellIsCollectedOnceAndItsPointGoesBackToThePool) {
  loadSpawnerMap(-4.0f, -4.0f, 4.0f, 4.0f, 1);
  spawner->OnJoinedRoomCustom();
  ASSERT_EQ(placedCells().size(), 1u);
  const auto [x, z] = placedCells()[0];
  engine::GameObject* point = spawner->PointAt(x, z);
  // Taken after the spawn, so one more free object later can only be the collected point.
  const int freeBefore = freeInPool(BottleTemplate);

  EXPECT_TRUE(spawner->TryToGetPoint(x, z));
  EXPECT_FALSE(point->activeSelf());
  EXPECT_EQ(freeInPool(BottleTemplate), freeBefore + 1);
  EXPECT_EQ(spawner->pointsNumber, 0);
  // A second collection of the same cell must fail and leave the count at 0, not push it below.
  EXPECT_FALSE(spawner->TryToGetPoint(x, z));
  EXPECT_EQ(spawner->pointsNumber, 0);
  // Empty cells and cells outside the grid answer false.
  for (const auto& [cx, cz] : std::vector<std::pair<int, int>>{{x + 1, z}, {-5, 0}, {0, 5}, {1000, 1000}, {0, 1000}})
    EXPECT_FALSE(spawner->TryToGetPoint(cx, cz)) << cx << ", " << cz;
}

TEST_F(BonusesSpawnerTest, CellsOffTheWalkableFloorAreNeverUsed) {
  // The bonus area lies beyond the 40 × 40 floor: every sample fails, every attempt gives up.
  loadSpawnerMap(30.0f, 30.0f, 40.0f, 40.0f, 20);
  // This call has to return although no point can ever be placed, so filling must be limited by
  // attempts and not by reaching the maximum of 20.
  spawner->OnJoinedRoomCustom();
  runFrames(10);
  EXPECT_EQ(spawner->pointsNumber, 0);
  EXPECT_TRUE(placedCells().empty());
}

TEST_F(BonusesSpawnerTest, AMapWithoutCornersHasNoGridAndSaysSo) {
  // Opened before the map loads, so the warning is caught whether it is logged during loading or
  // on joining.
  engine::LogCapture log;
  loadMap(FloorObjects() + R"(, {"name": "GameCore", "components": [{"type": "BonusesSpawner", "MaxBonuses": 5}]})");
  spawner = engine().findObjectOfType<BonusesSpawner>();
  ASSERT_NE(spawner, nullptr);
  spawner->OnJoinedRoomCustom();
  runFrames(3);
  EXPECT_EQ(spawner->pointsNumber, 0);
  EXPECT_FALSE(spawner->TryToGetPoint(0, 0));
  EXPECT_TRUE(
      log.contains(engine::LogLevel::Warning, "BonusesSpawner: no bonus area corners, no bonus points on this map"));
}

TEST_F(BonusesSpawnerTest, DestroyingTheSpawnerGivesEveryPointBack) {
  loadSpawnerMap(-6.0f, -6.0f, 6.0f, 6.0f, 8);
  // Counted before joining, so it still includes the eight points that the spawner is about to
  // borrow.
  const int freeBefore = freeInPool(BottleTemplate);
  spawner->OnJoinedRoomCustom();
  ASSERT_EQ(spawner->pointsNumber, 8);
  EXPECT_EQ(freeInPool(BottleTemplate), freeBefore - 8);
  engine::Engine::Destroy(spawner->gameObject());
  runFrames(1);
  EXPECT_EQ(freeInPool(BottleTemplate), freeBefore);
  // The shared match pointer must be cleared with the spawner, or later users would reach a
  // destroyed object.
  EXPECT_EQ(GameCore::Match.Bonuses, nullptr);
}

TEST_F(BonusesSpawnerTest, GetBonusInRaiusGivesTheFirstReadyStandStrictlyInsideTheRadius) {
  // The stands are 3 and 2 units from the origin. A maximum of 0 keeps random bonus points out of
  // the scene.
  loadSpawnerMap(-4.0f, -4.0f, 4.0f, 4.0f, 0,
                 ", " + PowerUpObject("StandA", 3.0f, 0.0f) + ", " + PowerUpObject("StandB", 0.0f, 2.0f));
  runFrames(1);
  ASSERT_EQ(spawner->powerUps.size(), 2u);
  PowerUp* a = spawner->powerUps[0].get();
  PowerUp* b = spawner->powerUps[1].get();
  ASSERT_TRUE(a->isReady && b->isReady);
  const glm::vec3 origin(0.0f, 5.0f, 0.0f);  // height does not count

  // Both stands are inside 3.5, and A wins by its place in the list although B is nearer. At 3.0
  // only B is left, and at 2.0 neither is, because a distance equal to the radius does not count.
  EXPECT_EQ(spawner->GetBonusInRaius(origin, 3.5f), a) << "scene order decides";
  EXPECT_EQ(spawner->GetBonusInRaius(origin, 3.0f), b) << "exactly at the radius is outside";
  EXPECT_EQ(spawner->GetBonusInRaius(origin, 2.0f), nullptr);
  a->PowerUpTaken();
  EXPECT_EQ(spawner->GetBonusInRaius(origin, 3.5f), b) << "a counting-down stand is skipped";
  b->PowerUpTaken();
  EXPECT_EQ(spawner->GetBonusInRaius(origin, 100.0f), nullptr);
}

}  // namespace
}  // namespace volley::testing
