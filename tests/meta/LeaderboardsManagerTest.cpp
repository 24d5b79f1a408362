// The leaderboards service: local match counters, the daily upload and the board loads.
#include "meta/LeaderboardsManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Core.h"
#include "core/DateTime.h"
#include "core/TimeManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/RecordingBackend.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/TempFolder.h"
#include "profile/OnlineProfileTest.h"
#include "profile/PlayerData.h"
#include "profile/ProfileStartUp.h"

namespace volley {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using services::LeaderboardEntry;
using services::StatisticValue;
using services::testing::RecordingBackend;
using storage::PlayerPrefs;

// Runs the leaderboards service on a recording backend with a clock that the tests move by hand. A
// counted match adds to four counters kept in PlayerPrefs, and once enough matches and enough time
// have passed the counters go to the backend as one batch of statistics. The answer comes while
// frames() runs, so the tests read the counters after it, except where they look at the time
// before an answer. An upload or a board load needs a login first, and each load hands its
// caller's id back with the result or the error.
constexpr int64_t Hour = 36'000'000'000LL;

class LeaderboardsTest : public testing::OnlineProfileTest {
 protected:
  // A fixed start keeps the tick arithmetic repeatable. It also lies far more than 24 hours after
  // tick 0, so a last upload time of 0 does not hold the first upload back.
  LeaderboardsTest() : OnlineProfileTest(DateTime::FromCivil(2025, 6, 4, 12).ticks) {}
  void SetUp() override {
    OnlineProfileTest::SetUp();
    boards = &engine_->createObject("LeaderboardsManager").addComponent<LeaderboardsManager>();
    Core::Leaderboards = boards;
  }

  // Goes straight to the inner backend, past the recording wrapper, and then runs frames so that
  // the login is finished before the caller goes on.
  void loginAs(const std::string& device) {
    backend_->inner->LoginWithDeviceId(device, true, {}, {});
    frames();
  }
  // Running frames after each match lets an upload's answer arrive before the next match is
  // counted. A test that needs an upload still under way calls UpdateBattleStatistics itself.
  void match(int kills, int score) {
    boards->UpdateBattleStatistics(kills, score);
    frames();
  }
  // Reads the stored keys rather than asking the service, so the checks see what a restart would
  // find.
  std::map<std::string, int> counters() {
    return {{"killssum", PlayerPrefs::GetInt("stat_killssum")},
            {"killsmax", PlayerPrefs::GetInt("stat_killsmax")},
            {"scoremax", PlayerPrefs::GetInt("stat_scoremax")},
            {"gamesplayed", PlayerPrefs::GetInt("stat_gamesplayed")}};
  }

  LeaderboardsManager* boards = nullptr;
};

TEST_F(LeaderboardsTest, EveryBoardCellNamesItsStatistic) {
  using T = LeaderboardType;
  using P = LeaderboardTime;
  // The bare name is the total board, and a suffix marks the daily and weekly ones. PlayerLevel
  // has a single statistic that serves all three periods.
  const std::pair<std::pair<T, P>, const char*> cells[] = {
      {{T::Kills, P::Daily}, "KillsDaily"},
      {{T::Kills, P::Weekly}, "KillsWeekly"},
      {{T::Kills, P::Total}, "Kills"},
      {{T::MaxKills, P::Daily}, "MaxKillsDaily"},
      {{T::MaxKills, P::Weekly}, "MaxKillsWeekly"},
      {{T::MaxKills, P::Total}, "MaxKills"},
      {{T::Score, P::Daily}, "BestScoreDaily"},
      {{T::Score, P::Weekly}, "BestScoreWeekly"},
      {{T::Score, P::Total}, "BestScore"},
      {{T::PlayerLevel, P::Daily}, "PlayerLevel"},
      {{T::PlayerLevel, P::Weekly}, "PlayerLevel"},
      {{T::PlayerLevel, P::Total}, "PlayerLevel"},
  };
  for (const auto& [cell, name] : cells)
    EXPECT_STREQ(LeaderboardsManager::StatisticName(cell.first, cell.second), name);
}

TEST_F(LeaderboardsTest, MatchesCountUntilThe21stUploadsThenOncePer24Hours) {
  loginAs("device-a");
  player->NewBalance().lv = 6;
  // Kills run 1, 2, 3, 0 five times over, which gives a sum of 30 and a maximum of 3; the best
  // score is 20 * 10 = 200.
  for (int i = 1; i <= 20; ++i) match(i % 4, i * 10);
  EXPECT_TRUE(backend_->sentStatistics.empty()) << "the first 20 matches upload nothing";
  EXPECT_EQ(counters(),
            (std::map<std::string, int>{{"killssum", 30}, {"killsmax", 3}, {"scoremax", 200}, {"gamesplayed", 20}}));

  // The 21st match is part of its own upload: kills 30 + 7 = 37, best kills 7, games 21. Its score
  // of 50 leaves the best at 200.
  match(7, 50);
  ASSERT_EQ(backend_->sentStatistics.size(), 1u);
  // The order matters, since the whole list is compared and the second upload is read by position
  // below.
  const std::vector<std::pair<std::string, int32_t>> expected = {
      {"PlayerLevel", 7},      {"Weapon", 24},           {"Kills", 37},
      {"KillsDaily", 37},      {"KillsWeekly", 37},      {"MaxKills", 7},
      {"MaxKillsDaily", 7},    {"MaxKillsWeekly", 7},    {"BestScore", 200},
      {"BestScoreDaily", 200}, {"BestScoreWeekly", 200}, {"GamePlayed", 21},
  };
  std::vector<std::pair<std::string, int32_t>> sent;
  for (const StatisticValue& v : backend_->sentStatistics[0]) sent.emplace_back(v.StatisticName, v.Value);
  EXPECT_EQ(sent, expected);
  EXPECT_EQ(counters(),
            (std::map<std::string, int>{{"killssum", 0}, {"killsmax", 0}, {"scoremax", 0}, {"gamesplayed", 0}}));
  EXPECT_EQ(LeaderboardsManager::LastUploadTicks(), now);

  // 21 more matches within the day upload nothing; the next one after 24 hours uploads them all.
  for (int i = 0; i < 25; ++i) match(1, 10);
  // At 23 hours the match count has long been passed, so only the time since the last upload holds
  // this match back.
  now += 23 * Hour;
  match(1, 10);
  EXPECT_EQ(backend_->sentStatistics.size(), 1u);
  // Exactly 24 hours after the upload is enough. The batch then holds 25 + 1 + 2 = 28 kills from
  // 25 + 1 + 1 = 27 games.
  now += Hour;
  match(2, 30);
  ASSERT_EQ(backend_->sentStatistics.size(), 2u);
  EXPECT_EQ(backend_->sentStatistics[1][2].Value, 28) << "Kills gathered since the first upload";
  EXPECT_EQ(backend_->sentStatistics[1][11].Value, 27) << "GamePlayed";

  // Starts at -1 so that a callback that never ran cannot pass for a real total.
  int32_t total = -1;
  backend_->inner->GetLeaderboardAroundPlayer(
      "Kills", 1, [&](const std::vector<LeaderboardEntry>& e) { total = e[0].StatValue; }, {});
  frames();
  EXPECT_EQ(total, 65) << "the backend sums the uploads";
}

TEST_F(LeaderboardsTest, AFailedUploadKeepsTheCountersAndTheLastUploadTime) {
  loginAs("device-a");
  backend_->failing = {"statistics"};
  // The 21st match already tries to upload and fails, which leaves 21 kills and 21 games in the
  // counters.
  for (int i = 0; i < 21; ++i) match(1, 5);
  // Captures from here on, so the error checked below belongs to the attempt made by the next
  // match.
  LogCapture log;
  match(2, 9);
  EXPECT_TRUE(log.contains(LogLevel::Error, "injected failure"));
  EXPECT_EQ(counters(),
            (std::map<std::string, int>{{"killssum", 23}, {"killsmax", 2}, {"scoremax", 9}, {"gamesplayed", 22}}));
  EXPECT_EQ(LeaderboardsManager::LastUploadTicks(), 0);
  backend_->failing.clear();
  // The failure left the last upload time at 0, so this match need not wait a day; it uploads at
  // once and empties the counters.
  match(0, 0);
  EXPECT_EQ(counters()["gamesplayed"], 0) << "the next match tries again";
}

TEST_F(LeaderboardsTest, AMatchCountedWhileTheUploadIsUnderWayIsKeptForTheNextOne) {
  loginAs("device-a");
  // No frames run between these calls, so the answer to the upload cannot arrive before the extra
  // match is counted.
  for (int i = 0; i < 20; ++i) boards->UpdateBattleStatistics(1, 10);
  boards->UpdateBattleStatistics(1, 10);  // uploads 21 games
  boards->UpdateBattleStatistics(4, 99);  // before the answer: counted, not uploaded twice
  EXPECT_EQ(backend_->sentStatistics.size(), 1u);
  frames();
  // Only the 21 games that were sent are gone. The maxima start again from the late match, 4 and
  // 99, and its kills and game wait for the next upload.
  EXPECT_EQ(counters(),
            (std::map<std::string, int>{{"killssum", 4}, {"killsmax", 4}, {"scoremax", 99}, {"gamesplayed", 1}}));
}

TEST_F(LeaderboardsTest, ALastUploadInTheFutureCountsFromNow) {
  loginAs("device-a");
  // The time is stored as a decimal string of ticks. Left at 100 hours ahead, it would block
  // uploads for 124 hours instead of 24.
  PlayerPrefs::SetString(LeaderboardsManager::LastUploadKey, std::to_string(now + 100 * Hour));
  for (int i = 0; i < 21; ++i) match(1, 1);
  EXPECT_TRUE(backend_->sentStatistics.empty());
  EXPECT_EQ(LeaderboardsManager::LastUploadTicks(), now);
  now += 24 * Hour;
  match(1, 1);
  EXPECT_EQ(backend_->sentStatistics.size(), 1u);
}

TEST_F(LeaderboardsTest, WithoutALoginNothingUploadsAndEveryLoadFailsAtOnceWithNoError) {
  // 30 matches are well past the 21 that trigger an upload, so the missing login is the only thing
  // that stops it.
  for (int i = 0; i < 30; ++i) match(1, 1);
  EXPECT_TRUE(backend_->sentStatistics.empty());
  EXPECT_EQ(counters()["gamesplayed"], 30);

  int errors = 0;
  bool withObject = false;
  // A null error means that the load failed without any service error, so a callback has to check
  // the pointer before reading the text.
  const auto onError = [&](const std::string* error, int loadId) {
    ++errors;
    withObject |= error != nullptr;
    EXPECT_EQ(loadId, 7);
  };
  // frames() is left out on purpose: both errors must have been reported before the calls return.
  boards->LoadKillsDailyTop({}, onError, 7);
  boards->LoadPlayerLevelTotalMyself({}, onError, 7);
  EXPECT_EQ(errors, 2) << "inside the call";
  EXPECT_FALSE(withObject);
}

TEST_F(LeaderboardsTest, LoadsGiveTheTop20AndThePlayersOwnEntryWithItsRealPlace) {
  std::vector<std::string> ids;
  for (int i = 0; i < 30; ++i) {
    loginAs("p" + std::to_string(i));
    ids.push_back(backend_->AccountId());
    // Player i gets the value 100 - i, so the place on the board equals i, counted from 0.
    backend_->inner->UpdateStatistics({{"MaxKillsWeekly", 100 - i}}, {}, {});
    frames();
  }
  // Place 25 lies outside the top 20, so this player's entry can only come from the load around
  // the player.
  loginAs("p25");
  std::vector<LeaderboardEntry> top, mine;
  int topId = 0, mineId = 0;
  boards->LoadMaxKillsWeeklyTop([&](const std::vector<LeaderboardEntry>& e, int id) { top = e, topId = id; }, {}, 3);
  boards->LoadMaxKillsWeeklyMyself([&](const std::vector<LeaderboardEntry>& e, int id) { mine = e, mineId = id; }, {},
                                   3);
  frames();
  ASSERT_EQ(top.size(), 20u);
  EXPECT_EQ(topId, 3);
  EXPECT_EQ(top.front().Profile.PlayerId, ids[0]);
  EXPECT_EQ(top.back().Position, 19);
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_EQ(mineId, 3);
  EXPECT_EQ(mine[0].Position, 25);
  EXPECT_EQ(mine[0].StatValue, 75);
  EXPECT_EQ(mine[0].Profile.PlayerId, ids[25]);
  ASSERT_FALSE(mine[0].Profile.Statistics.empty());
}

TEST_F(LeaderboardsTest, ServiceErrorsComeBackWithTheirTextAndTheLoadId) {
  loginAs("device-a");
  backend_->failing = {"top", "around"};
  std::vector<std::string> errors;
  // Reads the text without a null check, which holds here because an injected service failure
  // carries a message.
  const auto onError = [&](const std::string* error, int id) { errors.push_back(*error + "#" + std::to_string(id)); };
  boards->LoadScoreTotalTop({}, onError, 11);
  boards->LoadScoreTotalMyself({}, onError, 12);
  frames();
  EXPECT_EQ(errors, (std::vector<std::string>{"injected failure#11", "injected failure#12"}));
}

}  // namespace
}  // namespace volley
