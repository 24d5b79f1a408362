// The account service in real start-ups through Core, over the embedded backend in the data folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "core/Core.h"
#include "core/CoreTestSupport.h"
#include "core/DateTime.h"
#include "core/ScenesLoader.h"
#include "core/TimeManager.h"
#include "meta/LeaderboardsManager.h"
#include "platform/services/BackendDeviceId.h"
#include "platform/services/BackendEmbedded.h"
#include "platform/services/RecordingBackend.h"
#include "platform/storage/Files.h"
#include "profile/AuthManager.h"
#include "profile/PlayerData.h"
#include "profile/ProfileFile.h"
#include "profile/ProfileJson.h"

namespace volley::testing {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using services::UserData;

constexpr int64_t Hour = AuthManager::TicksPerHour;

class AccountStartUp : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    services::BackendService::Reset();
    TimeManager::SetClockForTests([this] { return DateTime{now}; });
  }
  void TearDown() override {
    settle();
    CoreTest::TearDown();
    services::BackendService::Reset();
  }

  services::EmbeddedBackend& backend() {
    return dynamic_cast<services::EmbeddedBackend&>(services::BackendService::Get());
  }
  // The cloud copy of this device's account, read the way another client would.
  UserData cloudOf(const std::string& device) {
    UserData data;
    services::EmbeddedBackend other({storage::DataFolder::Combine(services::BackendService::DatabaseFileName), {}, {}});
    other.LoginWithDeviceId(device, false, {}, {});
    other.GetUserData([&](const UserData& d) { data = d; }, {});
    runFrames(1);
    return data;
  }
  void seedCloud(const UserData& data) {
    services::EmbeddedBackend other({storage::DataFolder::Combine(services::BackendService::DatabaseFileName), {}, {}});
    other.LoginWithDeviceId(services::BackendDeviceId::Get(), true, {}, {});
    services::UserDataUpdate update;
    for (const auto& [k, v] : data) update.Data[k] = v;
    other.UpdateUserData(std::move(update), {}, {});
    runFrames(1);
  }
  bool runToScene(const std::string& scene, double maxSeconds = 10.0) {
    return runUntil([&] { return activeScene() == scene; }, maxSeconds);
  }
  // Start-up from "First" again, as after a restart of the app.
  bool restartToLobby() {
    engine().scenes().LoadSceneAsync(ScenesLoader::First);
    runFrames(2);
    return runToScene("Lobby");
  }
  // Lets the save throttle fire and the file write end (a worker thread, in real time).
  void settle() {
    runFrames(30);
    for (int i = 0; i < 5000 && Core::Player && Core::Player->IsSaving(); ++i) {
      runFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  int64_t now = DateTime::FromCivil(2025, 8, 20, 15).ticks;
};

TEST_F(AccountStartUp, ARealStartUpLogsInSavesAndReachesTheLobby) {
  LogCapture log;
  startToLobby();
  ASSERT_NE(Core::Auth, nullptr);
  ASSERT_NE(Core::Leaderboards, nullptr);
  EXPECT_EQ(Core::Auth->gameObject().name(), "AuthManager");
  EXPECT_EQ(Core::Leaderboards->gameObject().parent(), &Core::Instance->gameObject());
  EXPECT_TRUE(Core::connectedBackend);
  EXPECT_FALSE(Core::Auth->BackendUserId.empty());
  EXPECT_EQ(Core::Auth->BackendUserId, backend().AccountId());
  EXPECT_TRUE(log.contains(LogLevel::Info, "login success " + Core::Auth->BackendUserId));
  EXPECT_EQ(backend().DatabasePath(), storage::DataFolder::Combine("backend.sqlite"));

  settle();
  EXPECT_TRUE(storage::FileExists(ProfileFilePath())) << "the save after login wrote the file";
  EXPECT_TRUE(log.contains(LogLevel::Warning, "Save data after 48 hours")) << "the window starts with the first save";
  EXPECT_FALSE(Core::savePlayerDataInProgress);
  EXPECT_FALSE(Core::savePlayerDataRequest);
}

TEST_F(AccountStartUp, TheNextLaunchLogsInToTheSameAccountAndAnotherDeviceToItsOwn) {
  startToLobby();
  const std::string first = Core::Auth->BackendUserId;
  ASSERT_TRUE(restartToLobby());
  EXPECT_EQ(Core::Auth->BackendUserId, first);
  storage::PlayerPrefs::SetString(services::BackendDeviceId::PreferenceKey, std::string(32, 'c'));
  ASSERT_TRUE(restartToLobby());
  EXPECT_FALSE(Core::Auth->BackendUserId.empty());
  EXPECT_NE(Core::Auth->BackendUserId, first);
}

TEST_F(AccountStartUp, ChangesReachTheFileEveryTimeAndTheCloudAfter48Hours) {
  startToLobby();
  settle();
  Core::Player->AddMoney(MoneyType::Soft, 250, "test", "test");
  settle();
  EXPECT_EQ(cloudOf(services::BackendDeviceId::Get()).count("NewBalance"), 0u) << "within 48 hours: only the file";

  now += 49 * Hour;
  LogCapture log;
  Core::Player->AddMoney(MoneyType::Hard, 3, "test", "test");
  settle();
  EXPECT_TRUE(log.contains(LogLevel::Info, "Successfully updated user data"));
  const UserData cloud = cloudOf(services::BackendDeviceId::Get());
  ASSERT_EQ(cloud.count("NewBalance"), 1u);
  EXPECT_EQ(cloud.at("NewBalance"), ToJson(Core::Player->NewBalance()));
  EXPECT_TRUE(PlayerData::GetChangedFields().empty());

  ASSERT_TRUE(restartToLobby());
  EXPECT_EQ(Core::Player->NewBalance().sm, 250);
  EXPECT_EQ(Core::Player->NewBalance().hm, 3);
}

TEST_F(AccountStartUp, AReinstallTakesTheOldLayoutCloudCopyMigratesItAndRemovesTheOldKeys) {
  PlayerBalance old;
  old.sm = 900;
  old.lv = 12;
  seedCloud({{"Version", "40"}, {"Balance", ToJson(old)}, {"Skins", "1,3"}, {"CurrentSkin", "3"}});
  LogCapture log;
  startFromFirst();  // no "fs": a first launch on this device
  ASSERT_TRUE(runToScene("Lobby")) << "a cloud profile above 5 changes opens the lobby, not the tutorial";
  EXPECT_FALSE(Core::FirstLaunch);
  EXPECT_EQ(Core::Player->NewBalance().sm, 900);
  EXPECT_EQ(Core::Player->NewBalance().Level(), 12);
  EXPECT_EQ(Core::Player->NewBalance().CurrentSkin(), 3);
  EXPECT_GT(Core::Player->VersionNew(), 40);

  runFrames(2);
  EXPECT_TRUE(log.contains(LogLevel::Info, "Old fields removed"));
  const UserData cloud = cloudOf(services::BackendDeviceId::Get());
  for (const char* key : AuthManager::OldCloudKeys) EXPECT_EQ(cloud.count(key), 0u) << key;
  ASSERT_EQ(cloud.count("NewBalance"), 1u);
  PlayerBalanceNew stored;
  ASSERT_TRUE(FromJson(cloud.at("NewBalance"), stored));
  EXPECT_EQ(stored.sm, 900);
  EXPECT_EQ(cloud.count("Equipment"), 1u);
}

TEST_F(AccountStartUp, TheResetRemovesTheRecordedKeysFromTheCloudAndReplaysTheTutorial) {
  startToLobby();
  settle();
  now += 49 * Hour;
  Core::Player->AddMoney(MoneyType::Soft, 10, "test", "test");
  settle();
  ASSERT_EQ(cloudOf(services::BackendDeviceId::Get()).count("NewBalance"), 1u);
  Core::Player->AddMoney(MoneyType::Soft, 10, "test", "test");  // recorded, not yet in the cloud
  settle();

  Core::Loader->LoadScene(ScenesLoader::ResetScene, nullptr);
  ASSERT_TRUE(runToScene("Level1", 15.0)) << "the first launch's tutorial match is played again";
  EXPECT_EQ(cloudOf(services::BackendDeviceId::Get()).count("NewBalance"), 0u);
  EXPECT_EQ(Core::Player->NewBalance().sm, 0);
}

TEST_F(AccountStartUp, MatchResultsReachTheBoardsUnderThePlayersAccount) {
  startToLobby();
  for (int i = 0; i < 21; ++i) Core::Leaderboards->UpdateBattleStatistics(2, 300);
  runFrames(1);
  std::vector<services::LeaderboardEntry> top, mine;
  Core::Leaderboards->LoadKillsTotalTop([&](const auto& e, int) { top = e; }, {}, 1);
  Core::Leaderboards->LoadScoreDailyMyself([&](const auto& e, int) { mine = e; }, {}, 1);
  runFrames(1);
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0].StatValue, 42);
  EXPECT_EQ(top[0].Profile.PlayerId, Core::Auth->BackendUserId);
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_EQ(mine[0].Position, 0);
  EXPECT_EQ(mine[0].StatValue, 300);
}

TEST_F(AccountStartUp, TheTrustedTimeComesFromTheBackendOnceLoggedIn) {
  startToLobby();
  ASSERT_TRUE(Core::connectedBackend);
  struct Answer {
    bool arrived = false, success = false;
    DateTime time;
  };
  const auto ask = [&] {
    Answer a;
    Core::Time->GetTime([&a](bool success, DateTime time) { a = {true, success, time}; });
    EXPECT_FALSE(a.arrived) << "the backend answers on a later frame";
    runFrames(1);
    return a;
  };
  const Answer fromBackend = ask();
  ASSERT_TRUE(fromBackend.arrived);
  EXPECT_TRUE(fromBackend.success);
  EXPECT_LT(std::abs(fromBackend.time.ticks - services::SystemUtcTicks()), 600 * DateTime::TicksPerSecond)
      << "the backend's own clock, not the device's";

  auto failing = std::make_unique<services::testing::RecordingBackend>([] { return services::SystemUtcTicks(); });
  failing->failing = {"time"};
  services::BackendService::Set(std::move(failing));
  LogCapture log;
  const Answer fallback = ask();
  ASSERT_TRUE(fallback.arrived);
  EXPECT_FALSE(fallback.success);
  EXPECT_EQ(fallback.time.ticks, now) << "the device's UTC time";
  EXPECT_TRUE(log.contains(LogLevel::Warning, "The backend time is not available: injected failure"));
}

// A backend whose user-data updates wait for the test (or never answer).
class HeldCloudStartUp : public AccountStartUp {
 protected:
  void SetUp() override {
    AccountStartUp::SetUp();
    auto owned = std::make_unique<services::testing::RecordingBackend>([this] { return now; });
    cloud = owned.get();
    services::BackendService::Set(std::move(owned));
  }
  // The balance in the profile file, or -1 without a readable file.
  int64_t softInFile() {
    const std::optional<std::string> content = storage::ReadAllBytes(ProfileFilePath());
    PlayerDataRecord read;
    if (!content || !DecodeProfileFile(*content, read) || !read.BalanceSave) return -1;
    return read.BalanceSave->sm;
  }
  // Starts a cloud save that waits for its answer: 49 hours on, a change, the throttle fires.
  void startHeldCloudSave() {
    startToLobby();
    settle();
    now += 49 * Hour;
    cloud->holdUpdates = true;
    Core::Player->AddMoney(MoneyType::Soft, 500, "test", "test");
    runFrames(30);
    ASSERT_TRUE(Core::savePlayerDataInProgress) << "the cloud save waits for its answer";
    ASSERT_FALSE(cloud->held.empty());
  }

  services::testing::RecordingBackend* cloud = nullptr;
};

// A reset while a cloud save is on its way cannot be undone: neither the change made during that
// save (served once it ends) nor a change in the reset's last second writes the old profile back.
TEST_F(HeldCloudStartUp, AResetDuringARunningCloudSaveCannotBeUndone) {
  startHeldCloudSave();
  Core::Player->AddMoney(MoneyType::Soft, 500, "test", "test");  // noted for after the running save
  runFrames(30);
  // The local write of the running save takes real time that frames alone do not give on a
  // loaded machine; the reset's own wait for it is tested by the file's state below.
  settle();

  Core::Loader->LoadScene(ScenesLoader::ResetScene, nullptr);
  ASSERT_TRUE(runUntil([&] { return activeScene() == "Reset" && !storage::FileExists(ProfileFilePath()); }, 3.0));
  cloud->holdUpdates = false;
  cloud->ReleaseHeld();  // the cloud save answers; the reset's removal is carried out after it
  // The reset gives the profile in memory its defaults before its last second …
  ASSERT_TRUE(
      runUntil([&] { return activeScene() == "Reset" && Core::Player && Core::Player->NewBalance().sm == 0; }, 3.0))
      << "the profile in memory still holds the old balance";
  EXPECT_FALSE(storage::FileExists(ProfileFilePath())) << "the old profile came back: " << softInFile();
  // … and a change in that second is not saved.
  Core::Player->AddMoney(MoneyType::Soft, 7, "test", "test");
  runFrames(30);
  EXPECT_FALSE(storage::FileExists(ProfileFilePath()));

  ASSERT_TRUE(runToScene("Level1", 15.0));
  EXPECT_EQ(Core::Player->NewBalance().sm, 0);
  settle();
  EXPECT_LE(softInFile(), 0) << "the file, if written again, holds the new player";
}

// A cloud save that never answers ends at its time-out; local saves go on meanwhile and after.
TEST_F(HeldCloudStartUp, ACloudSaveThatNeverAnswersTimesOutAndLocalSavesGoOn) {
  startHeldCloudSave();
  const int64_t before = Core::Player->NewBalance().sm;
  LogCapture log;
  ASSERT_TRUE(
      runUntil([] { return !Core::savePlayerDataInProgress; }, AuthManager::DefaultCloudSaveTimeoutSeconds + 2.0));
  EXPECT_TRUE(log.contains(LogLevel::Warning, "The cloud save did not answer"));
  Core::Player->AddMoney(MoneyType::Soft, 11, "test", "test");
  settle();
  EXPECT_EQ(softInFile(), before + 11) << "the change reached the file";
  EXPECT_FALSE(PlayerData::GetChangedFields().empty()) << "what did not reach the cloud stays recorded";
}

// The removal of the recorded keys that never gets an answer does not keep the player in the
// reset for good: it goes on after the cloud save's time-out.
TEST_F(HeldCloudStartUp, AResetWhoseRemovalNeverGetsAnAnswerStillRestarts) {
  startToLobby();
  settle();
  Core::Player->AddMoney(MoneyType::Soft, 5, "test", "test");  // recorded: the reset removes it
  settle();
  cloud->holdUpdates = true;
  LogCapture log;
  Core::Loader->LoadScene(ScenesLoader::ResetScene, nullptr);
  ASSERT_TRUE(runToScene("Level1", AuthManager::DefaultCloudSaveTimeoutSeconds + 15.0));
  EXPECT_TRUE(log.contains(LogLevel::Warning, "Reset: the backend did not answer"));
  EXPECT_FALSE(cloud->held.empty()) << "the removal was sent and never answered";
}

}  // namespace
}  // namespace volley::testing
