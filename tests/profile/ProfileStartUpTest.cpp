// The profile in a real start-up: read at B7, cleaned up and watched from B8, saved by the throttle.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/Core.h"
#include "core/CoreTestSupport.h"
#include "core/PlayerTimers.h"
#include "platform/engine/Application.h"
#include "platform/storage/Files.h"
#include "profile/PlayerData.h"
#include "profile/ProfileFile.h"
#include "profile/ProfileJson.h"
#include "profile/ProfileTestSupport.h"

namespace volley::testing {
namespace {

// Runs complete start-ups in frames and checks the profile that Core::Player holds once the active
// scene is Lobby. A test first puts a file into the data folder or leaves it empty, then calls
// startFromFirst, because the file is read during start-up and a later write would be missed.
// Waits that depend on file work go through runUntilReal, whose short sleeps give the worker
// threads wall time between frames. The changed-field list and the registry are shared by the
// whole process, so set-up and tear-down clear what a test left there.
class ProfileStartUp : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    PlayerData::ForgetChangedFieldsForTests();
    storage::PlayerPrefs::SetInt("fs", 1);
  }
  void TearDown() override {
    // A write still running needs frames and its data folder, so it has to finish before the base
    // class tears them down. A start-up that never created a player has nothing to wait for.
    if (Core::Player) runUntilReal([] { return !Core::Player->IsSaving(); });
    PlayerData::ForgetChangedFieldsForTests();
    CoreTest::TearDown();
  }
  void storeFixture(const std::string& name) {
    PlayerDataRecord profile;
    ASSERT_TRUE(FromJson(ReadText(ProfileFixtures() + "/" + name), profile));
    // The fixture is readable JSON, so it is parsed into a record and encoded again; start-up then
    // meets a file in the game's own format.
    WriteText(dataDir_ + "/debug_symbols", EncodeProfileFile(profile));
  }
  // Frames that leave the worker threads a millisecond each, until `done` or 10 s of wall time.
  bool runUntilReal(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < end) {
      runFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asks once more, so a condition met by the last frame counts even when the time ran out
    // during it.
    return done();
  }
};

TEST_F(ProfileStartUp, AnOlderLayoutProfileIsReadMigratedAndWatchedByTheTimeTheLobbyOpens) {
  storeFixture("old_layout_profile.json");
  startFromFirst();
  ASSERT_TRUE(runUntil([this] { return activeScene() == "Lobby"; }, 10.0));
  ASSERT_NE(Core::Player, nullptr);
  PlayerData& player = *Core::Player;
  PlayerBalanceNew& b = player.NewBalance();

  EXPECT_EQ(player.PlayerName, "Veteran");
  EXPECT_TRUE(player.Initialized);
  EXPECT_EQ(b.m, 1);
  EXPECT_EQ(b.SoftMoney(), 500);
  EXPECT_EQ(b.Level(), 6);
  EXPECT_EQ(b.cs, 4);
  EXPECT_EQ(b.Skins(), (std::vector<int32_t>{1, 4})) << "duplicates removed";
  EXPECT_EQ(b.vv, engine::Application::version());
  EXPECT_GE(b.v, 12) << "never below the older Version";
  EXPECT_FALSE(player.Balance || player.Skins || player.QuestsProgress || player.Timers || player.Stats);
  // The migrated pack was drawn long ago: the lobby replaced it with a fresh one.
  EXPECT_GT(b.QuestsProgress().questsNumber(), 0);
  EXPECT_EQ(b.Timers().d, 17);
  EXPECT_EQ(b.Stats().g, 40);
  ASSERT_TRUE(player.Equipment.has_value());
  EXPECT_FALSE(player.Equipment->items.has_value());
  EXPECT_EQ(*player.Equipment->itemsData, (std::vector<PlayerEquipment::ItemData>{{1, 1, 2, 0}, {2, 30, 0, 25}}));
  // The slot holds an entry's first number, not the weapon id: 2 selects {2, 30, 0, 25}, whose
  // second number is the 30 that CurrentWeapon gives below.
  EXPECT_EQ(player.Equipment->wep, 2) << "the weapon slot followed its item";
  EXPECT_EQ(player.Equipment->arm, 1);
  EXPECT_EQ(player.CurrentWeapon(), 30);

  // From B8 on every change asks the throttle for a save.
  Core::savePlayerDataRequest = false;
  // The flag was lowered just before and no frame runs in between, so only this call can have
  // raised it.
  player.AddMoney(MoneyType::Soft, 1, "test", "test");
  EXPECT_TRUE(Core::savePlayerDataRequest);
}

TEST_F(ProfileStartUp, ANewPlayerReachesTheLobbyWithANameLevelZeroAndTheDefaultItems) {
  startFromFirst();
  ASSERT_TRUE(runUntil([this] { return activeScene() == "Lobby"; }, 10.0));
  ASSERT_NE(Core::Player, nullptr);
  ASSERT_NE(Core::GameData, nullptr);
  PlayerData& player = *Core::Player;
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test; the rest of the name is left open.
  EXPECT_EQ(player.PlayerName.rfind("Player#", 0), 0u);
  EXPECT_EQ(player.NewBalance().Level(), 0);
  EXPECT_EQ(player.NewBalance().Exp(), 0);
  EXPECT_EQ(player.NewBalance().Skins(), std::vector<int32_t>{1});
  EXPECT_EQ(player.NewBalance().CurrentSkin(), 1);
  const EquipmentSettings& equip = Core::GameData->Equip;
  ASSERT_TRUE(player.Equipment && player.Equipment->itemsData);
  EXPECT_EQ(*player.Equipment->itemsData, (std::vector<PlayerEquipment::ItemData>{{1, equip.defaultWeaponId, 0, 0},
                                                                                  {2, equip.defaultArmor.id, 2, 0}}));
  EXPECT_EQ(player.Equipment->wep, 1);
  EXPECT_EQ(player.Equipment->arm, 2);
  EXPECT_EQ(player.CurrentWeapon(), equip.defaultWeaponId);
}

TEST_F(ProfileStartUp, ADamagedFileLeavesTheDefaultsKeepsItsBytesAndStartUpGoesOn) {
  WriteText(dataDir_ + "/debug_symbols", "AAAAdamaged");
  // Capturing has to begin before start-up, since the error is logged while the file is read.
  engine::LogCapture log;
  startFromFirst();
  // The read ends only once the damaged copy is written and flushed, which takes real time that
  // frames alone do not give.
  ASSERT_TRUE(runUntilReal([this] { return activeScene() == "Lobby"; }));
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "The profile file cannot be read"));
  EXPECT_EQ(Core::Player->PlayerName.rfind("Player#", 0), 0u);
  EXPECT_EQ(Core::Player->NewBalance().Level(), 0);
  ASSERT_TRUE(runUntilReal([this] { return storage::FileExists(dataDir_ + "/debug_symbols.damaged.1"); }));
  EXPECT_EQ(ReadText(dataDir_ + "/debug_symbols.damaged.1"), "AAAAdamaged");
}

TEST_F(ProfileStartUp, AChangeInTheLobbyReachesTheFileThroughTheSaveThrottle) {
  // The account service's part of a save: the local file, then the throttle's flags cleared.
  Core::SaveAction = [] {
    Core::Player->SaveLocal();
    Core::savePlayerDataInProgress = false;
    Core::savePlayerDataRequest = false;
  };
  startFromFirst();
  ASSERT_TRUE(runUntil([this] { return activeScene() == "Lobby"; }, 10.0));
  Core::Player->NewBalance().Timers().OnDailyRewardTaken(DateTime::FromCivil(2024, 3, 15));
  EXPECT_EQ(PlayerData::GetChangedFields().back(), "Balance") << "the timers record through the profile";
  Core::Player->AddMoney(MoneyType::Hard, 9, "test", "test");
  // Polls the file itself, because the save finishes some frames after the change. A file that is
  // absent or does not decode yet counts as not done.
  ASSERT_TRUE(runUntilReal([] {
    PlayerDataRecord stored;
    const auto content = storage::ReadAllBytes(ProfileFilePath());
    return content && DecodeProfileFile(*content, stored) && stored.BalanceSave->hm == 9;
  }));
  PlayerDataRecord stored;
  ASSERT_TRUE(DecodeProfileFile(*storage::ReadAllBytes(ProfileFilePath()), stored));
  // The timer change came before the money, so the file that holds the 9 must hold this date's
  // value too.
  EXPECT_EQ(stored.BalanceSave->t->l, 2024375);
}

}  // namespace
}  // namespace volley::testing
