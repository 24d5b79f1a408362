// Quests: the draw by level tier, every trigger, one-match quests, collecting and the star chests.
#include "meta/QuestsManager.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "catalogues/GameData.h"
#include "match/MatchServices.h"
#include "meta/ProgressTestSupport.h"
#include "platform/engine/Random.h"

namespace volley::testing {
namespace {

using Q = QuestType;

// Follows a quest pack from the draw through match triggers and collecting to the star chests and
// the redraw. Here a list of quest ids becomes a count per star value, which is what a set in
// SetsTypes describes; each id must be in the catalogue, as the lookup is not checked. Later tests
// place a pack with pack(), advance it through MatchServices::QuestTrigger and collect it through
// Core::Quests. Progress lives in the balance's QuestsProgress, and those calls take a quest's
// place in the pack, not its id.
std::array<int, 4> composition(const std::vector<int32_t>& ids) {
  std::array<int, 4> counts{};
  for (int32_t id : ids) {
    const int stars = Core::GameData->GetDailyQuest(id)->progressPoints;
    for (size_t i = 0; i < 4; ++i)
      if (QuestsManager::StarValues[i] == stars) ++counts[i];
  }
  return counts;
}

TEST_F(ProgressTest, APackFollowsItsCompositionWithDistinctTypesAndTheLevelTierChoosesTheSets) {
  const auto& pool = Core::GameData->DailyQuestsData.QuestsDaily;
  // A fixed seed keeps the direct draws the same on every run.
  engine::RandomGenerator rng(5);
  for (int set = 0; set < 5; ++set) {
    for (int round = 0; round < 20; ++round) {
      const std::vector<int32_t> ids = QuestsManager::DrawPack(pool, 0, set, rng);
      EXPECT_EQ(composition(ids), QuestsManager::SetsTypes[static_cast<size_t>(set)]) << "set " << set;
      std::set<Q> types;
      int stars = 0;
      for (int32_t id : ids) {
        types.insert(Core::GameData->GetDailyQuest(id)->questType);
        stars += Core::GameData->GetDailyQuest(id)->progressPoints;
      }
      EXPECT_EQ(types.size(), ids.size()) << "one quest per type";
      EXPECT_EQ(stars, 200);
    }
  }
  // Levels 0–1 draw set 0 only, 2–5 two sets, 6–10 four, above 10 all five.
  const std::map<int, int> tiers = {{0, 1}, {1, 1}, {2, 2}, {5, 2}, {6, 4}, {10, 4}, {11, 5}, {40, 5}};
  for (const auto& [level, sets] : tiers) {
    EXPECT_EQ(QuestsManager::SetsForLevel(level), sets) << "level " << level;
    balance().setLevel(level);
    std::set<std::array<int, 4>> seen;
    // If five sets are equally likely, 80 rounds miss one of them with a chance of about 5 *
    // 0.8^80, less than one in ten million.
    for (int round = 0; round < 80; ++round) {
      // An empty pack makes the update inside pack() draw a new one for the level set above.
      pack({});
      std::vector<int32_t> ids;
      for (int i = 0; i < quests().questsNumber(); ++i) ids.push_back(quests().GetQuestId(i));
      seen.insert(composition(ids));
    }
    // Sets are told apart by their star counts alone, so this works only while no two sets have
    // the same composition.
    EXPECT_EQ(static_cast<int>(seen.size()), sets) << "level " << level;
  }
}

TEST_F(ProgressTest, TheDrawPrefersTheLevelsQuestsAndFallsBackToEasyOnesThenAny) {
  // Builds a quest with just the fields that the draw looks at, plus a target of 1.
  auto quest = [](int32_t id, Q type, int minLevel, int maxLevel, int stars) {
    DailyQuestData q;
    q.id = id;
    q.questType = type;
    q.targetNumber = 1;
    q.minLevel = minLevel;
    q.maxLevel = maxLevel;
    q.progressPoints = stars;
    return q;
  };
  engine::RandomGenerator rng(9);
  // Set 3: one 20 and three 60s.
  const std::vector<DailyQuestData> pool = {
      quest(1, Q::q_make_n_throws, 0, 1000, 20), quest(2, Q::q_make_n_hits, 20, 1000, 20),
      quest(3, Q::q_make_n_kills, 0, 3, 60),     quest(4, Q::q_reach_level, 5, 1000, 60),
      quest(5, Q::q_play_n_games, 9, 1000, 60),  quest(6, Q::q_run_n_meters, 30, 1000, 60),
  };
  // Level 10 draws 1, 4 and 5 (its own) first; the last 60 comes from the second pass, which
  // drops the level but keeps minLevel ≤ 8: 3, never 6 (minLevel 30); 2 never, as 1 fills the 20s.
  for (int round = 0; round < 30; ++round) {
    const std::vector<int32_t> ids = QuestsManager::DrawPack(pool, 10, 3, rng);
    // The set ignores the order, because quests 1, 4 and 5 may come in any order; only the place
    // of the fallback is fixed, and it is checked next.
    EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()), (std::set<int32_t>{1, 3, 4, 5}));
    EXPECT_EQ(ids.back(), 3) << "the fallback comes last";
  }
  // A pool that runs dry stops the pack short instead of looping.
  const std::vector<int32_t> short_ = QuestsManager::DrawPack({quest(1, Q::q_make_n_throws, 0, 1000, 20)}, 0, 0, rng);
  // Set 0 asks for more than this one quest, so the draw has to end when nothing is left to pick.
  EXPECT_EQ(short_, std::vector<int32_t>{1});
}

TEST_F(ProgressTest, EveryTriggerFromTheMatchAdvancesOnlyItsTypeAndStopsAtTheTarget) {
  for (int t = 0; t < QuestTypeCount; ++t) {
    const Q type = static_cast<Q>(t);
    // These two do not simply add the number they are given: one keeps the earliest second, the
    // other counts distinct weapons. Both have tests of their own below.
    if (type == Q::q_kill_in_the_first_n_seconds || type == Q::q_kill_with_n_different_weapons) continue;
    // A quest of this type and one of another type, both 20-star or 45-star.
    int32_t id = 0, other = 0;
    // Takes the first quest of the type and the first of another type. For the first type these
    // are quests 1 and 2.
    for (const DailyQuestData& q : Core::GameData->DailyQuestsData.QuestsDaily) {
      if (q.questType == type && !id) id = q.id;
      if (q.questType != type && !other) other = q.id;
    }
    pack({id, other});
    // Targets are id + 5, so at least 6, and a step of 3 cannot finish a quest yet.
    MatchServices::QuestTrigger(type, 3);
    EXPECT_EQ(quests().GetQuestNumber(0), 3) << QuestTypeKey(type);
    EXPECT_EQ(quests().GetQuestNumber(1), 0) << QuestTypeKey(type);
    MatchServices::QuestTrigger(type, -10);
    EXPECT_EQ(quests().GetQuestNumber(0), 0) << "never below 0: " << QuestTypeKey(type);
    MatchServices::QuestTrigger(type, 1000);
    EXPECT_EQ(quests().GetQuestNumber(0), id + 5) << "clamped at the target: " << QuestTypeKey(type);
    EXPECT_TRUE(quests().IsQuestDone(0));
    // The same kind of negative step that took an open quest to 0 above has no effect once the
    // target is reached.
    MatchServices::QuestTrigger(type, -1000);
    EXPECT_TRUE(quests().IsQuestDone(0)) << "a finished quest stays finished: " << QuestTypeKey(type);
  }
}

TEST_F(ProgressTest, TheFirstKillQuestKeepsTheEarliestKillAndAFinishedOneNeverComesUndone) {
  pack({8});  // kill within the first 13 seconds
  // A kill at 50 s is recorded although it misses the limit of 13 s. For this quest a smaller
  // number is better, and it is done when the number is not above the target.
  MatchServices::QuestTrigger(Q::q_kill_in_the_first_n_seconds, 50);
  EXPECT_EQ(quests().GetQuestNumber(0), 50);
  EXPECT_FALSE(quests().IsQuestDone(0));
  MatchServices::QuestTrigger(Q::q_kill_in_the_first_n_seconds, 10);
  EXPECT_EQ(quests().GetQuestNumber(0), 10);
  ASSERT_TRUE(Core::Quests->Collect(0));
  // 0 and 5 are earlier than the recorded 10 and would replace it in an open quest; in a finished
  // one they change nothing.
  for (int at : {0, 5, 40}) MatchServices::QuestTrigger(Q::q_kill_in_the_first_n_seconds, at);
  EXPECT_EQ(quests().GetQuestNumber(0), 10) << "a later kill, even at 0 s, does not undo a collected quest";
  EXPECT_TRUE(quests().IsQuestDone(0));
  // A kill within the first second counts: 0 keeps meaning "no kill yet".
  pack({8});
  // Second 0 is stored as 1, because a stored 0 would look like a quest without a kill.
  MatchServices::QuestTrigger(Q::q_kill_in_the_first_n_seconds, 0);
  EXPECT_EQ(quests().GetQuestNumber(0), 1);
  EXPECT_TRUE(quests().IsQuestDone(0));
}

TEST_F(ProgressTest, DifferentWeaponsCountEachWeaponOnce) {
  pack({10});  // 15 different weapons
  // The last argument is the weapon. Of the five kills only weapons 5, 7 and 9 are new, hence 3.
  for (int weapon : {5, 5, 7, 5, 9}) MatchServices::QuestTrigger(Q::q_kill_with_n_different_weapons, 1, weapon);
  EXPECT_EQ(quests().GetQuestNumber(0), 3);
}

TEST_F(ProgressTest, OneMatchQuestsStartAgainAtEachMatchUnlessFinished) {
  // Places 0 and 1 hold the quests that must be done within one match; place 2 adds up over
  // matches and serves as the contrast.
  pack({4, 7, 1});  // reach level 9, alive 12 s, 6 throws
  for (int i = 0; i < 3; ++i)
    for (Q type : {Q::q_reach_level, Q::q_be_alive_n_seconds, Q::q_make_n_throws}) MatchServices::QuestTrigger(type, 1);
  Core::Quests->ResetOneGameQuests();
  EXPECT_EQ(quests().GetQuestNumber(0), 0);
  EXPECT_EQ(quests().GetQuestNumber(1), 0);
  EXPECT_EQ(quests().GetQuestNumber(2), 3) << "throws add up across matches";
  // 9 is exactly the target of quest 4, so it counts as finished and the reset leaves it alone.
  MatchServices::QuestTrigger(Q::q_reach_level, 9);
  Core::Quests->ResetOneGameQuests();
  EXPECT_EQ(quests().GetQuestNumber(0), 9) << "finished";
}

TEST_F(ProgressTest, CollectingPaysOnceAndTheStarChestsOpenAtTheirThresholds) {
  pack({1, 2, 3, 7, 13, 19});  // 20, 20, 20, 35, 45, 60 stars
  EXPECT_FALSE(Core::Quests->HasActions());
  EXPECT_FALSE(Core::Quests->Collect(0)) << "not finished";
  // Reaches the target of the first quest only, so the marker can come from nothing but this
  // uncollected quest.
  MatchServices::QuestTrigger(Q::q_make_n_throws, 6);  // quest 1 (target 6)
  EXPECT_TRUE(Core::Quests->HasActions()) << "finished, not collected";
  const int64_t soft = balance().sm;
  EXPECT_TRUE(Core::Quests->Collect(0));
  EXPECT_FALSE(Core::Quests->Collect(0));
  EXPECT_EQ(balance().sm, soft + 100) << "paid once";
  EXPECT_EQ(quests().GetQuestTaken(0), 1);
  MatchServices::QuestTrigger(Q::q_make_n_hits, 7);
  Core::Quests->Collect(1);
  // Stars count when a quest is collected, not when it is finished: 20 + 20 = 40.
  EXPECT_EQ(quests().Progress(), 40);
  EXPECT_TRUE(Core::Quests->IsChestActive(0)) << "40 stars open the first chest";
  EXPECT_FALSE(Core::Quests->IsChestActive(1));
  // The chest is open, but 40 stars are less than 66, a third of the pack's 200, so the lobby
  // shows no marker yet.
  EXPECT_FALSE(Core::Quests->HasActions()) << "the lobby marker waits for a third of the pack (66)";
  MatchServices::QuestTrigger(Q::q_make_n_kills, 8);
  MatchServices::QuestTrigger(Q::q_be_alive_n_seconds, 12);
  Core::Quests->Collect(2);
  // 40 + 20 + 35 = 95 stars, past the 66 for the marker but short of the 120 for the second chest.
  Core::Quests->Collect(3);  // 95 stars
  EXPECT_TRUE(Core::Quests->HasActions());
  // The chest's reward may land in any of these fields, so the sum is compared instead of a single
  // one.
  const int64_t before = balance().sm + balance().hm + balance().k1 + balance().k2;
  EXPECT_TRUE(Core::Quests->TakeChest(0));
  EXPECT_FALSE(Core::Quests->TakeChest(0)) << "once";
  EXPECT_FALSE(Core::Quests->TakeChest(1)) << "120 not reached";
  EXPECT_TRUE(Core::Quests->IsChestTaken(0));
  EXPECT_NE(balance().sm + balance().hm + balance().k1 + balance().k2, before) << "the chest paid";
  // The first chest is taken, the second is out of reach and no finished quest waits, so nothing
  // is left to point at.
  EXPECT_FALSE(Core::Quests->HasActions());
}

TEST_F(ProgressTest, AQuestTheCatalogueNoLongerHoldsCountsNothingAndPaysNothing) {
  // Puts an unknown id ahead of a known one, so that a loop which stopped at the unknown quest
  // would fail the checks on quest 1.
  pack({999, 1});
  quests().SetNumber(0, 50);
  MatchServices::QuestTrigger(Q::q_make_n_throws, 6);
  EXPECT_EQ(quests().GetQuestNumber(0), 50) << "untouched";
  EXPECT_FALSE(Core::Quests->Collect(0));
  EXPECT_TRUE(Core::Quests->Collect(1)) << "the rest of the pack goes on";
  // The unknown quest adds no stars; only the 20 of quest 1 count.
  EXPECT_EQ(quests().TotalProgress(), 20);
}

TEST_F(ProgressTest, APackLivesEightHoursFromItsDrawEvenWhenTheClockMovesBack) {
  Core::Quests->UpdateDailyQuests();
  ASSERT_EQ(quests().questsNumber(), 6) << "a level-0 player draws set 0";
  const int64_t drawn = quests().startTime();
  // Marks a chest as taken by hand, so the redraw can be seen to clear the mark.
  quests().takenCases().push_back(0);
  advance(8 * 3600 - 1);
  Core::Quests->UpdateDailyQuests();
  EXPECT_EQ(quests().startTime(), drawn);
  EXPECT_EQ(Core::Quests->SecondsLeft(), 1);
  // The limit is inclusive: with 0 seconds left the pack is replaced.
  advance(1);
  Core::Quests->UpdateDailyQuests();
  EXPECT_EQ(quests().startTime(), now) << "redrawn at 8 hours";
  EXPECT_TRUE(quests().takenCases().empty());
  // Set back by three days: the pack stays, and lives 8 hours from now rather than for 3 days.
  advance(-3 * 24 * 3600);
  // The start now lies three days ahead and is pulled back to the present. Otherwise 3 days and 8
  // hours would be left.
  Core::Quests->UpdateDailyQuests();
  EXPECT_EQ(quests().startTime(), now);
  EXPECT_EQ(Core::Quests->SecondsLeft(), 8 * 3600);
  // Forward by days: one redraw.
  advance(5 * 24 * 3600);
  Core::Quests->UpdateDailyQuests();
  // The new pack starts at the present moment, not at a multiple of 8 hours after the old one.
  EXPECT_EQ(quests().startTime(), now);
  // Without a running time service nothing is drawn.
  Core::Time->Initialized = false;
  // 9 hours would be enough for a redraw, so only the stopped time service can be holding it back.
  advance(9 * 3600);
  Core::Quests->UpdateDailyQuests();
  EXPECT_NE(quests().startTime(), now);
}

}  // namespace
}  // namespace volley::testing
