// The embedded backend: accounts by device, user data, display names, statistics and boards.
#include "platform/services/BackendEmbedded.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/BackendDeviceId.h"
#include "platform/services/BackendService.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/TempFolder.h"

namespace volley::services {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// What one request answered: nothing yet, a success, or an error text.
template <class T>
struct Answer {
  // Kept apart from the value and the error so that a request nobody answered cannot pass for
  // either outcome.
  bool arrived = false;
  std::optional<T> value;
  std::string error;
  bool ok() const { return arrived && value.has_value(); }
};

class BackendTest : public ::testing::Test {
 protected:
  // The engine is made first because its frames deliver the backend's answers. TearDown goes the
  // other way round, so the backend is gone before the engine.
  void SetUp() override {
    engine::Log::setPrintLevel(LogLevel::Error);
    engine_ = std::make_unique<engine::Engine>();
    backend_ = make(folder / "backend.sqlite");
  }
  void TearDown() override {
    backend_.reset();
    engine_.reset();
  }

  std::unique_ptr<EmbeddedBackend> make(const std::string& path) {
    EmbeddedBackend::Options options;
    options.databasePath = path;
    // The clock reads the fixture's time at each call, so a test moves to another day just by
    // assigning `now`.
    options.clock = [this] { return now; };
    return std::make_unique<EmbeddedBackend>(std::move(options));
  }
  void frame() { engine_->runFrame(1.0f / 60); }

  // Each helper makes one request and runs the frame that answers it.
  Answer<LoginResult> login(const std::string& device, bool create = true) {
    // The callbacks write into this local by reference, so the frame has to deliver the answer
    // before the helper returns. The other request helpers work the same way.
    Answer<LoginResult> a;
    backend_->LoginWithDeviceId(
        device, create, [&](const LoginResult& r) { a.arrived = true, a.value = r; },
        [&](const std::string& e) { a.arrived = true, a.error = e; });
    frame();
    return a;
  }
  Answer<UserData> userData() {
    Answer<UserData> a;
    backend_->GetUserData([&](const UserData& d) { a.arrived = true, a.value = d; },
                          [&](const std::string& e) { a.arrived = true, a.error = e; });
    frame();
    return a;
  }
  Answer<bool> update(UserDataUpdate u) {
    Answer<bool> a;
    // Success carries no data here, so true is stored as the value to make ok() work as it does
    // for the other requests.
    backend_->UpdateUserData(
        std::move(u), [&] { a.arrived = true, a.value = true; },
        [&](const std::string& e) { a.arrived = true, a.error = e; });
    frame();
    return a;
  }
  Answer<bool> stats(std::vector<StatisticValue> values) {
    Answer<bool> a;
    backend_->UpdateStatistics(
        std::move(values), [&] { a.arrived = true, a.value = true; },
        [&](const std::string& e) { a.arrived = true, a.error = e; });
    frame();
    return a;
  }
  Answer<bool> displayName(const std::string& name) {
    Answer<bool> a;
    backend_->UpdateDisplayName(
        name, [&] { a.arrived = true, a.value = true; }, [&](const std::string& e) { a.arrived = true, a.error = e; });
    frame();
    return a;
  }
  Answer<std::vector<LeaderboardEntry>> top(const std::string& stat, int start = 0, int max = 20) {
    Answer<std::vector<LeaderboardEntry>> a;
    backend_->GetLeaderboard(
        stat, start, max, [&](const std::vector<LeaderboardEntry>& e) { a.arrived = true, a.value = e; },
        [&](const std::string& e) { a.arrived = true, a.error = e; });
    frame();
    return a;
  }
  // With the default of 1 the answer holds only the logged-in player's own entry.
  Answer<std::vector<LeaderboardEntry>> around(const std::string& stat, int max = 1) {
    Answer<std::vector<LeaderboardEntry>> a;
    backend_->GetLeaderboardAroundPlayer(
        stat, max, [&](const std::vector<LeaderboardEntry>& e) { a.arrived = true, a.value = e; },
        [&](const std::string& e) { a.arrived = true, a.error = e; });
    frame();
    return a;
  }
  // Logs in as `device` and uploads one statistic.
  void play(const std::string& device, const std::string& stat, int32_t value) {
    // A failed ASSERT leaves only this helper, not the calling test. The device stays logged in
    // afterwards, and callers rely on that for their next request.
    ASSERT_TRUE(login(device).ok());
    ASSERT_TRUE(stats({{stat, value}}).ok());
  }
  // Switches the login to the device as a side effect. A failure gives -1, which cannot be
  // confused with the 0 reported for a player who has no value.
  int32_t valueOf(const std::string& device, const std::string& stat) {
    EXPECT_TRUE(login(device).ok());
    auto mine = around(stat);
    EXPECT_TRUE(mine.ok());
    return mine.ok() && !mine.value->empty() ? mine.value->front().StatValue : -1;
  }

  // Declared before the backend, so the folder outlives the database file kept open inside it.
  storage::TempFolder folder;
  Ticks now = DateTime::FromCivil(2025, 3, 12, 12).ticks;  // a Wednesday
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<EmbeddedBackend> backend_;
};

TEST_F(BackendTest, AnswersArriveOnTheNextFrameInRequestOrder) {
  std::vector<std::string> order;
  // All three requests are queued before any frame. The write and the read succeed only because
  // the login ahead of them is carried out first, and "read v" shows that the read saw the write.
  backend_->LoginWithDeviceId("device-a", true, [&](const LoginResult&) { order.push_back("login"); }, {});
  backend_->UpdateUserData({{{"k", "v"}}, {}}, [&] { order.push_back("write"); }, {});
  backend_->GetUserData([&](const UserData& d) { order.push_back("read " + d.at("k")); }, {});
  EXPECT_TRUE(order.empty()) << "nothing is answered inside the call";
  EXPECT_FALSE(backend_->IsClientLoggedIn()) << "logged in only once the answer has come";
  frame();
  EXPECT_EQ(order, (std::vector<std::string>{"login", "write", "read v"}));
  EXPECT_TRUE(backend_->IsClientLoggedIn());
}

TEST_F(BackendTest, OneAccountPerDeviceKeptInTheDatabaseFile) {
  auto first = login("device-a");
  ASSERT_TRUE(first.ok());
  EXPECT_TRUE(first.value->NewlyCreated);
  EXPECT_EQ(first.value->AccountId.size(), 16u);
  EXPECT_EQ(backend_->AccountId(), first.value->AccountId);
  ASSERT_TRUE(update({{{"NewBalance", "{\"v\":3}"}}, {}}).ok());

  auto other = login("device-b");
  ASSERT_TRUE(other.ok());
  EXPECT_NE(other.value->AccountId, first.value->AccountId) << "a second device id gets a separate account";
  // The second login replaced the first, so this reads the data of device-b.
  EXPECT_TRUE(userData().value->empty()) << "and its own, empty user data";

  // The new backend is built before the old one is released, so for a moment both have the same
  // file open.
  backend_ = make(folder / "backend.sqlite");  // the next launch
  // Creation is turned off so that a lost account shows up as an error instead of being quietly
  // replaced by a new one.
  auto again = login("device-a", /*create=*/false);
  ASSERT_TRUE(again.ok());
  EXPECT_FALSE(again.value->NewlyCreated);
  EXPECT_EQ(again.value->AccountId, first.value->AccountId);
  EXPECT_EQ(userData().value->at("NewBalance"), "{\"v\":3}");
}

TEST_F(BackendTest, LoginErrorsAreTextAndLeaveNoLogin) {
  EXPECT_EQ(login("unknown-device", /*create=*/false).error, "no account for this device");
  // An empty id is refused even though creation is allowed.
  EXPECT_EQ(login("", true).error, "invalid device id");
  EXPECT_FALSE(backend_->IsClientLoggedIn());
  EXPECT_TRUE(backend_->AccountId().empty());
}

TEST_F(BackendTest, EveryAccountRequestNeedsALogin) {
  EXPECT_EQ(userData().error, "not logged in");
  EXPECT_EQ(update({{{"a", "b"}}, {}}).error, "not logged in");
  EXPECT_EQ(displayName("Someone").error, "not logged in");
  EXPECT_EQ(stats({{"Kills", 1}}).error, "not logged in");
  EXPECT_EQ(top("Kills").error, "not logged in");
  EXPECT_EQ(around("Kills").error, "not logged in");

  std::optional<Ticks> time;
  // The test clock stands still, so the answer can be compared exactly.
  backend_->GetTime([&](Ticks t) { time = t; }, {});
  frame();
  EXPECT_EQ(time, now) << "the time needs no login";
}

TEST_F(BackendTest, UserDataWritesRemovesAndKeepsTextAsItIs) {
  ASSERT_TRUE(login("device-a").ok());
  // Holds quotes, an SQL statement and non-ASCII letters, and serves as both key and value. If it
  // were pasted into a statement as it is, the write would fail or read back changed.
  const std::string tricky = "'); DROP TABLE user_data; -- \"quoted\" ünï";
  ASSERT_TRUE(update({{{"Stats", "1"}, {"Balance", "2"}, {"Skins", "1,2"}, {tricky, tricky}}, {}}).ok());
  // A key given no value and a listed key are both removed; removing a missing key is no error.
  ASSERT_TRUE(update({{{"Stats", std::nullopt}, {"NewBalance", "{}"}}, {"Balance", "NotThere"}}).ok());
  // Stats went through its missing value and Balance through the list, while Skins was not
  // mentioned in the second update and so stays.
  EXPECT_EQ(*userData().value, (UserData{{"NewBalance", "{}"}, {"Skins", "1,2"}, {tricky, tricky}}));

  // A bad update changes nothing at all.
  EXPECT_EQ(update({{{"Skins", "3"}, {"", "x"}}, {}}).error, "a user-data key is empty");
  EXPECT_EQ(userData().value->at("Skins"), "1,2");
}

TEST_F(BackendTest, DisplayNameShowsOnTheBoardsAndIsLimitedTo25Characters) {
  ASSERT_TRUE(login("device-a").ok());
  ASSERT_TRUE(displayName("Ünïcødé Player").ok());
  EXPECT_FALSE(displayName("").error.empty());
  // 26 characters are refused and 25 accepted, so the limit itself is allowed.
  EXPECT_FALSE(displayName(std::string(26, 'x')).error.empty());
  EXPECT_TRUE(displayName(std::string(25, 'x')).ok());
  // The 25-letter name above was accepted and replaced the first one, so it has to be set again
  // before the board is read.
  ASSERT_TRUE(displayName("Ünïcødé Player").ok());
  ASSERT_TRUE(stats({{"Kills", 3}}).ok());
  auto board = top("Kills");
  ASSERT_TRUE(board.ok());
  ASSERT_EQ(board.value->size(), 1u);
  const PlayerProfile& p = board.value->front().Profile;
  EXPECT_EQ(p.DisplayName, "Ünïcødé Player");
  EXPECT_EQ(p.PlayerId, backend_->AccountId());
  EXPECT_EQ(p.LastLogin, now);
}

// The uploads are picked so that sum, maximum and last value differ: 9 then 4 gives 9 for a
// maximum, where a sum would give 13 and the last value 4.
TEST_F(BackendTest, EachStatisticFoldsUploadsByItsRule) {
  struct Case {
    const char* stat;
    std::vector<int32_t> uploads;
    int32_t expected;
  };
  // A name without a rule of its own keeps the latest upload, as Weapon does. In the last case the
  // sum of 4,000,000,000 does not fit in 32 bits and stops at the largest int32_t instead of
  // wrapping round.
  const Case cases[] = {
      {"Kills", {5, 7, 0}, 12},
      {"KillsDaily", {5, 7}, 12},
      {"KillsWeekly", {5, 7}, 12},
      {"GamePlayed", {21, 3}, 24},
      {"MaxKills", {9, 4}, 9},
      {"MaxKillsDaily", {4, 9}, 9},
      {"MaxKillsWeekly", {9, 4}, 9},
      {"BestScore", {900, 1200}, 1200},
      {"BestScoreDaily", {1200, 900}, 1200},
      {"BestScoreWeekly", {900, 1200}, 1200},
      {"PlayerLevel", {7, 5}, 7},
      {"Weapon", {30, 24}, 24},
      {"SomethingNew", {30, 24}, 24},
      {"Kills", {2'000'000'000, 2'000'000'000}, 2'147'483'647},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Every case plays on a new device, so the second Kills case does not start from the 12 left
    // by the first.
    const std::string device = "device-" + std::to_string(n++);
    ASSERT_TRUE(login(device).ok());
    for (int32_t v : c.uploads) ASSERT_TRUE(stats({{c.stat, v}}).ok());
    EXPECT_EQ(valueOf(device, c.stat), c.expected) << c.stat;
  }
}

TEST_F(BackendTest, DailyBoardsStartAgainEachUtcDayAndWeeklyOnesEachIsoWeek) {
  // One minute before midnight UTC, so the next block crosses the day boundary by moving the clock
  // only two minutes.
  now = DateTime::FromCivil(2025, 3, 15, 23, 59).ticks;  // Saturday
  play("device-a", "KillsDaily", 5);
  ASSERT_TRUE(stats({{"KillsWeekly", 5}, {"Kills", 5}}).ok());

  now = DateTime::FromCivil(2025, 3, 16, 0, 1).ticks;  // Sunday: a new day, the same ISO week
  EXPECT_EQ(valueOf("device-a", "KillsDaily"), 0);
  // Yesterday's value is not listed as 0; the player drops off the board until the first upload of
  // the new day.
  EXPECT_TRUE(top("KillsDaily").value->empty());
  EXPECT_EQ(valueOf("device-a", "KillsWeekly"), 5);
  // The same upload folds differently by period: the daily sum restarts at 2, while the weekly one
  // goes from 5 to 7.
  ASSERT_TRUE(stats({{"KillsDaily", 2}, {"KillsWeekly", 2}}).ok());
  EXPECT_EQ(valueOf("device-a", "KillsDaily"), 2) << "a new day's sum starts from the upload";
  EXPECT_EQ(valueOf("device-a", "KillsWeekly"), 7);

  // Midnight itself already belongs to the new week.
  now = DateTime::FromCivil(2025, 3, 17, 0, 0).ticks;  // Monday 00:00 UTC: a new week
  EXPECT_EQ(valueOf("device-a", "KillsWeekly"), 0);
  EXPECT_EQ(valueOf("device-a", "Kills"), 5) << "the all-time board never starts again";
  auto board = top("Kills");
  ASSERT_EQ(board.value->size(), 1u);
  std::vector<std::string> names;
  // The account also has daily and weekly values from periods that are now over, and these must
  // not appear in the profile.
  for (const StatisticValue& s : board.value->front().Profile.Statistics) names.push_back(s.StatisticName);
  EXPECT_EQ(names, std::vector<std::string>{"Kills"}) << "a profile lists only the statistics of this day and week";
}

TEST_F(BackendTest, TopTwentyAndThePlayersOwnEntryWithItsRealPlace) {
  // 30 players: player i has 100 - i kills, so player i stands at place i (0-based).
  std::vector<std::string> ids;
  for (int i = 0; i < 30; ++i) {
    play("p" + std::to_string(i), "Kills", 100 - i);
    // play() leaves its device logged in, so this is the account of player i.
    ids.push_back(backend_->AccountId());
  }
  auto board = top("Kills");
  ASSERT_TRUE(board.ok());
  ASSERT_EQ(board.value->size(), 20u);
  for (size_t i = 0; i < 20; ++i) {
    EXPECT_EQ((*board.value)[i].Position, static_cast<int>(i));
    EXPECT_EQ((*board.value)[i].StatValue, 100 - i);
    EXPECT_EQ((*board.value)[i].Profile.PlayerId, ids[i]);
  }
  // Of 30 players only places 28 and 29 remain from this start, so the page comes back short
  // instead of failing.
  EXPECT_EQ(top("Kills", 28, 20).value->size(), 2u);

  ASSERT_TRUE(login("p24").ok());
  auto mine = around("Kills");
  ASSERT_TRUE(mine.ok());
  ASSERT_EQ(mine.value->size(), 1u);
  EXPECT_EQ(mine.value->front().Position, 24);
  EXPECT_EQ(mine.value->front().StatValue, 76);
  EXPECT_EQ(mine.value->front().Profile.PlayerId, ids[24]);

  // The window is centred on the player: place 24 in a window of 5 gives places 22 to 26, with the
  // player at index 2.
  auto near = around("Kills", 5);
  ASSERT_EQ(near.value->size(), 5u);
  EXPECT_EQ(near.value->front().Position, 22);
  EXPECT_EQ((*near.value)[2].Profile.PlayerId, ids[24]);
  // p29 stands last, so a centred window would run from 27 to 31, past the end of the board.
  ASSERT_TRUE(login("p29").ok());
  EXPECT_EQ(around("Kills", 5).value->back().Position, 29) << "the window stays inside the board";

  // This player has uploaded nothing. The 30 others fill places 0 to 29, which puts the newcomer
  // at 30.
  ASSERT_TRUE(login("newcomer").ok());
  auto last = around("Kills");
  ASSERT_EQ(last.value->size(), 1u);
  EXPECT_EQ(last.value->front().Position, 30) << "a player with no value stands last, with 0";
  EXPECT_EQ(last.value->front().StatValue, 0);
  EXPECT_EQ(last.value->front().Profile.PlayerId, backend_->AccountId());
}

TEST_F(BackendTest, EqualValuesRankByWhoReachedThemFirst) {
  play("early", "MaxKills", 8);
  play("late", "MaxKills", 8);
  // The clock does not move in this test, so time alone cannot separate the two players. If a
  // repeated value counted as newly reached, early would drop behind late and the check for place
  // 1 would fail.
  play("early", "MaxKills", 8);  // the same value again keeps the earlier place
  ASSERT_TRUE(login("late").ok());
  EXPECT_EQ(around("MaxKills").value->front().Position, 1);
  // Passing the tied value moves late to the front, and play() leaves that device logged in for
  // the check.
  play("late", "MaxKills", 9);
  EXPECT_EQ(around("MaxKills").value->front().Position, 0);
}

TEST_F(BackendTest, BadBoardRequestsAreErrors) {
  // Logged in first, so that the errors below come from the arguments and not from a missing
  // login.
  ASSERT_TRUE(login("device-a").ok());
  EXPECT_FALSE(top("Kills", -1).error.empty());
  EXPECT_FALSE(top("Kills", 0, 0).error.empty());
  // A request for 101 entries is refused outright, not cut down to a smaller page.
  EXPECT_FALSE(top("Kills", 0, 101).error.empty());
  EXPECT_FALSE(top("").error.empty());
  EXPECT_FALSE(around("Kills", 0).error.empty());
  EXPECT_FALSE(stats({{"", 1}}).error.empty());
}

TEST_F(BackendTest, NoAnswerArrivesAfterTheBackendIsGone) {
  bool answered = false;
  backend_->LoginWithDeviceId(
      "device-a", true, [&](const LoginResult&) { answered = true; }, [&](const std::string&) { answered = true; });
  // The request is still waiting when the backend goes. The engine lives on and runs a frame,
  // which must not reach the callbacks of a destroyed backend.
  backend_.reset();
  frame();
  EXPECT_FALSE(answered);
}

TEST_F(BackendTest, WithoutAnEngineAnswersWaitForDeliverPending) {
  // Here the engine goes before the backend, the reverse of TearDown, so the backend has to cope
  // with losing the frames that deliver its answers.
  engine_.reset();
  bool answered = false;
  backend_->LoginWithDeviceId("device-a", true, [&](const LoginResult&) { answered = true; }, {});
  EXPECT_FALSE(answered);
  backend_->DeliverPending();
  EXPECT_TRUE(answered);
}

TEST_F(BackendTest, ADatabaseThatCannotOpenFallsBackToMemory) {
  LogCapture log;
  // The parent folder does not exist, so the database file cannot be created. The capture above
  // starts first because the error is logged while the backend is being made.
  backend_ = make(folder / "no-such-folder/backend.sqlite");
  EXPECT_TRUE(log.contains(LogLevel::Error, "Backend: cannot open"));
  // An empty path is how the backend shows that it has no file, and requests still work as usual.
  EXPECT_TRUE(backend_->DatabasePath().empty());
  EXPECT_TRUE(login("device-a").ok());
}

class BackendServiceTest : public ::testing::Test {
 protected:
  // The service and the preferences are shared by the whole process, so they are reset around each
  // test. Preferences in memory keep the run away from stored ones.
  void SetUp() override {
    storage::PlayerPrefs::OpenInMemory();
    BackendService::Reset();
  }
  void TearDown() override {
    // The backend is dropped here, before the temporary folders that hold its file are destroyed
    // with the fixture.
    BackendService::Reset();
    storage::DataFolder::Reset();
    storage::PlayerPrefs::Close();
  }
  storage::TempFolder a, b;
};

TEST_F(BackendServiceTest, TheDefaultIsEmbeddedInTheDataFolderAndFollowsIt) {
  storage::DataFolder::SetPath(a.path);
  auto* first = dynamic_cast<EmbeddedBackend*>(&BackendService::Get());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->DatabasePath(), a / "backend.sqlite");
  // Repeated calls return the same backend as long as the folder does not change.
  EXPECT_EQ(&BackendService::Get(), first);

  storage::DataFolder::SetPath(b.path);
  // The change of folder is noticed on the next Get, which returns a backend for the new path. The
  // test does not use `first` after this point.
  auto* second = dynamic_cast<EmbeddedBackend*>(&BackendService::Get());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->DatabasePath(), b / "backend.sqlite");

  EmbeddedBackend::Options options;
  auto replacement = std::make_unique<EmbeddedBackend>(options);
  // The address is taken before the move, which leaves `replacement` empty.
  IBackendService* set = replacement.get();
  BackendService::Set(std::move(replacement));
  storage::DataFolder::SetPath(a.path);
  EXPECT_EQ(&BackendService::Get(), set) << "a backend that was set stays whatever the folder";
}

TEST_F(BackendServiceTest, TheDeviceIdIsMadeOnceAndKept) {
  // The first call makes an id and stores it in the preferences; the later call has to return the
  // stored one.
  const std::string id = BackendDeviceId::Get();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(storage::PlayerPrefs::GetString(BackendDeviceId::PreferenceKey), id);
  EXPECT_EQ(BackendDeviceId::Get(), id);

  // A stored text that does not have the form of an id is replaced by a new one instead of being
  // returned.
  storage::PlayerPrefs::SetString(BackendDeviceId::PreferenceKey, "not-an-id");
  const std::string replaced = BackendDeviceId::Get();
  EXPECT_EQ(replaced.size(), 32u);
  EXPECT_NE(replaced, id);
}

}  // namespace
}  // namespace volley::services
