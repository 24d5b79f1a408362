// Spawn points and waypoints: free points, tutorial points, the ring, the two waypoint passes.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include <glm/vec3.hpp>

#include "match/GameCore.h"
#include "match/MatchTestSupport.h"
#include "match/SpawnPoints.h"
#include "match/WayPoints.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

namespace volley::testing {
namespace {

using SpawnPointsTest = MatchTest;
using WayPointsTest = MatchTest;

// Ten points on a line, 10 apart: (0,0,0), (10,0,0), … (90,0,0).
std::vector<glm::vec3> tenPoints() {
  std::vector<glm::vec3> p;
  for (int i = 0; i < 10; ++i) p.push_back({10.0f * static_cast<float>(i), 0, 0});
  return p;
}

TEST_F(SpawnPointsTest, AFighterJustInsideThreeTakesAPointAndOneAtThreeDoesNot) {
  struct Case {
    float distance;
    bool initialized;
    bool blocks;
  };
  // The first two rows pin the limit: 2.99 blocks and 3.0 does not, so the radius itself is
  // outside. The third stands right on the point but is not initialised, and does not count.
  const Case cases[] = {{2.99f, true, true}, {3.0f, true, false}, {0.0f, false, false}, {3.5f, true, false}};
  for (const Case& c : cases) {
    // The list is static and would otherwise still hold the fighter of the row before, which could
    // block the point in its place.
    GameCore::PlayersInRoom.clear();
    // Height is ignored: only x and z count.
    inRoom(1, {c.distance, 5.0f, 0}, c.initialized);
    EXPECT_EQ(SpawnPoints::isSomthingInRadius({0, 0, 0}, GameCore::PlayersInRoom, SpawnPoints::OccupiedRadius),
              c.blocks)
        << c.distance << (c.initialized ? "" : " uninitialised");
  }
}

TEST_F(SpawnPointsTest, GetRandomPointAvoidsOccupiedPointsAndUninitialisedFightersNeverBlock) {
  // Only (10,0,0) is left: the first point has a fighter 0.5 away, the last has one 2.99 away
  // along z, and the fighter standing on the middle one is not initialised.
  SpawnPoints& spawns = pointSet<SpawnPoints>("SpawnPoints", {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
  inRoom(1, {0.5f, 0, 0});
  inRoom(2, {20, 0, 2.99f});
  inRoom(3, {10, 0, 0}, false);
  // The search starts at a random point, so one seed could land on the free point by luck. Thirty
  // fixed seeds make luck unlikely and still repeat exactly from run to run.
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    engine::Random::InitState(seed);
    EXPECT_EQ(spawns.GetRandomPoint(), glm::vec3(10, 0, 0)) << seed;
  }
}

TEST_F(SpawnPointsTest, WithEveryPointTakenAFighterStillGetsOneOfThem) {
  SpawnPoints& spawns = pointSet<SpawnPoints>("SpawnPoints", {{0, 0, 0}, {10, 0, 0}});
  inRoom(1, {0, 0, 0});
  inRoom(2, {10, 0, 0});
  // Collects the results over many seeds. Both points must turn up, so with all taken the choice
  // stays random and does not settle on one default.
  std::set<float> seen;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    engine::Random::InitState(seed);
    seen.insert(spawns.GetRandomPoint().x);
  }
  EXPECT_EQ(seen, (std::set<float>{0.0f, 10.0f}));
}

TEST_F(SpawnPointsTest, InAnArenaTheChoiceStaysInsideTheRingEvenWhenThosePointsAreTaken) {
  SpawnPoints& spawns = pointSet<SpawnPoints>("SpawnPoints", tenPoints());
  // The ring covers (30,0,0) and (40,0,0) only; both are taken.
  ringMode(GameMode::Arena, RingArea{{35, 0, 0}, 6.0f});
  inRoom(1, {30, 0, 0});
  inRoom(2, {40, 0, 1});
  // Both ring points lie 5 from the centre at 35, inside the radius of 6, while their neighbours
  // at 20 and 50 are 15 away. Eight points outside are free, yet only 30 and 40 may come up: the
  // ring counts for more than a free place.
  std::set<float> seen;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    engine::Random::InitState(seed);
    seen.insert(spawns.GetRandomPoint().x);
  }
  EXPECT_EQ(seen, (std::set<float>{30.0f, 40.0f}));
}

TEST_F(SpawnPointsTest, InBattleRoyaleAFreePointInsideTheRingWinsOverFreePointsOutside) {
  SpawnPoints& spawns = pointSet<SpawnPoints>("SpawnPoints", tenPoints());
  ringMode(GameMode::BattleRoyale, RingArea{{35, 0, 0}, 6.0f});
  // Of the two points inside the ring this takes 30 and leaves 40, which is 10 away from the
  // fighter. The result must be 40 for every seed, although eight free points lie outside.
  inRoom(1, {30, 0, 0});
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    engine::Random::InitState(seed);
    EXPECT_EQ(spawns.GetRandomPoint().x, 40.0f) << seed;
  }
}

TEST_F(SpawnPointsTest, ARingThatHoldsNoPointGivesTheRandomStartingPoint) {
  SpawnPoints& spawns = pointSet<SpawnPoints>("SpawnPoints", tenPoints());
  // The ring is far from all ten points, so no point can meet its rule and the search has to end
  // on the point it started from.
  ringMode(GameMode::Arena, RingArea{{500, 0, 500}, 5.0f});
  // Draws the starting index in advance, then resets the seed so that GetRandomPoint repeats the
  // same draw. The points are 10 apart, so index 4 would mean x = 40. This holds only while that
  // draw is the first one GetRandomPoint makes, over the same range.
  engine::Random::InitState(3);
  const int a = engine::Random::Range(0, 10);
  engine::Random::InitState(3);
  EXPECT_EQ(spawns.GetRandomPoint().x, 10.0f * static_cast<float>(a));
}

TEST_F(SpawnPointsTest, TheRingIsIgnoredOutsideTheRingModes) {
  SpawnPoints& spawns = pointSet<SpawnPoints>("SpawnPoints", {{0, 0, 0}, {10, 0, 0}});
  // The same kind of far-off ring, but in IO. Only the ordinary rule is left: the fighter takes
  // the point at 0, so the one at 10 is chosen.
  ringMode(GameMode::IO, RingArea{{500, 0, 500}, 5.0f});
  inRoom(1, {0, 0, 0});
  EXPECT_EQ(spawns.GetRandomPoint().x, 10.0f);
}

TEST_F(SpawnPointsTest, TheGuidedGameUsesTheFirstFreeTutorialPointThenTheFirstOne) {
  engine::GameObject& tutorial = engine().createObject("TutorialSpawnPoints");
  for (float x : {100.0f, 110.0f}) engine().createObject("T", &tutorial).transform().setPosition({x, 0, 0});
  engine::GameObject& obj = engine().createObject("SpawnPoints");
  engine().createObject("P", &obj).transform().setPosition({5, 0, 5});
  // The object is switched off while the component is added, so that the name of the tutorial set
  // is already filled in when it becomes active.
  obj.setActive(false);
  SpawnPoints& spawns = obj.addComponent<SpawnPoints>();
  spawns.tutorialPointsName = "TutorialSpawnPoints";
  obj.setActive(true);

  // No seed is set in this test: tutorial points are tried in child order, not from a random
  // start.
  EXPECT_EQ(spawns.GetTutorialSpawnPoint(), glm::vec3(100, 0, 0));
  // The fighter is 1.49 from the first point and 8.51 from the second, so only the first is taken.
  inRoom(1, {101.49f, 0, 0});
  EXPECT_EQ(spawns.GetTutorialSpawnPoint(), glm::vec3(110, 0, 0)) << "1.49 away takes the first";
  inRoom(2, {110, 0, 0});
  EXPECT_EQ(spawns.GetTutorialSpawnPoint(), glm::vec3(100, 0, 0)) << "all taken: the first";
}

TEST_F(SpawnPointsTest, AMapWithoutTutorialPointsGivesTheFirstOrdinaryPoint) {
  SpawnPoints& spawns = pointSet<SpawnPoints>("SpawnPoints", {{7, 0, 7}, {8, 0, 8}});
  // The fighter stands on the first point and is 1.41 from the second, so neither is clear of him.
  // The first is still the answer, not an error or the set's own position.
  inRoom(1, {7, 0, 7});
  EXPECT_EQ(spawns.GetTutorialSpawnPoint(), glm::vec3(7, 0, 7));
}

TEST_F(SpawnPointsTest, AMapWithoutSpawnPointsLogsAndFallsBackToTheSetsPosition) {
  // The object has no children and therefore no points. Its own position is what both calls must
  // give back, so a caller still gets a usable place.
  engine::GameObject& obj = engine().createObject("SpawnPoints");
  obj.transform().setPosition({4, 0, 4});
  SpawnPoints& spawns = obj.addComponent<SpawnPoints>();
  // Has to exist before the two calls, as it is their error message that it must catch.
  engine::LogCapture log;
  EXPECT_EQ(spawns.GetRandomPoint(), glm::vec3(4, 0, 4));
  EXPECT_EQ(spawns.GetTutorialSpawnPoint(), glm::vec3(4, 0, 4));
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no spawn points"));
}

TEST_F(SpawnPointsTest, PointsAreTheChildrenInChildOrderAndFollowTheirObjects) {
  SpawnPoints& spawns = pointSet<SpawnPoints>("SpawnPoints", {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  const auto& points = spawns.Points();
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[2]->name(), "SpawnPoints2");
  // Moves a child after the set was built. The fighters below block the two other points, so the
  // answer can only be the moved one, and its new position shows that no old copy was kept.
  points[0]->transform().setPosition({50, 0, 50});
  inRoom(1, {2, 0, 0});
  inRoom(2, {3, 0, 0});
  EXPECT_EQ(spawns.GetRandomPoint(), glm::vec3(50, 0, 50)) << "a point is read where it stands now";
}

// --- waypoints

TEST_F(WayPointsTest, NothingWithinMaxDistanceFindsAWaypointInTheSecondPass) {
  // With a limit of 10 the first pass finds neither point. The second reaches further, far enough
  // for 15 but not for 40, so the nearer one must come up whatever the starting point.
  WayPoints& ways = pointSet<WayPoints>("WayPoints", {{15, 0, 0}, {40, 0, 0}});
  Character& bot = fighter(1, {0, 0, 0});
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    engine::Random::InitState(seed);
    engine::Transform* w = ways.GetRandomPointNearCharacter(bot, 10.0f);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->position(), glm::vec3(15, 0, 0)) << seed;
  }
}

TEST_F(WayPointsTest, TheFirstPassWinsAndTheExceptedPointIsSkipped) {
  // Two points are within 10 of the bot, at distances 5 and 6. With the first excepted, the one at
  // 6 is the only answer; the one at 15 would need a second pass, which must not run once the
  // first has found something.
  WayPoints& ways = pointSet<WayPoints>("WayPoints", {{5, 0, 0}, {15, 0, 0}, {0, 0, 6}});
  Character& bot = fighter(1, {0, 0, 0});
  engine::Transform* except = &ways.Points()[0]->transform();
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    engine::Random::InitState(seed);
    engine::Transform* w = ways.GetRandomPointNearCharacter(bot, 10.0f, except);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->position(), glm::vec3(0, 0, 6)) << seed;
  }
}

TEST_F(WayPointsTest, WithNothingInReachTheRandomStartingWaypointIsReturnedEvenIfExcepted) {
  WayPoints& ways = pointSet<WayPoints>("WayPoints", {{100, 0, 0}});
  Character& bot = fighter(1, {0, 0, 0});
  engine::Transform* only = &ways.Points()[0]->transform();
  // The only waypoint is 100 away, too far for both passes, and is excepted as well. It is
  // returned all the same, so the caller is not left with null while the set has a point.
  EXPECT_EQ(ways.GetRandomPointNearCharacter(bot, 10.0f, only), only);
}

TEST_F(WayPointsTest, InBattleRoyaleAWaypointOutsideEightTenthsOfTheRingIsNeverChosen) {
  // Ring radius 10 at the origin: 8.5 is 0.85 of it, 7.9 inside 0.8 of it.
  WayPoints& ways = pointSet<WayPoints>("WayPoints", {{8.5f, 0, 0}, {0, 0, 7.9f}});
  ringMode(GameMode::BattleRoyale, RingArea{{0, 0, 0}, 10.0f});
  // The bot stands in the centre, so both waypoints are within its 10 and the ring alone decides
  // between them.
  Character& bot = fighter(1, {0, 0, 0});
  EXPECT_FALSE(WayPoints::isInBattleRoyaleCircle({8.5f, 0, 0}));
  EXPECT_FALSE(WayPoints::isInBattleRoyaleCircle({8.0f, 0, 0})) << "exactly 0.8 of the radius is outside";
  // Height is left out here too: counted in, the distance would be about 8.45, which is past the
  // limit of 8.
  EXPECT_TRUE(WayPoints::isInBattleRoyaleCircle({0, 3, 7.9f}));
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    engine::Random::InitState(seed);
    EXPECT_EQ(ways.GetRandomPointNearCharacter(bot, 10.0f)->position(), glm::vec3(0, 0, 7.9f)) << seed;
  }
}

TEST_F(WayPointsTest, TheRingTestsFollowTheModeThatHoldsTheRing) {
  ringMode(GameMode::Arena, RingArea{{0, 0, 0}, 10.0f});
  // 9 is inside the ring's radius of 10 and is still refused, so the arena test, too, keeps a
  // margin from the edge.
  EXPECT_FALSE(WayPoints::isInArenaCircle({9, 0, 0}));
  EXPECT_TRUE(WayPoints::isInBattleRoyaleCircle({9, 0, 0})) << "no Battle Royale ring in an Arena match";
  // Without a ring there is nothing to stay inside, so the test answers true for any place and
  // does not hold the bots back.
  ringMode(GameMode::Arena, std::nullopt);
  EXPECT_TRUE(WayPoints::isInArenaCircle({90, 0, 0})) << "a mode without its ring yet";
}

TEST_F(WayPointsTest, IsSomthingInRadiusCountsOnlyExistingInitialisedFighters) {
  inRoom(1, {1, 0, 0}, false);
  EXPECT_FALSE(WayPoints::isSomthingInRadius({0, 0, 0}, 2.0f));
  // At 1.5 the fighter is within 2 but not within 1.5: as with spawn points, a distance equal to
  // the radius does not count.
  Character& c = inRoom(2, {1.5f, 0, 0});
  EXPECT_TRUE(WayPoints::isSomthingInRadius({0, 0, 0}, 2.0f));
  EXPECT_FALSE(WayPoints::isSomthingInRadius({0, 0, 0}, 1.5f));
  // The frame after Destroy lets the removal take effect. The same question that was true above
  // must now be false, without the test taking the fighter off the list itself.
  engine::Engine::Destroy(c.gameObject());
  runFrames(1);
  EXPECT_FALSE(WayPoints::isSomthingInRadius({0, 0, 0}, 2.0f));
}

}  // namespace
}  // namespace volley::testing
