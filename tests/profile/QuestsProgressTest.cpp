// The quest-set numbers and the chest counters of the statistics record.
#include <gtest/gtest.h>

#include <vector>

#include "profile/PlayerStatsLight.h"
#include "profile/ProfileTestSupport.h"
#include "profile/QuestsProgress.h"

namespace volley::testing {
namespace {

// Checks a quest set whose rows in `a` start with id, number and taken mark, and may carry
// collected values after them. Methods take the row's position, not the quest id, and the same
// position indexes the side lists `types` and `targetNumbers`. The base fixture puts its small
// catalogue into the registry, where quests 1 to 3 find their type, target and points. The last
// test leaves quests aside and follows the chest counters of the profile's statistics.
class Quests : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    quests.reset();
    quests.Add(1);  // throws, target 10
    quests.Add(2);  // first kill within, target 5
    quests.Add(3);  // different weapons, target 3
    // Position 2 is the row of quest 3.
    quests.targetNumbers[2] = 3;
  }
  QuestsProgress quests;
};

TEST_F(Quests, AfterResetTheSetIsEmptyAndTheSideListsHoldTenEntries) {
  QuestsProgress fresh;
  EXPECT_EQ(fresh.questsNumber(), 0);
  quests.reset();
  EXPECT_EQ(quests.questsNumber(), 0);
  EXPECT_EQ(quests.types.size(), 10u);
  EXPECT_EQ(quests.targetNumbers, std::vector<int32_t>(10, 0));
}

TEST_F(Quests, EntriesKeepIdNumberAndTakenMark) {
  quests.SetNumber(0, 7);
  quests.SetTaken(0, 1);
  EXPECT_EQ(*quests.a, (std::vector<std::vector<int32_t>>{{1, 7, 1}, {2, 0, 0}, {3, 0, 0}}));
  EXPECT_EQ(quests.GetQuestId(1), 2);
  EXPECT_EQ(quests.GetQuestNumber(0), 7);
  EXPECT_EQ(quests.GetQuestTaken(0), 1);
  quests.SetNumber(5, 1);  // outside the set: nothing
  EXPECT_EQ(quests.GetQuestNumber(5), 0);
}

TEST_F(Quests, DistinctValuesCountOnceAndStopAtTheTarget) {
  quests.AddVal(2, 24);
  quests.AddVal(2, 24);
  EXPECT_EQ(quests.GetQuestNumber(2), 1);
  for (int32_t weapon : {30, 41, 50, 51}) quests.AddVal(2, weapon);
  EXPECT_EQ(quests.GetQuestNumber(2), 3) << "five different values, target 3";
  // The row holds its three fixed fields and then 24, 30, 41, 50 and 51, so its size is 8 although
  // the number stopped at 3.
  EXPECT_EQ(quests.a->at(2).size(), 3u + 5u) << "the values themselves are all kept";
}

TEST_F(Quests, AFirstKillQuestIsDoneForATimeAboveZeroUpToItsTarget) {
  struct Case {
    int32_t number;
    bool done;
  };
  // The number is a time here: 0 means no such kill yet, 5 is just within the target and 6 is too
  // late.
  for (const Case& c : std::vector<Case>{{0, false}, {1, true}, {4, true}, {5, true}, {6, false}}) {
    quests.SetNumber(1, c.number);
    EXPECT_EQ(quests.IsQuestDone(1), c.done) << c.number;
  }
  // A counting quest works the other way round and needs at least its target, so 9 of 10 is not
  // enough.
  quests.SetNumber(0, 9);
  EXPECT_FALSE(quests.IsQuestDone(0));
  quests.SetNumber(0, 10);
  EXPECT_TRUE(quests.IsQuestDone(0));
}

TEST_F(Quests, AQuestTheCatalogueLacksUsesTheSetsOwnTypeAndTarget) {
  quests.Add(99);
  quests.types[3] = QuestType::q_kill_in_the_first_n_seconds;
  quests.targetNumbers[3] = 2;
  quests.SetNumber(3, 2);
  EXPECT_TRUE(quests.IsQuestDone(3));
  quests.SetNumber(3, 0);
  EXPECT_FALSE(quests.IsQuestDone(3));
}

TEST_F(Quests, ProgressCountsOnlyDoneQuestsWhoseRewardWasTaken) {
  EXPECT_EQ(quests.TotalProgress(), 20 + 35 + 45);
  quests.SetNumber(0, 10);  // done, not taken
  quests.SetNumber(1, 3);   // done and taken
  quests.SetTaken(1, 1);
  quests.SetTaken(2, 1);  // taken but not done
  // Quest 2 alone has both: 3 lies within 1 to 5 and its mark is set. Quest 1 lacks the mark, and
  // quest 3 still stands at 0.
  EXPECT_EQ(quests.Progress(), 35);
}

TEST_F(ProfileTest, OpeningAChestCountsItsKindAndAnyKindRecordsAChange) {
  PlayerStatsLight& stats = balance().Stats();
  const int64_t version = player->VersionNew();
  stats.AddOpenedChest(MoneyType::Key1);
  stats.AddOpenedChest(MoneyType::Key2);
  stats.AddOpenedChest(MoneyType::Key2);
  stats.AddOpenedChest(MoneyType::Soft);
  EXPECT_EQ(stats, (PlayerStatsLight{.g = 0, .a = 1, .b = 2}));
  // Four calls give four changes; the Soft chest moves neither counter but is recorded as well.
  EXPECT_EQ(player->VersionNew(), version + 4);
}

}  // namespace
}  // namespace volley::testing
