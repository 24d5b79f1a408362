// Worlds and the trophy road: locks, completion, both tracks taken in order and once.
#include "meta/TrophyRoad.h"

#include <gtest/gtest.h>

#include "catalogues/GameData.h"
#include "meta/ProgressTestSupport.h"
#include "meta/WorldsProgress.h"

namespace volley::testing {
namespace {

using Track = TrophyRoad::Track;

// Moves a profile along the trophy road by completing arenas and taking steps, and checks which
// takes are refused. Completed arenas, the current league and the VIP flag decide which steps are
// open, while the free and VIP tracks keep separate progress over the same step list. Take returns
// whether it paid, so a refused step shows as false. The world checks use the same arena and
// league state for locks and completion.
class Road : public ProgressTest {
 public:
  const WorldData& world(int32_t id) { return *Core::GameData->Worlds.GetWorld(id); }
};

TEST_F(Road, TheRoadRunsThroughEveryLeagueInOrder) {
  const auto steps = TrophyRoad::Steps(Core::GameData->Worlds);
  ASSERT_EQ(steps.size(), 7u);
  EXPECT_EQ(steps[3].arenaId, 201);
  EXPECT_EQ(steps[5].league, 1);
  // The arguments are the worlds, the league and the world id. League 0 fills steps 0 to 4, with
  // world 2 from step 3, so league 1 begins at 5; its world 2 has no step, which gives -1.
  EXPECT_EQ(TrophyRoad::FirstStepOfWorld(Core::GameData->Worlds, 0, 2), 3);
  EXPECT_EQ(TrophyRoad::FirstStepOfWorld(Core::GameData->Worlds, 1, 1), 5);
  EXPECT_EQ(TrophyRoad::FirstStepOfWorld(Core::GameData->Worlds, 1, 2), -1);
}

TEST_F(Road, TheFreeTrackIsTakenInOrderOnceItsArenaIsCompleteAndPaysOnce) {
  EXPECT_FALSE(TrophyRoad::HasNotTakenRewards()) << "nothing complete";
  EXPECT_FALSE(TrophyRoad::Take(Track::Free, 0));
  player->CompleteArana(101);
  player->CompleteArana(102);
  EXPECT_TRUE(TrophyRoad::HasNotTakenRewards());
  EXPECT_FALSE(TrophyRoad::Take(Track::Free, 1)) << "step 0 is not taken yet";
  const int64_t soft = balance().sm;
  EXPECT_TRUE(TrophyRoad::Take(Track::Free, 0));
  EXPECT_FALSE(TrophyRoad::Take(Track::Free, 0)) << "a double tap";
  EXPECT_TRUE(TrophyRoad::Take(Track::Free, 1));
  EXPECT_EQ(balance().sm, soft + 300);
  // The stored value is the index of the next free step, which is also the count taken: after
  // steps 0 and 1 it is 2.
  EXPECT_EQ(balance().TrophyRoadLastFreeRewardTaken(), 2);
  EXPECT_FALSE(TrophyRoad::Take(Track::Free, 2)) << "arena 103 is not complete";
  EXPECT_FALSE(TrophyRoad::HasNotTakenRewards()) << "VIP off: its steps do not count";
}

TEST_F(Road, TheVipTrackOpensWithTheVipFlagFromStepZero) {
  player->CompleteArana(101);
  player->CompleteArana(102);
  // The free track is used up first, so the later true from HasNotTakenRewards can only come from
  // VIP steps.
  TrophyRoad::Take(Track::Free, 0);
  TrophyRoad::Take(Track::Free, 1);
  EXPECT_FALSE(TrophyRoad::Take(Track::Vip, 0));
  balance().setVipActive(true);
  EXPECT_TRUE(TrophyRoad::HasNotTakenRewards());
  const int64_t hard = balance().hm;
  EXPECT_TRUE(TrophyRoad::Take(Track::Vip, 0));
  EXPECT_TRUE(TrophyRoad::Take(Track::Vip, 1));
  EXPECT_FALSE(TrophyRoad::Take(Track::Vip, 2));
  EXPECT_EQ(balance().hm, hard + 20);
  EXPECT_FALSE(TrophyRoad::HasNotTakenRewards());
}

TEST_F(Road, ALaterLeagueCountsEveryEarlierArenaCompleteOnTheRoad) {
  balance().setCurrentLeague(1);
  // With no completed arena left, steps 0 to 4 open because of the league alone.
  balance().completeAranas().clear();
  for (int k = 0; k < 5; ++k) EXPECT_TRUE(TrophyRoad::Take(Track::Free, k)) << "step " << k;
  EXPECT_FALSE(TrophyRoad::Take(Track::Free, 5)) << "league 1's first arena is not complete";
  player->CompleteArana(1101);
  EXPECT_TRUE(TrophyRoad::HasNotTakenRewards());
  balance().setVipActive(true);
  for (int k = 0; k < 6; ++k) EXPECT_TRUE(TrophyRoad::Take(Track::Vip, k)) << "VIP step " << k;
}

TEST_F(Road, WorldsUnlockByTheirArenaAndCompleteWorldsCannotBeReplayedBeforeTheLastLeague) {
  EXPECT_FALSE(WorldsProgress::IsLocked(world(1)));
  EXPECT_TRUE(WorldsProgress::IsLocked(world(2)));
  EXPECT_EQ(WorldsProgress::LatestAvailable()->id, 1);
  for (int32_t arena : {101, 102, 103}) player->CompleteArana(arena);
  EXPECT_TRUE(WorldsProgress::IsComplete(world(1)));
  EXPECT_FALSE(WorldsProgress::IsLocked(world(2)));
  EXPECT_EQ(WorldsProgress::LatestAvailable()->id, 2);
  EXPECT_EQ(WorldsProgress::LatestAvailableIndex(), 1);
  balance().setCurrentLeague(2);  // the last league: nothing shows complete
  balance().completeAranas() = {1101, 1102};
  EXPECT_FALSE(WorldsProgress::IsComplete(world(1)));
}

TEST_F(Road, TheWorldListScrollsToItsEntryAndASingleWorldToTheStart) {
  struct Case {
    int index, count;
    float position;
  };
  // The position is index / (count - 1): index 2 of 5 gives 2 / 4 = 0.5. Counts of 1 and 0 would
  // divide by 0 or -1, so for them the start is expected.
  for (const Case& c : {Case{0, 1, 0.0f}, Case{0, 0, 0.0f}, Case{0, 5, 0.0f}, Case{2, 5, 0.5f}, Case{4, 5, 1.0f}})
    EXPECT_FLOAT_EQ(WorldsProgress::ScrollPosition(c.index, c.count), c.position) << c.index << " of " << c.count;
}

}  // namespace
}  // namespace volley::testing
