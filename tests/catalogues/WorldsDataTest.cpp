// Tests of the league, world and arena look-ups, the arena bot settings and the trophy-road check.
#include "catalogues/WorldsData.h"

#include <gtest/gtest.h>

#include "catalogues/ArenaBotSettings.h"
#include "catalogues/TrophyRoadData.h"
#include "platform/engine/Log.h"

namespace volley {
namespace {

// Checks league, world and arena look-ups against a small hand-built catalogue, then the bot lists
// and the reward-count check. The player's league comes from a static callback that both the
// catalogue and the bot settings obey, so inLeague changes the answers of both. While no callback
// is set, these tests get league 0.
ArenaData arena(int id, int unlock = 0) {
  ArenaData a;
  a.id = id;
  a.unlockArenaId = unlock;
  a.availableScenes = {"Scene" + std::to_string(id)};
  return a;
}

// League 0: world 1 (101, 102, 103), world 2 (201, 202, unlocked by 103); league 1: world 1 (301).
WorldsData worlds() {
  WorldsData w;
  w.leagues.resize(2);
  w.leagues[0].worlds = {WorldData{1, {arena(101), arena(102, 101), arena(103, 102)}, 1.5f},
                         WorldData{2, {arena(201, 103), arena(202, 201)}, 1.6f}};
  w.leagues[1].worlds = {WorldData{1, {arena(301)}, 1.7f}};
  return w;
}

class WorldsDataTest : public ::testing::Test {
 protected:
  // The callback is static and outlives the fixture, so a league chosen in one test would
  // otherwise steer the look-ups of the next.
  void TearDown() override { WorldsData::PlayerLeagueIndex = nullptr; }
  void inLeague(int index) {
    WorldsData::PlayerLeagueIndex = [index] { return index; };
  }
};

TEST_F(WorldsDataTest, LeaguesPastTheCatalogueAreServedByTheLast) {
  const WorldsData w = worlds();
  // Comparing addresses shows that the look-up returns the element inside w and not a copy, so the
  // pointer is good only as long as w and its vectors stay unchanged.
  EXPECT_EQ(w.getLeague(0), &w.leagues[0]);
  EXPECT_EQ(w.getLeague(1), &w.leagues[1]);
  EXPECT_EQ(w.getLeague(9), &w.leagues[1]);
  EXPECT_EQ(WorldsData{}.getLeague(0), nullptr);
  // League 5 of a catalogue of two is served by index 1: arena 301 is there, while 101 exists only
  // in league 0.
  inLeague(5);
  ASSERT_NE(w.GetArena(301), nullptr);
  EXPECT_EQ(w.GetArena(101), nullptr);
}

TEST_F(WorldsDataTest, LookUpsSearchOnlyThePlayersLeague) {
  const WorldsData w = worlds();
  EXPECT_EQ(w.GetWorld(2), &w.leagues[0].worlds[1]);
  EXPECT_EQ(w.GetWorld(3), nullptr);
  EXPECT_EQ(w.GetArena(202), &w.leagues[0].worlds[1].arenas[1]);
  EXPECT_EQ(w.GetWorldByArena(103), &w.leagues[0].worlds[0]);
  // The index counts within the arena's own world: 103 is third in world 1, giving 2, and 201
  // starts again at 0.
  EXPECT_EQ(w.GetArenaIndex(103), 2);
  EXPECT_EQ(w.GetArenaIndex(201), 0);
  EXPECT_EQ(w.GetArenaIndex(301), -1);  // another league
  inLeague(1);
  EXPECT_EQ(w.GetArenaIndex(301), 0);
  EXPECT_EQ(w.GetArenaIndex(101), -1);
  EXPECT_EQ(w.GetWorld(2), nullptr);
}

TEST_F(WorldsDataTest, TheArenaChainEndsWithItsWorld) {
  const WorldsData w = worlds();
  EXPECT_EQ(w.GetNextArena(101), &w.leagues[0].worlds[0].arenas[1]);
  EXPECT_EQ(w.GetNextArena(103), nullptr);  // world 2 follows, but the chain does not go on
  EXPECT_EQ(w.GetNextArena(999), nullptr);
  EXPECT_TRUE(w.IsOnFirstArena(101));
  EXPECT_TRUE(w.IsOnFirstArena(201));
  EXPECT_FALSE(w.IsOnFirstArena(102));
  // Arena 201 in world 2 names 103 as its unlocker, so 103 opens that world. Arena 102 unlocks
  // only 103, which is in its own world, so the answer is null.
  EXPECT_EQ(w.GetUnlockedWorldByArena(103), &w.leagues[0].worlds[1]);
  EXPECT_EQ(w.GetUnlockedWorldByArena(102), nullptr);
  EXPECT_EQ(WorldsData::GetWorlNameKey(3), "world_3_title");
}

TEST_F(WorldsDataTest, ArenaBotsFallBackToWorldOneAndToTheFirstEntry) {
  ArenaBotSettings bots;
  bots.leagues.resize(2);
  bots.leagues[0].World1Bots = {{1, 0, 1}, {2, 1, 2}, {3, 2, 3}};
  bots.leagues[0].World2Bots = {{10, 3, 4}};
  bots.leagues[1].World1Bots = {{20, 5, 6}};
  // Both 7 and -1 lie outside the three entries and give entry 0, while index 2 gives the third
  // entry, whose level is 3.
  EXPECT_EQ(bots.GetBotForArena(1, 7).startLevel, 1);
  EXPECT_EQ(bots.GetBotForArena(1, -1).startLevel, 1);
  EXPECT_EQ(bots.GetBotForArena(1, 2).startLevel, 3);
  // World 6 has no list of its own and gets world 1's. World 5 has one, and it is returned
  // although it is empty: an empty list does not trigger the fallback.
  EXPECT_EQ(&bots.GetBotsForWorld(6), &bots.leagues[0].World1Bots);
  EXPECT_EQ(&bots.GetBotsForWorld(2), &bots.leagues[0].World2Bots);
  EXPECT_EQ(&bots.GetBotsForWorld(5), &bots.leagues[0].World5Bots);
  inLeague(4);
  EXPECT_EQ(bots.GetBotForArena(1, 0).startLevel, 20);
  engine::LogCapture log;
  EXPECT_EQ(bots.GetBotForArena(3, 0).startLevel, 0);  // no bots for world 3 there
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no arena bots for world 3"));
}

TEST_F(WorldsDataTest, TrophyRoadCheckComparesEachTrackWithTheArenaCount) {
  // 12 arenas in all: 4 worlds of 3.
  WorldsData w;
  w.leagues.resize(2);
  for (LeagueData& league : w.leagues)
    for (int world = 1; world <= 2; ++world)
      league.worlds.push_back(
          WorldData{world, {arena(world * 10 + 1), arena(world * 10 + 2), arena(world * 10 + 3)}, 1});
  TrophyRoadData road;
  // One track is a reward short and the other matches, so a single call shows that each track is
  // judged separately.
  road.freeRewards.resize(11);
  road.vipRewards.resize(12);
  engine::LogCapture log;
  road.CheckRewardsNumber(w);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Free rewards check error 11/12"));
  EXPECT_TRUE(log.contains(engine::LogLevel::Info, "Vip rewards check complete"));
  EXPECT_FALSE(log.containsText("Free rewards check complete"));
}

}  // namespace
}  // namespace volley
