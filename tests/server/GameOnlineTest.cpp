// The game's HTTP backend on a real volley-server: answers on later frames, the cloud take-over
// between two installs, a conflicting save, the same places as the embedded backend, and a
// server that goes away and comes back.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "core/Core.h"
#include "core/TimeManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/BackendDeviceId.h"
#include "platform/services/BackendEmbedded.h"
#include "platform/services/BackendHttp.h"
#include "platform/services/BackendService.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/TempFolder.h"
#include "profile/AuthManager.h"
#include "profile/PlayerData.h"
#include "profile/ProfileJson.h"
#include "profile/ProfileOutlets.h"
#include "profile/ProfileStartUp.h"
#include "server/ServerTestSupport.h"

namespace volley::servertest {
namespace {

using services::HttpBackend;
using services::IBackendService;

// Exercises the backend interface against a real server process at two levels. The first part
// calls a backend directly, without an engine, and compares the standings that the embedded and
// the HTTP backend give for the same uploads. The second part builds a whole game install around
// the HTTP backend and drives logins and cloud saves through frames. Registry, preferences, data
// folder and current backend are process-wide, so one install is closed before the next opens,
// while the server keeps the accounts between them. The short timeout and single retry set here
// let requests to a dead server fail soon enough for the waits below.
std::unique_ptr<HttpBackend> httpBackend(const std::string& url) {
  HttpBackend::Options o;
  o.baseUrl = url;
  o.timeoutMs = 2000;
  o.retries = 1;
  o.firstRetryDelayMs = 50;
  return std::make_unique<HttpBackend>(o);
}

// Carries out one request on a backend with no engine and gives back whether it succeeded.
template <class Backend>
bool call(Backend& backend, const std::function<void(services::DoneCallback, services::ErrorCallback)>& request,
          std::string* error = nullptr) {
  // Stays false on an error answer and also when no answer comes, so both read as failure.
  bool ok = false;
  request([&] { ok = true; },
          [&](const std::string& why) {
            if (error) *error = why;
          });
  // The callbacks write to this function's locals by reference, so the answer has to be delivered
  // before the return.
  backend.DeliverPending();
  return ok;
}

// --- one table of statistics cases on both backends

struct Upload {
  int player;
  const char* statistic;
  int32_t value;
};
struct BoardCase {
  const char* what;
  const char* board;
  // The order is part of the case: equal values are ranked by who reached them first.
  std::vector<Upload> uploads;
};

// Each player's (place, value) on the board, and the top of the board as player numbers.
struct Standing {
  std::map<int, std::pair<int, int32_t>> own;
  std::vector<int> top;
  bool operator==(const Standing&) const = default;
};

// Plays a case on one backend: logs in as each uploader in turn, then reads every player's own
// place and the top of the board. Logging in switches the account that the following calls act
// for, so it precedes each upload and each reading.
template <class Backend>
Standing play(Backend& backend, const BoardCase& c, const std::string& devicePrefix, int players) {
  // The backends give out account ids of their own, so ids are turned back into player numbers;
  // only then can two standings be compared.
  std::map<std::string, int> numberOf;
  const auto loginAs = [&](int p) {
    backend.LoginWithDeviceId(devicePrefix + std::to_string(p), true,
                              [&, p](const services::LoginResult& r) { numberOf[r.AccountId] = p; }, {});
    backend.DeliverPending();
  };
  for (const Upload& u : c.uploads) {
    loginAs(u.player);
    EXPECT_TRUE(call(backend, [&](auto ok, auto err) {
      backend.UpdateStatistics({{u.statistic, u.value}}, ok, err);
    })) << c.what;
  }
  Standing s;
  // Players without an upload log in too, so that they have an account and a standing to compare.
  for (int p = 0; p < players; ++p) {
    loginAs(p);
    // Asking for a single entry around the player gives the player's own row, which is why e[0] is
    // enough.
    backend.GetLeaderboardAroundPlayer(c.board, 1,
                                       [&](const std::vector<services::LeaderboardEntry>& e) {
                                         if (!e.empty()) s.own[p] = {e[0].Position, e[0].StatValue};
                                       },
                                       {});
    backend.DeliverPending();
  }
  backend.GetLeaderboard(
      c.board, 0, 20,
      [&](const std::vector<services::LeaderboardEntry>& e) {
        // An account that did not log in during this case shows up as -1 instead of being dropped,
        // so a stray row makes the comparison fail.
        for (const auto& entry : e)
          s.top.push_back(numberOf.count(entry.Profile.PlayerId) ? numberOf[entry.Profile.PlayerId] : -1);
      },
      {});
  backend.DeliverPending();
  return s;
}

using BothBackendsTest = ServerTest;

TEST_F(BothBackendsTest, TheSameUploadsGiveTheSamePlacesOnBothBackends) {
  // The first case gives player 0 a sum of 5 + 3 = 8, ahead of 7 and 1. In the tie case player 2
  // reaches 100 first, then player 0, and player 1 only after an earlier 60, so the order is 2, 0,
  // 1. In the last case player 2 ends 7 below player 0's saturated value, a gap that a coarser
  // ranking would lose.
  const std::vector<BoardCase> cases = {
      {"sums gather over uploads", "Kills", {{0, "Kills", 5}, {1, "Kills", 7}, {0, "Kills", 3}, {2, "Kills", 1}}},
      {"maxima keep the best",
       "MaxKills",
       {{0, "MaxKills", 9}, {1, "MaxKills", 4}, {1, "MaxKills", 8}, {0, "MaxKills", 2}}},
      {"equal values rank by who reached them first",
       "BestScoreDaily",
       {{2, "BestScoreDaily", 100}, {0, "BestScoreDaily", 100}, {1, "BestScoreDaily", 60}, {1, "BestScoreDaily", 100}}},
      {"an unchanged maximum keeps its place",
       "MaxKillsWeekly",
       {{0, "MaxKillsWeekly", 5}, {1, "MaxKillsWeekly", 5}, {0, "MaxKillsWeekly", 5}, {0, "MaxKillsWeekly", 3}}},
      {"the last value replaces", "Weapon", {{0, "Weapon", 3}, {1, "Weapon", 9}, {0, "Weapon", 12}, {1, "Weapon", 1}}},
      {"a player without a value stands last with 0", "KillsWeekly", {{1, "KillsWeekly", 2}, {2, "KillsWeekly", 6}}},
      {"values far apart, and two within the top 32 of the range",
       "GamePlayed",
       {{1, "GamePlayed", 40'000},
        {0, "GamePlayed", 1'000'000'000},
        {2, "GamePlayed", 1'000'000'000},
        {0, "GamePlayed", 1'000'000'000},
        {2, "GamePlayed", 1'000'000'000},
        {0, "GamePlayed", 1'000'000'000},  // saturates at 2 147 483 647
        {2, "GamePlayed", 147'483'640},    // 2 147 483 640: below it, in the same range of 32
        {1, "GamePlayed", 33}}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const BoardCase& c = cases[i];  // each on a board of its own: the server keeps every case's players
    services::EmbeddedBackend embedded({});
    std::unique_ptr<HttpBackend> http = httpBackend(server.Url());
    // The server outlives the loop, so each case gets devices of its own, such as case0-1 and
    // case1-1.
    const std::string prefix = "case" + std::to_string(i) + "-";
    const Standing local = play(embedded, c, prefix, 3);
    const Standing online = play(*http, c, prefix, 3);
    EXPECT_EQ(local.own, online.own) << c.what;
    EXPECT_EQ(local.top, online.top) << c.what;
    // Two empty standings would also be equal; this makes sure that all three players were really
    // read.
    EXPECT_EQ(online.own.size(), 3u) << c.what;
  }
}

// --- the game's profile on the HTTP backend

// One game install: its data folder, preference store, profile and account service, with the
// process's backend pointed at the test server. One install runs at a time, as on a device.
class InstallTest : public ServerTest {
 protected:
  void TearDown() override {
    closeInstall();
    ServerTest::TearDown();
  }

  // Opens a fresh install, closing the previous one first. The order matters: the data folder is
  // set before the preferences open inside it, and the device id and backend are in place before
  // AuthManager is created.
  void openInstall(const std::string& deviceId) {
    closeInstall();
    engine::Log::setPrintLevel(engine::LogLevel::Error);
    Core::ResetRegistryForTests();
    ProfileOutlets::Clear();
    // Earlier folders stay in the list until the fixture goes, so each install starts in a new,
    // empty one.
    folders_.push_back(std::make_unique<storage::TempFolder>());
    storage::DataFolder::SetPath(folders_.back()->path);
    storage::PlayerPrefs::Open(storage::DataFolder::Combine("preferences.sqlite"));
    // The device id decides the account: a second install with the same id has no local data but
    // reaches the same cloud copy.
    storage::PlayerPrefs::SetString(services::BackendDeviceId::PreferenceKey, deviceId);
    PlayerData::ForgetChangedFieldsForTests();
    engine_ = std::make_unique<engine::Engine>();
    services::BackendService::Set(httpBackend(server.Url()));
    player = &CreateRegistryProfile();
    player->SetDefaults();
    player->Init();
    auth = &engine_->createObject("AuthManager").addComponent<AuthManager>();
    Core::Auth = auth;
    auth->OnAuthComplete.add(this, [this](bool ok) { completions.push_back(ok); });
  }

  void closeInstall() {
    // Nothing is open before the first install or after a close, so openInstall and tear-down can
    // both call this freely.
    if (!engine_) return;
    // The wait reads the profile, needs the engine for its frames and lets writes reach the
    // folder, so it comes before any of them is taken away.
    framesUntil([&] { return !player->IsSaving(); });
    Core::ResetRegistryForTests();
    engine_.reset();
    services::BackendService::Reset();
    PlayerData::ForgetChangedFieldsForTests();
    storage::PlayerPrefs::Close();
    storage::DataFolder::Reset();
    ProfileOutlets::Clear();
    // loggedIn waits for the list to be non-empty, so a result left over from this install would
    // end the next install's wait at once.
    completions.clear();
  }

  // Runs frames (in real time: the answers come from another process) until `done` or 10 s.
  bool framesUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 10000; ++i) {
      if (done()) return true;
      engine_->runFrame(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  // Good for one login per install, since the list of results is emptied only on closing. The last
  // entry is the outcome.
  bool loggedIn() {
    auth->Authenticate();
    return framesUntil([&] { return !completions.empty(); }) && completions.back();
  }

  // A cloud save now: the 48-hour window is past.
  void cloudSave(int64_t soft) {
    // 49 hours back is one more than the window, so the save is due now.
    AuthManager::setLastSaveDataOnServer(TimeManager::UtcNow().ticks - 49 * AuthManager::TicksPerHour);
    player->AddMoney(MoneyType::Soft, soft, "test", "test");
    // Raised here before the call, as the wait below takes the lowered flag for the end of the
    // save. A failed save lowers it too, so tests read the outcome from the log.
    Core::savePlayerDataInProgress = true;
    auth->SavePlayerData();
    framesUntil([&] { return !Core::savePlayerDataInProgress; });
  }

  std::vector<std::unique_ptr<storage::TempFolder>> folders_;
  std::unique_ptr<engine::Engine> engine_;
  PlayerData* player = nullptr;
  AuthManager* auth = nullptr;
  std::vector<bool> completions;
};

// Installs and backends that log in with this id share one account.
const std::string DeviceOfBoth(32, 'c');

TEST_F(InstallTest, ASecondInstallOfTheAccountTakesTheNewerCloudProfileOver) {
  openInstall(DeviceOfBoth);
  ASSERT_TRUE(loggedIn());
  const std::string account = auth->BackendUserId;
  engine::LogCapture log;
  cloudSave(4321);
  EXPECT_TRUE(log.contains(engine::LogLevel::Info, "Successfully updated user data"));
  const int64_t soft = player->NewBalance().sm;
  const int64_t counter = player->VersionNew();

  openInstall(DeviceOfBoth);  // a fresh data folder: a new, empty profile
  // Shows that the new profile does not hold the amount already; otherwise the equality after the
  // login would prove nothing.
  ASSERT_NE(player->NewBalance().sm, soft);
  ASSERT_TRUE(loggedIn());
  EXPECT_EQ(auth->BackendUserId, account);
  EXPECT_EQ(player->NewBalance().sm, soft) << "the cloud copy's change counter was higher";
  EXPECT_GT(player->VersionNew(), counter);

  // A third install of another device has its own account and keeps its own profile.
  openInstall(std::string(32, 'd'));
  ASSERT_TRUE(loggedIn());
  EXPECT_NE(auth->BackendUserId, account);
  EXPECT_NE(player->NewBalance().sm, soft);
}

TEST_F(InstallTest, ASaveOverANewerCloudCopyIsRefusedAndTheNewerProfileWins) {
  openInstall(DeviceOfBoth);
  ASSERT_TRUE(loggedIn());
  cloudSave(100);

  // Another device of the account saves a profile with a higher change counter meanwhile.
  std::unique_ptr<HttpBackend> other = httpBackend(server.Url());
  bool done = false;
  other->LoginWithDeviceId(DeviceOfBoth, true, [&](const services::LoginResult&) { done = true; }, {});
  ASSERT_TRUE(framesUntil([&] { return done; }));
  done = false;
  // The other device reads the cloud copy first, so that its own save is based on the current one
  // and is accepted.
  other->GetUserData([&](const services::UserData&) { done = true; }, {});
  ASSERT_TRUE(framesUntil([&] { return done; }));
  PlayerBalanceNew newer = player->NewBalance();
  // The jump of 50 keeps this copy's counter ahead of the change the game still makes before its
  // own save.
  newer.v += 50;
  newer.sm = 999'999;
  services::UserDataUpdate update;
  update.Data["NewBalance"] = ToJson(newer);
  bool saved = false;
  done = false;
  // Both callbacks end the wait, and only success sets `saved`, so a refusal fails the assertion
  // below without running into the time limit.
  other->UpdateUserData(
      update, [&] { saved = done = true; }, [&](const std::string&) { done = true; });
  ASSERT_TRUE(framesUntil([&] { return done; }));
  ASSERT_TRUE(saved);

  engine::LogCapture log;
  // The game still builds on the copy it saved itself, which the other device has replaced since.
  cloudSave(1);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error,
                           std::string(services::CloudConflictError) + ": another device saved a newer copy"));
  ASSERT_TRUE(framesUntil([&] { return player->NewBalance().sm == 999'999; })) << "the comparison ran again";
  // The next save is based on the copy it read, so it goes through.
  cloudSave(1);
  const Answer d = api->get("/v1/data", api->login(DeviceOfBoth).token);
  // 999,999 from the other device plus the 1 of the last save; the 1 of the refused save went with
  // the profile that lost.
  EXPECT_NE(d.body["data"]["NewBalance"]["value"].get<std::string>().find("1000000"), std::string::npos);
}

TEST_F(InstallTest, WhileTheServerIsDownTheGameSavesLocallyAndTheCloudSaveGoesThroughLater) {
  openInstall(DeviceOfBoth);
  ASSERT_TRUE(loggedIn());
  // The backend keeps the address it was built with, so the server has to come back on the same
  // port, and on the same database to know the account.
  const int port = server.Port();
  server.Kill();

  engine::LogCapture log;
  cloudSave(250);
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "Got error setting user data Ancestor to Arthur"));
  EXPECT_FALSE(Core::savePlayerDataInProgress) << "the game goes on";
  EXPECT_FALSE(PlayerData::GetChangedFields().empty()) << "the unsent changes wait for the next save";
  const int64_t soft = player->NewBalance().sm;

  ASSERT_TRUE(server.Start(db->Url(), {"--port", std::to_string(port), "--rate-token", "0,0", "--rate-address", "0,0"}))
      << server.Log();
  engine::LogCapture later;
  // Adds nothing, so the amount expected in the cloud is the one earned while the server was down.
  cloudSave(0);
  EXPECT_TRUE(later.contains(engine::LogLevel::Info, "Successfully updated user data"));
  const Answer d = api->get("/v1/data", api->login(DeviceOfBoth).token);
  EXPECT_NE(d.body["data"]["NewBalance"]["value"].get<std::string>().find("\"sm\":" + std::to_string(soft)),
            std::string::npos);
}

TEST_F(InstallTest, AServerKilledDuringTheGamesSaveLeavesTheGamePlayingAndTheNextSaveGoesThrough) {
  openInstall(DeviceOfBoth);
  ASSERT_TRUE(loggedIn());
  cloudSave(100);
  const int port = server.Port();

  // The save reaches a server that never answers, and the server dies with it in hand.
  server.Pause();
  // These are cloudSave's steps written out, because that helper waits for the save to end and the
  // server has to die in the middle of it.
  AuthManager::setLastSaveDataOnServer(TimeManager::UtcNow().ticks - 49 * AuthManager::TicksPerHour);
  player->AddMoney(MoneyType::Soft, 300, "test", "test");
  Core::savePlayerDataInProgress = true;
  engine::LogCapture log;
  auth->SavePlayerData();
  // Twenty frames of at least 5 ms take about 100 ms, far below the 2000 ms timeout, so the
  // request is still open afterwards.
  for (int frame = 0; frame < 20; ++frame) {
    engine_->runFrame(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(Core::savePlayerDataInProgress) << "the save is in flight";
  server.Kill();
  ASSERT_TRUE(framesUntil([&] { return !Core::savePlayerDataInProgress; })) << "a dead server ends the save";
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "Got error setting user data Ancestor to Arthur"));
  EXPECT_FALSE(PlayerData::GetChangedFields().empty()) << "the unsent changes wait for the next save";
  player->AddMoney(MoneyType::Soft, 7, "test", "test");  // and the game goes on offline
  // Taken after both changes, so the later save must carry the 300 of the interrupted save as well
  // as the 7 earned offline.
  const int64_t soft = player->NewBalance().sm;

  ASSERT_TRUE(server.Start(db->Url(), {"--port", std::to_string(port), "--rate-token", "0,0", "--rate-address", "0,0"}))
      << server.Log();
  engine::LogCapture later;
  cloudSave(0);
  EXPECT_TRUE(later.contains(engine::LogLevel::Info, "Successfully updated user data"));
  const Answer d = api->get("/v1/data", api->login(DeviceOfBoth).token);
  EXPECT_NE(d.body["data"]["NewBalance"]["value"].get<std::string>().find("\"sm\":" + std::to_string(soft)),
            std::string::npos);
}

TEST_F(InstallTest, AnswersComeOnALaterFrameAndAnExpiredSessionIsRenewed) {
  openInstall(DeviceOfBoth);
  bool answered = false;
  // The flag can change only when a frame delivers the answer, so sleeping without frames must
  // leave it false.
  services::BackendService::Get().GetTime([&](services::Ticks) { answered = true; }, {});
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the answer is in, not yet delivered
  EXPECT_FALSE(answered);
  ASSERT_TRUE(framesUntil([&] { return answered; }));

  ASSERT_TRUE(loggedIn());
  // Expires the session on the server only; the client still holds its token and learns of it from
  // the next request.
  sql("UPDATE sessions SET expires_at = now() - interval '1 second'");
  bool read = false;
  services::BackendService::Get().GetUserData([&](const services::UserData&) { read = true; }, {});
  ASSERT_TRUE(framesUntil([&] { return read; })) << "a 401 logs in again once and repeats the request";
}

}  // namespace
}  // namespace volley::servertest
