// The account service: login, cloud take-over, the save path with its 48-hour window, the name.
#include "profile/AuthManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "core/Core.h"
#include "core/DateTime.h"
#include "core/TimeManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/BackendDeviceId.h"
#include "platform/services/RecordingBackend.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/TempFolder.h"
#include "profile/OnlineProfileTest.h"
#include "profile/PlayerData.h"
#include "profile/ProfileFile.h"
#include "profile/ProfileJson.h"
#include "profile/ProfileLimits.h"
#include "profile/ProfileOutlets.h"
#include "profile/ProfileStartUp.h"

namespace volley {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using services::UserData;
using services::testing::RecordingBackend;

// Moments in these tests are DateTime ticks, so an offset such as 49 * Hour can be added straight
// to `now`.
constexpr int64_t Hour = AuthManager::TicksPerHour;

// The clock starts at a fixed civil time and moves when a test changes `now`, so the 48-hour
// window can be crossed without waiting. Frames carry the backend's answers: a test calls a
// method, runs frames and then checks the profile, the log and what the recording backend saw.
class AuthTest : public testing::OnlineProfileTest {
 protected:
  AuthTest() : OnlineProfileTest(DateTime::FromCivil(2025, 6, 1, 10).ticks) {}
  void SetUp() override {
    OnlineProfileTest::SetUp();
    auth = &engine_->createObject("AuthManager").addComponent<AuthManager>();
    Core::Auth = auth;
    // Collecting the results in a list, not a single flag, lets a test tell one completion from
    // two, or from none.
    auth->OnAuthComplete.add(this, [this](bool success) { completions.push_back(success); });
  }

  // The write on the worker thread has to end before the base fixture takes its objects down.
  // LoginEvent is static and may hold a lambda that refers to a test's local variables, so it is
  // cleared before the next test can trigger it.
  void TearDown() override {
    settle();
    AuthManager::LoginEvent = nullptr;
    OnlineProfileTest::TearDown();
  }

  // Lets the running file write end (it runs on a worker thread, in real time).
  void settle() {
    // The loop is bounded, so a write that never ends costs some seconds instead of hanging the
    // run: 5000 rounds with at least 1 ms of sleep each are 5 s or more. Frames run in between
    // because the save may need them to finish.
    for (int i = 0; i < 5000 && player && player->IsSaving(); ++i) {
      frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  void login() {
    // Authenticate only starts the login. The answers to the login and to the user-data request
    // come on later frames, and three frames are enough for both.
    auth->Authenticate();
    frames(3);
  }

  // Stores `data` as the cloud copy of this device's account, as an earlier launch would have.
  void seedCloud(const UserData& data) {
    // Working on the wrapped backend directly keeps the seeding out of sentUpdates and away from
    // the injected failures. The frame lets the update finish before the logout, and the logout
    // makes the test's own login start from a logged-out backend.
    services::EmbeddedBackend& inner = *backend_->inner;
    inner.LoginWithDeviceId(services::BackendDeviceId::Get(), true, {}, {});
    services::UserDataUpdate update;
    for (const auto& [k, v] : data) update.Data[k] = v;
    inner.UpdateUserData(std::move(update), {}, {});
    frames(1);
    inner.Logout();
  }
  UserData cloud() {
    // This reads the account the wrapped backend is logged in to at that moment, so it belongs
    // after a login. Without a successful answer within the frame the result is an empty map.
    UserData data;
    backend_->inner->GetUserData([&](const UserData& d) { data = d; }, {});
    frames(1);
    return data;
  }

  AuthManager* auth = nullptr;
  std::vector<bool> completions;
};

// --- login

TEST_F(AuthTest, LoginOnAFreshDeviceCreatesTheAccountAndCompletesOnce) {
  int loginEvents = 0;
  AuthManager::LoginEvent = [&] { ++loginEvents; };
  // The counter is compared as a difference, since its starting value depends on how the fixture
  // sets up the profile.
  const int64_t before = player->VersionNew();
  LogCapture log;
  auth->Authenticate();
  EXPECT_TRUE(completions.empty()) << "the answer comes on a later frame";
  frames(5);

  EXPECT_EQ(completions, std::vector<bool>{true});
  ASSERT_FALSE(auth->BackendUserId.empty());
  EXPECT_EQ(auth->BackendUserId, backend_->AccountId());
  EXPECT_TRUE(log.contains(LogLevel::Info, "login success " + auth->BackendUserId));
  EXPECT_TRUE(log.contains(LogLevel::Info, "Got user data success"));
  EXPECT_EQ(loginEvents, 1);
  EXPECT_TRUE(auth->IsLoggedIn());
  EXPECT_FALSE(auth->NeedMigrationUpdate);
  EXPECT_EQ(player->VersionNew(), before + 1) << "the take-over records a None change";
  EXPECT_EQ(PlayerData::GetChangedFields(), std::vector<std::string>{"None"});
}

TEST_F(AuthTest, ASecondDeviceIdGetsASeparateAccount) {
  login();
  const std::string first = auth->BackendUserId;
  // The device id is taken from the preferences again at each login, so changing the stored text
  // is enough to act as another device. The third id, all 'a', differs from the fixture's own as
  // well, which gives three accounts in total.
  storage::PlayerPrefs::SetString(services::BackendDeviceId::PreferenceKey, std::string(32, 'b'));
  login();
  const std::string second = auth->BackendUserId;
  EXPECT_NE(second, first);
  storage::PlayerPrefs::SetString(services::BackendDeviceId::PreferenceKey, std::string(32, 'a'));
  login();
  EXPECT_NE(auth->BackendUserId, first);
  EXPECT_NE(auth->BackendUserId, second);
  EXPECT_EQ(completions, (std::vector<bool>{true, true, true}));
}

TEST_F(AuthTest, FailuresCompleteOnceWithFalseAndKeepSavesLocal) {
  struct Case {
    const char* failing;
    const char* warning;  // "" for none
    bool idKnown;
  };
  // The two cases stop the sequence at different points. A failed login leaves no account id,
  // while a failed user-data request comes after the id is known. Even then IsLoggedIn stays
  // false, because it also needs the comparison with the cloud copy.
  for (const Case& c : {Case{"login", "", false}, Case{"getUserData", "Got error retrieving user data:", true}}) {
    SCOPED_TRACE(c.failing);
    backend_->failing = {c.failing};
    completions.clear();
    // The id of an earlier round would otherwise satisfy or spoil the idKnown check below.
    auth->BackendUserId.clear();
    LogCapture log;
    login();
    EXPECT_EQ(completions, std::vector<bool>{false});
    EXPECT_TRUE(log.contains(LogLevel::Error, "injected failure"));
    if (*c.warning) {
      EXPECT_TRUE(log.contains(LogLevel::Warning, c.warning));
    }
    EXPECT_EQ(!auth->BackendUserId.empty(), c.idKnown);
    EXPECT_FALSE(auth->IsLoggedIn()) << "a cloud copy never compared is never overwritten";

    // The window ended long ago (100 hours against 48) and a change is recorded, so the missing
    // login is the one thing left that can hold back the upload.
    AuthManager::setLastSaveDataOnServer(now - 100 * Hour);
    player->CallOnChanged(PlayerDataField::Balance);
    auth->SavePlayerData();
    EXPECT_TRUE(log.contains(LogLevel::Warning, "You are trying to save user data without user login"));
    EXPECT_TRUE(backend_->sentUpdates.empty());
  }
}

// --- cloud take-over

TEST_F(AuthTest, TheCloudCopyWinsOnlyWithAHigherChangeCounter) {
  // An item list unlike the default one makes it visible whether the equipment was replaced
  // together with the balance.
  PlayerEquipment cloudEquipment;
  cloudEquipment.itemsData = std::vector<PlayerEquipment::ItemData>{{1, 3, 1, 40}};
  cloudEquipment.r1 = 1;
  cloudEquipment.nextiid = 1;
  struct Case {
    int64_t cloudVersion, localVersion;
    bool cloudWins;
  };
  // Whichever side wins, the take-over then adds one to the winner's counter. Cloud 10 against
  // local 12 keeps the local profile and ends at 13, cloud 12 against local 10 takes the cloud
  // copy and also ends at 13, and the tie at 11 keeps the local profile and ends at 12.
  for (const Case& c : {Case{10, 12, false}, Case{12, 10, true}, Case{11, 11, false}}) {
    SCOPED_TRACE("cloud " + std::to_string(c.cloudVersion) + " local " + std::to_string(c.localVersion));
    PlayerBalanceNew cloudBalance;
    cloudBalance.v = c.cloudVersion;
    cloudBalance.sm = 777;
    cloudBalance.lv = 9;
    seedCloud({{"NewBalance", ToJson(cloudBalance)}, {"Equipment", ToJson(cloudEquipment)}, {"PlayerName", "Cloudy"}});

    // The previous round may have left the cloud's values in the profile, so each round starts
    // from defaults. The balances 5 and 777 then show which side was kept.
    player->SetDefaults();
    player->Init();
    player->NewBalance().sm = 5;
    player->setVersionNew(c.localVersion);
    const std::string localName = player->PlayerName;
    const PlayerEquipment localEquipment = *player->Equipment;
    completions.clear();
    login();

    ASSERT_EQ(completions, std::vector<bool>{true});
    if (c.cloudWins) {
      EXPECT_EQ(player->NewBalance().sm, 777);
      EXPECT_EQ(player->NewBalance().lv, 9);
      EXPECT_EQ(player->PlayerName, "Cloudy");
      EXPECT_EQ(*player->Equipment, cloudEquipment);
      EXPECT_EQ(player->VersionNew(), c.cloudVersion + 1);
    } else {
      EXPECT_EQ(player->NewBalance().sm, 5);
      EXPECT_EQ(player->PlayerName, localName);
      EXPECT_EQ(*player->Equipment, localEquipment);
      EXPECT_EQ(player->VersionNew(), c.localVersion + 1);
    }
    EXPECT_FALSE(auth->NeedMigrationUpdate);
  }
}

TEST_F(AuthTest, OldCloudKeysAreReadMigratedAndRemovedWithoutLettingTheStaleCopyWinAgain) {
  PlayerBalance old;
  old.sm = 100;
  old.lv = 4;
  old.k1 = 2;
  PlayerStats oldStats;
  oldStats.GamesPlayed = 31;
  // Version 9 is above the local counter of 2 set below, so this old-layout copy wins the first
  // login. "Skins" holds one part that is no number, and the list becomes 1, 3, 7.
  seedCloud({{"Version", "9"},
             {"Balance", ToJson(old)},
             {"Skins", "1,3,x,7"},
             {"CurrentSkin", "3"},
             {"Stats", ToJson(oldStats)}});
  player->setVersionNew(2);
  login();

  ASSERT_EQ(completions, std::vector<bool>{true});
  EXPECT_TRUE(auth->NeedMigrationUpdate);
  // The older balance, skins and current skin are migrated at the take-over; a skin part that
  // is no number is skipped.
  EXPECT_FALSE(player->Balance.has_value());
  EXPECT_EQ(player->NewBalance().sm, 100);
  EXPECT_EQ(player->NewBalance().Skins(), (std::vector<int32_t>{1, 3, 7}));
  ASSERT_TRUE(player->Stats.has_value());

  // The take-over leaves Stats in its old form. The clean-up moves it into the new balance, where
  // GamesPlayed 31 appears as g, and must leave the already migrated currency and skins as they
  // are.
  RunProfileCleanUp(*player);
  EXPECT_EQ(player->NewBalance().sm, 100);
  EXPECT_EQ(player->NewBalance().lv, 4);
  EXPECT_EQ(player->NewBalance().k1, 2);
  EXPECT_EQ(player->NewBalance().Skins(), (std::vector<int32_t>{1, 3, 7}));
  EXPECT_EQ(player->NewBalance().CurrentSkin(), 3);
  EXPECT_EQ(player->NewBalance().Stats().g, 31);
  EXPECT_GT(player->VersionNew(), 9) << "the migrated counter keeps above the cloud's";

  // The removal fails once: the old keys stay, yet the next login keeps the local profile.
  backend_->failing = {"updateUserData"};
  LogCapture log;
  auth->RemoveOldFields();
  frames(1);
  EXPECT_TRUE(log.contains(LogLevel::Warning, "Old fields cannot be removed because of injected failure"));
  // The old keys are still in the cloud with a balance of 100. A local value of 150 shows after
  // the next login which copy was kept, and the migrated counter above 9 is what decides it.
  player->NewBalance().sm = 150;
  completions.clear();
  login();
  EXPECT_EQ(player->NewBalance().sm, 150) << "the stale old-layout copy does not win again";

  backend_->failing.clear();
  auth->RemoveOldFields();
  frames(1);
  EXPECT_TRUE(log.contains(LogLevel::Info, "Old fields removed"));
  EXPECT_FALSE(auth->NeedMigrationUpdate);
  // The successful removal also uploads the migrated records. Without them, deleting the old keys
  // would leave the account with no balance in the cloud.
  const UserData after = cloud();
  for (const char* key : AuthManager::OldCloudKeys) EXPECT_EQ(after.count(key), 0u) << key;
  ASSERT_EQ(after.count("NewBalance"), 1u);
  EXPECT_EQ(after.at("NewBalance"), ToJson(player->NewBalance()));
  EXPECT_EQ(after.at("Equipment"), ToJson(*player->Equipment));
  // The last update is the retry, as the failed attempt came before it. The key list is compared
  // in order, so reordering the keys in AuthManager changes this result too.
  const services::UserDataUpdate& sent = backend_->sentUpdates.back();
  EXPECT_EQ(sent.KeysToRemove, (std::vector<std::string>{"Stats", "Balance", "Timers", "CurrentSkin", "Skins",
                                                         "QuestsProgress", "Version"}));
}

TEST_F(AuthTest, DamagedCloudValuesAreLoggedAndTheLocalFieldsStay) {
  // The three damaged values differ in kind: JSON that breaks off, a list where an object is
  // expected, and text where a number is expected. Each gives one error in the log, which makes
  // the count 3. The version is read separately, so the counter becomes 5 + 1 = 6.
  seedCloud({{"Version", "5"}, {"NewBalance", "{\"sm\":"}, {"Equipment", "[1,2]"}, {"Balance", "{\"sm\":\"lots\"}"}});
  player->NewBalance().sm = 42;
  const PlayerEquipment localEquipment = *player->Equipment;
  LogCapture log;
  login();
  EXPECT_EQ(completions, std::vector<bool>{true});
  EXPECT_EQ(log.count(LogLevel::Error), 3);
  EXPECT_EQ(player->NewBalance().sm, 42);
  EXPECT_EQ(*player->Equipment, localEquipment);
  EXPECT_FALSE(player->Balance.has_value());
  EXPECT_EQ(player->VersionNew(), 6) << "the readable Version still counts";
}

TEST_F(AuthTest, NoDataOrNoProfileFailsTheTakeOver) {
  // ProcessUserData is called directly because a normal login would not reach it with null data or
  // without a profile. The second call passes a valid but empty map, so the missing profile is the
  // cause of the failure.
  EXPECT_FALSE(auth->ProcessUserData(nullptr));
  Core::Player = nullptr;
  const UserData empty;
  EXPECT_FALSE(auth->ProcessUserData(&empty));
}

// --- hostile and older cloud copies

// The backend's own rule for names is 1 to 25 characters without control characters; a cloud
// name outside it is refused and the local name stays. A name that looks like a path is a name.
TEST_F(AuthTest, ACloudNameIsTakenOnlyWhenItMeetsTheBackendsRule) {
  struct Case {
    std::string cloudName;
    bool taken;
  };
  std::string hostile(2 * 1024 * 1024, 'x');
  // The explicit length is needed because the literal starts with a NUL, which would otherwise end
  // it at once. NUL, newline and the ten characters of "../../evil" make 12, replacing 12, so the
  // name stays 2 MiB long.
  hostile.replace(10, 12, std::string("\0\n../../evil", 12));
  // The cases sit on both sides of the limit: 26 characters are refused and 25 are taken. In the
  // damaged UTF-8 name, the byte C3 announces a second byte that '(' cannot be.
  const std::vector<Case> cases = {
      {hostile, false},
      {std::string("Ni\0ce", 5), false},
      {"Line\nBreak", false},
      {std::string(26, 'n'), false},
      {"", false},
      {"Bad\xC3(UTF", false},
      {"../../etc", true},
      {std::string(25, 'n'), true},
      {"Игрок 日本", true},
  };
  // Each round's version must beat the counter left by the round before, which is one above that
  // round's version: 101 is below 110. The cloud copy therefore wins every time, and a name that
  // stays local was refused, not outvoted.
  int64_t version = 100;
  for (const Case& c : cases) {
    // The trace is cut short so that a failure does not print the 2 MiB name.
    SCOPED_TRACE(c.cloudName.substr(0, 26));
    PlayerBalanceNew cloudBalance;
    cloudBalance.v = version;
    seedCloud({{"NewBalance", ToJson(cloudBalance)}, {"PlayerName", c.cloudName}});
    version += 10;
    player->PlayerName = "LocalName";
    LogCapture log;
    completions.clear();
    login();
    ASSERT_EQ(completions, std::vector<bool>{true});
    EXPECT_EQ(player->PlayerName, c.taken ? c.cloudName : "LocalName");
    EXPECT_EQ(log.contains(LogLevel::Warning, "Cloud value PlayerName is refused"), !c.taken);
  }
}

// A cloud copy of the older layout with a higher version than this device's already migrated
// profile: its balance is migrated as a local old file would be, not dropped, and the removal
// of the older keys then sends the migrated record.
TEST_F(AuthTest, AnOlderLayoutCloudCopyWithAHigherVersionKeepsItsCurrencyAndLevel) {
  player->NewBalance().m = 1;  // this device migrated its own old file long ago
  player->NewBalance().sm = 5;
  player->NewBalance().lv = 1;
  // A counter of 3 lets the cloud's version 9 win, although the local profile already has the new
  // layout.
  player->setVersionNew(3);
  PlayerBalance old;
  old.sm = 4200;
  old.hm = 70;
  old.lv = 12;
  old.exp = 33;
  seedCloud({{"Version", "9"}, {"Balance", ToJson(old)}, {"Skins", "1,4"}, {"CurrentSkin", "4"}});
  login();
  RunProfileCleanUp(*player);

  EXPECT_EQ(player->NewBalance().sm, 4200);
  EXPECT_EQ(player->NewBalance().hm, 70);
  EXPECT_EQ(player->NewBalance().lv, 12);
  EXPECT_EQ(player->NewBalance().e, 33);
  EXPECT_EQ(player->NewBalance().Skins(), (std::vector<int32_t>{1, 4}));
  EXPECT_EQ(player->NewBalance().CurrentSkin(), 4);
  EXPECT_GT(player->VersionNew(), 9);

  ASSERT_TRUE(auth->NeedMigrationUpdate);
  auth->RemoveOldFields();
  frames(1);
  // The stored record is decoded from the cloud instead of being compared with the profile, so the
  // check holds for what a later device would receive.
  const UserData after = cloud();
  EXPECT_EQ(after.count("Balance"), 0u);
  PlayerBalanceNew stored;
  ASSERT_TRUE(FromJson(after.at("NewBalance"), stored));
  EXPECT_EQ(stored.sm, 4200) << "the cloud's currency survives the removal of the older keys";
  EXPECT_EQ(stored.lv, 12);
}

// Numbers and lists of a cloud copy are held to the profile's bounds like a file's.
TEST_F(AuthTest, CloudNumbersOutsideTheProfilesBoundsAreBroughtInsideThem) {
  PlayerBalanceNew cloudBalance;
  // The counter of 50 makes the cloud copy win. The two currencies then sit at the ends of the
  // 64-bit range, one for the upper bound and one for the lower.
  cloudBalance.v = 50;
  cloudBalance.sm = std::numeric_limits<int64_t>::max();
  cloudBalance.hm = std::numeric_limits<int64_t>::min();
  seedCloud({{"NewBalance", ToJson(cloudBalance)}});
  LogCapture log;
  login();
  EXPECT_EQ(player->NewBalance().sm, limits::MaxCurrency);
  EXPECT_EQ(player->NewBalance().hm, limits::MinCurrency);
  EXPECT_TRUE(log.contains(LogLevel::Warning, "Cloud copy out of bounds: BalanceSave.sm"));
}

// A reinstall restored from the cloud gets the player's name back, even though the player never
// renamed: the name went with the first cloud save.
TEST_F(AuthTest, AReinstallRestoredFromTheCloudGetsThePlayersNameBack) {
  player->PlayerName = "Original Name";
  login();
  // The last cloud save is placed 49 hours back, so the save below passes the 48-hour window and
  // uploads at once. AddMoney records the balance as changed, and the name travels along without
  // being recorded.
  AuthManager::setLastSaveDataOnServer(now - 49 * Hour);
  player->AddMoney(MoneyType::Soft, 300, "test", "test");
  auth->SavePlayerData();
  frames(1);
  ASSERT_EQ(cloud()["PlayerName"], "Original Name");

  // The reinstall: a new random profile, then the login takes the cloud copy over.
  player->SetDefaults();
  player->Init();
  // A counter of 0 lets the cloud copy win, as on a device that has no history. The check that
  // follows makes sure the new profile did not get the same name by chance.
  player->setVersionNew(0);
  ASSERT_NE(player->PlayerName, "Original Name");
  completions.clear();
  login();
  EXPECT_EQ(player->PlayerName, "Original Name");
  EXPECT_EQ(player->NewBalance().sm, 300);
}

// A cloud save that fails gives its fields back to the list, so they go with the next one; a
// save that never answers ends at its time-out (see the start-up test for the local saves).
TEST_F(AuthTest, TheFieldsOfACloudSaveThatFailsOrNeverAnswersGoWithTheNextOne) {
  login();
  for (const bool answers : {true, false}) {
    SCOPED_TRACE(answers ? "fails" : "never answers");
    // The login has recorded a None change. Clearing it leaves exactly the two fields recorded
    // below, so the list can be compared as a whole after the failure.
    PlayerData::ResetChangedFields();
    AuthManager::setLastSaveDataOnServer(now - 49 * Hour);
    backend_->failing = {"updateUserData"};
    backend_->holdUpdates = !answers;
    player->CallOnChanged(PlayerDataField::Balance);
    player->CallOnChanged(PlayerDataField::Equip);
    Core::savePlayerDataInProgress = true;
    LogCapture log;
    auth->SavePlayerData();
    EXPECT_TRUE(PlayerData::GetChangedFields().empty()) << "emptied when sent";
    // A refused update answers on the next frame. For the held one the frames count as 1/60 s: 30
    // s * 60 + 5 = 1805 frames, five more than the time-out needs.
    frames(answers ? 1 : static_cast<int>(AuthManager::DefaultCloudSaveTimeoutSeconds * 60) + 5);
    EXPECT_FALSE(Core::savePlayerDataInProgress);
    EXPECT_EQ(PlayerData::GetChangedFields(), (std::vector<std::string>{"Balance", "Equip"}));
    EXPECT_EQ(log.contains(LogLevel::Warning, "The cloud save did not answer within 30 s"), !answers);
  }
  // The answer that comes after the time-out touches no later save.
  Core::savePlayerDataInProgress = true;
  backend_->failing.clear();
  backend_->ReleaseHeld();
  frames(1);
  EXPECT_TRUE(Core::savePlayerDataInProgress);
  Core::savePlayerDataInProgress = false;
}

// --- save path

TEST_F(AuthTest, TheFirstSaveAfterInstallStartsThe48HourWindowAndSendsNothing) {
  login();
  // A clock that moves on between two readings, as a real one does.
  TimeManager::SetClockForTests([this] { return DateTime{now++}; });
  ASSERT_FALSE(storage::PlayerPrefs::HasKey(AuthManager::LastSaveKey));
  // Calling SavePlayerData directly skips the step that marks a save as running, so the test sets
  // the flag and can then see it cleared.
  Core::savePlayerDataInProgress = true;
  LogCapture log;
  auth->SavePlayerData();
  EXPECT_TRUE(storage::PlayerPrefs::HasKey(AuthManager::LastSaveKey)) << "reading it stored the moment";
  EXPECT_TRUE(AuthManager::savedOnServer());
  EXPECT_TRUE(log.contains(LogLevel::Warning, "Save data after 47 hours")) << "the hours are truncated";
  EXPECT_TRUE(backend_->sentUpdates.empty());
  EXPECT_FALSE(Core::savePlayerDataInProgress);
  EXPECT_FALSE(Core::savePlayerDataRequest);
  settle();
  EXPECT_TRUE(storage::FileExists(ProfileFilePath())) << "the local file is written every time";
}

TEST_F(AuthTest, ASave49HoursLaterSendsTheRecordedPartsAndEmptiesTheListBeforeTheAnswer) {
  login();
  AuthManager::setLastSaveDataOnServer(now);
  now += 49 * Hour;
  // Balance is sent as "NewBalance" and Equip as "Equipment". The None change from the login is in
  // the list too but adds no key, so with the name there are three entries.
  player->CallOnChanged(PlayerDataField::Balance);
  player->CallOnChanged(PlayerDataField::Equip);
  Core::savePlayerDataInProgress = true;
  LogCapture log;
  auth->SavePlayerData();

  ASSERT_EQ(backend_->sentUpdates.size(), 1u);
  const auto& data = backend_->sentUpdates[0].Data;
  ASSERT_EQ(data.size(), 3u);
  EXPECT_EQ(data.at("NewBalance"), ToJson(player->NewBalance()));
  EXPECT_EQ(data.at("Equipment"), ToJson(*player->Equipment));
  EXPECT_EQ(data.at("PlayerName"), player->PlayerName) << "the name goes with every cloud save";
  EXPECT_TRUE(PlayerData::GetChangedFields().empty());
  // The window restarts when the update is sent, not when it is answered. The list is emptied at
  // the same time, so a change made while waiting is recorded for the next save.
  EXPECT_EQ(AuthManager::lastSaveDataOnServer(), now);
  EXPECT_TRUE(Core::savePlayerDataInProgress) << "the save ends with the answer";

  frames(1);
  EXPECT_TRUE(log.contains(LogLevel::Info, "Successfully updated user data"));
  EXPECT_FALSE(Core::savePlayerDataInProgress);
  EXPECT_FALSE(Core::savePlayerDataRequest);
  EXPECT_EQ(cloud().at("NewBalance"), ToJson(player->NewBalance()));
}

TEST_F(AuthTest, SavesThatSendNothingFinishAtOnceWithTheirWarning) {
  struct Case {
    bool loggedIn;
    bool changes;
    const char* warning;
  };
  // The case without a login has to come first, because the login of the second case would stay in
  // force.
  for (const Case& c : {Case{false, true, "You are trying to save user data without user login"},
                        Case{true, false, "You are trying to save empty data"}}) {
    SCOPED_TRACE(c.warning);
    if (c.loggedIn) login();
    AuthManager::setLastSaveDataOnServer(now - 49 * Hour);
    // The None change recorded by the login counts as something to save and would send the name.
    // It has to go for the list to be truly empty.
    PlayerData::ResetChangedFields();
    if (c.changes) player->CallOnChanged(PlayerDataField::Balance);
    Core::savePlayerDataInProgress = true;
    Core::savePlayerDataRequest = true;
    LogCapture log;
    auth->SavePlayerData();
    EXPECT_TRUE(log.contains(LogLevel::Warning, c.warning));
    EXPECT_FALSE(Core::savePlayerDataInProgress);
    EXPECT_FALSE(Core::savePlayerDataRequest);
    EXPECT_TRUE(backend_->sentUpdates.empty());
  }
}

TEST_F(AuthTest, OnlyANoneChangeSendsJustTheName) {
  login();  // records None
  AuthManager::setLastSaveDataOnServer(now - 49 * Hour);
  auth->SavePlayerData();
  ASSERT_EQ(backend_->sentUpdates.size(), 1u);
  ASSERT_EQ(backend_->sentUpdates[0].Data.size(), 1u);
  EXPECT_EQ(backend_->sentUpdates[0].Data.at("PlayerName"), player->PlayerName);
  // A None change is used up by the upload like any other, even though no part of the profile was
  // sent for it.
  EXPECT_TRUE(PlayerData::GetChangedFields().empty());
}

TEST_F(AuthTest, AFailedCloudSaveIsLoggedAndStillEndsTheSave) {
  login();
  backend_->failing = {"updateUserData"};
  AuthManager::setLastSaveDataOnServer(now - 49 * Hour);
  player->CallOnChanged(PlayerDataField::Balance);
  Core::savePlayerDataInProgress = true;
  LogCapture log;
  auth->SavePlayerData();
  frames(1);
  EXPECT_TRUE(log.contains(LogLevel::Warning, "Got error setting user data Ancestor to Arthur"));
  EXPECT_TRUE(log.contains(LogLevel::Error, "injected failure"));
  EXPECT_FALSE(Core::savePlayerDataInProgress);
  // A failure does not put the old moment back, so the fields it returns to the list wait for the
  // new window to end.
  EXPECT_TRUE(AuthManager::savedOnServer()) << "the window has started again";
}

TEST_F(AuthTest, TheLastSaveMomentReadsBadTextAs0AndPullsTheFutureBackToNow) {
  EXPECT_EQ(AuthManager::lastSaveDataOnServer(), now) << "absent: now is stored first";
  EXPECT_EQ(storage::PlayerPrefs::GetString(AuthManager::LastSaveKey), std::to_string(now));

  // Text that is no number reads as 0, a moment so far back that the window counts as over and the
  // next save may upload.
  storage::PlayerPrefs::SetString(AuthManager::LastSaveKey, "yesterday");
  EXPECT_EQ(AuthManager::lastSaveDataOnServer(), 0);
  EXPECT_FALSE(AuthManager::savedOnServer());

  // Left in the future, the moment would stretch the wait to 24 + 48 = 72 hours. Reading it brings
  // it back to now.
  AuthManager::setLastSaveDataOnServer(now + 24 * Hour);  // the device clock was set back a day
  EXPECT_TRUE(AuthManager::savedOnServer());
  EXPECT_EQ(AuthManager::lastSaveDataOnServer(), now) << "the next cloud save is 48 hours away again";

  // Clearing the flag does not move the stored moment. The window includes its end: after exactly
  // 48 hours a cloud save is due again.
  AuthManager::setSavedOnServer(false);
  EXPECT_EQ(AuthManager::lastSaveDataOnServer(), now);
  now += 48 * Hour;
  EXPECT_FALSE(AuthManager::savedOnServer());
}

// --- name

TEST_F(AuthTest, PublishedNamesAreFixedUpSentAndSavedWithoutAChange) {
  login();
  struct Case {
    std::string name, published;
  };
  // A name shorter than three characters gets "xxx" added, so "ab" becomes five characters long,
  // while "abc" passes unchanged. Long names are cut to 24 characters, not bytes: the 26 umlauts
  // take two bytes each in UTF-8 and still keep 24 of them.
  const Case cases[] = {
      {"ab", "abxxx"},
      {"abc", "abc"},
      {std::string(30, 'n'), std::string(24, 'n')},
      {"ÄÖÜäöüÄÖÜäöüÄÖÜäöüÄÖÜäöüÄÖ", "ÄÖÜäöüÄÖÜäöüÄÖÜäöüÄÖÜäöü"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player->PlayerName = c.name;
    const int64_t version = player->VersionNew();
    LogCapture log;
    auth->UpdatePlayerName();
    frames(1);
    EXPECT_EQ(player->PlayerName, c.published);
    // Publishing sends two things, the account's display name and the "PlayerName" entry in the
    // user data, and both must carry the corrected name.
    EXPECT_EQ(backend_->sentNames.back(), c.published);
    EXPECT_EQ(backend_->sentUpdates.back().Data.at("PlayerName"), c.published);
    EXPECT_TRUE(log.contains(LogLevel::Info, "User name updated"));
    EXPECT_TRUE(log.contains(LogLevel::Info, "Successfully updated user data"));
    EXPECT_EQ(player->VersionNew(), version) << "renaming records no change";
  }
  EXPECT_FALSE(storage::PlayerPrefs::HasKey(AuthManager::LastSaveKey)) << "nor touches the 48-hour window";

  // An empty name is not padded but replaced by a generated one, "Player#" and four to seven
  // digits. It is set before any answer arrives, so no frame is needed before the check.
  player->PlayerName.clear();
  auth->UpdatePlayerName();
  EXPECT_TRUE(std::regex_match(player->PlayerName, std::regex("Player#[0-9]{4,7}")));
  settle();
  EXPECT_TRUE(storage::FileExists(ProfileFilePath()));
}

TEST_F(AuthTest, WithoutALoginTheNameOnlyReachesTheFile) {
  player->PlayerName = "x";
  // The name is corrected before the login is checked, so "x" becomes "xxxx" in the profile and in
  // the file although nothing is sent.
  auth->UpdatePlayerName();
  frames(1);
  EXPECT_EQ(player->PlayerName, "xxxx");
  EXPECT_TRUE(backend_->sentNames.empty());
  EXPECT_TRUE(backend_->sentUpdates.empty());
  settle();
  EXPECT_TRUE(storage::FileExists(ProfileFilePath()));
}

}  // namespace
}  // namespace volley
