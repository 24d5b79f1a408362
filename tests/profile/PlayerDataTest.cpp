// The profile's defaults, change tracking, cloud data, experience, skins and league progress.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "catalogues/WorldsData.h"
#include "platform/storage/PlayerPrefs.h"
#include "profile/PlayerData.h"
#include "profile/ProfileJson.h"
#include "profile/ProfileTestSupport.h"

namespace volley::testing {
namespace {

using storage::PlayerPrefs;

// Checks the profile as a whole: its defaults, the list of changed fields and the cloud data built
// from it, and the rules for experience, skins and leagues. A recorded change adds a field name to
// a list kept in the preference store, raises the version counter and calls the OnChanged
// handlers; GetDict later turns the listed names into JSON. The tests set short balance fields
// directly to reach a state, call the profile, then read the record, the outlets and the counter.
// The league tests use a catalogue with arenas 101, 102 and 201 in league 0 and 301 in league 1.
TEST_F(ProfileTest, DefaultsGiveANewPlayerANumberedNameLevelZeroAndSkinOneOnceRead) {
  // The number is two parts of four to seven digits, neither starting with 0, joined by a 0. The
  // shortest form looks like Player#100001000.
  EXPECT_TRUE(std::regex_match(player->PlayerName, std::regex(R"(Player#[1-9][0-9]{3,6}0[1-9][0-9]{3,6})")))
      << player->PlayerName;
  EXPECT_EQ(balance().Level(), 0);
  EXPECT_EQ(balance().Exp(), 0);
  // The raw fields and their readers are checked in this order on purpose: CurrentSkin() writes
  // cs, so a look at stored values has to take account of which reader ran before.
  EXPECT_FALSE(balance().ss.has_value()) << "nothing is stored before it is read";
  EXPECT_EQ(balance().Skins(), std::vector<int32_t>{1});
  EXPECT_EQ(balance().CurrentSkin(), 1);
  EXPECT_EQ(balance().cs, 1) << "reading the current skin while 0 stores 1";
  ASSERT_TRUE(player->Equipment.has_value());
  EXPECT_EQ(inventory().ItemsCount(), 0);
  EXPECT_EQ(player->CurrentWeapon(), PlayerData::NoWeaponId);
}

TEST_F(ProfileTest, RecordedChangesAreListedOnceEachInOrderAndRaiseTheCounterEveryTime) {
  int raised = 0;
  player->OnChanged.add(this, [&raised] { ++raised; });
  const int64_t before = player->VersionNew();
  player->CallOnChanged(PlayerDataField::Balance);
  player->CallOnChanged(PlayerDataField::Balance);
  player->CallOnChanged(PlayerDataField::Equip);

  // Three changes leave two names, because a name already listed is not added again, yet the
  // counter and the handlers follow each of the three calls.
  EXPECT_EQ(PlayerPrefs::GetString("changedFields"), "Balance,Equip");
  EXPECT_EQ(player->VersionNew(), before + 3);
  EXPECT_EQ(raised, 3);
  const std::optional<CloudDict> dict = player->GetDict();
  ASSERT_TRUE(dict.has_value());
  ASSERT_EQ(dict->size(), 2u);
  // The cloud keys differ from the recorded names: "Balance" goes out as "NewBalance" and "Equip"
  // as "Equipment". The entries keep the order in which the fields were first recorded.
  EXPECT_EQ((*dict)[0].first, "NewBalance");
  EXPECT_EQ((*dict)[0].second, ToJson(balance()));
  EXPECT_EQ((*dict)[1].first, "Equipment");
  EXPECT_EQ((*dict)[1].second, ToJson(inventory()));
}

TEST_F(ProfileTest, CloudDataIsNoneWithNothingRecordedAndEmptyWhenOnlyNoneIsRecorded) {
  // No value means that nothing was recorded. An empty dictionary means that a change was recorded
  // but has no field to send, so a caller must tell the two apart.
  EXPECT_FALSE(player->GetDict().has_value());
  player->CallOnChanged(PlayerDataField::None);
  const std::optional<CloudDict> dict = player->GetDict();
  ASSERT_TRUE(dict.has_value());
  EXPECT_TRUE(dict->empty());
  PlayerData::ResetChangedFields();
  EXPECT_TRUE(PlayerData::GetChangedFields().empty());
  EXPECT_FALSE(PlayerPrefs::HasKey("changedFields"));
}

// Backends take values far larger than 4 000 characters; an inventory left out while "Equip"
// is cleared would pair a newer balance with a stale inventory at the next restore.
TEST_F(ProfileTest, AnInventoryOf5000JsonCharactersGoesIntoTheCloudData) {
  // The list holds names and no data, so the JSON has to come from the inventory as it stands when
  // GetDict runs. The loop below ends because added weapons make the text longer.
  player->CallOnChanged(PlayerDataField::Equip);
  while (ToJson(inventory()).size() < 5000) inventory().AddWeapon(24);
  const std::optional<CloudDict> dict = player->GetDict();
  ASSERT_TRUE(dict.has_value());
  ASSERT_EQ(dict->size(), 1u);
  EXPECT_EQ((*dict)[0].first, "Equipment");
  EXPECT_EQ((*dict)[0].second, ToJson(inventory()));
}

TEST_F(ProfileTest, TheChangedFieldListSurvivesARestartOfTheApp) {
  player->CallOnChanged(PlayerDataField::Equip);
  player->CallOnChanged(PlayerDataField::PlayerName);
  PlayerData::ForgetChangedFieldsForTests();  // the process ends; the preference store stays
  EXPECT_EQ(PlayerData::GetChangedFields(), (std::vector<std::string>{"Equip", "PlayerName"}));
  // Equip is known again from the stored list, so recording it once more neither repeats it nor
  // moves it behind PlayerName.
  player->CallOnChanged(PlayerDataField::Equip);
  EXPECT_EQ(PlayerPrefs::GetString("changedFields"), "Equip,PlayerName");
}

TEST_F(ProfileTest, AStoredListThatIsNotTextIsDeletedAndReadsEmpty) {
  // An integer under the key stands for a damaged entry. Reading the list removes it, so the next
  // read starts from a missing key.
  PlayerPrefs::SetInt("changedFields", 7);
  EXPECT_TRUE(PlayerData::GetChangedFields().empty());
  EXPECT_FALSE(PlayerPrefs::HasKey("changedFields"));
}

TEST_F(ProfileTest, CopyPlayerFromTakesTheStoredFieldsAndKeepsHandlersAndInitialized) {
  // Initialized is set here and not on the other profile, so the check after the copy shows that
  // the flag is left out of it.
  player->Init();
  int raised = 0;
  player->OnChanged.add(this, [&raised] { ++raised; });
  PlayerData other;
  other.PlayerName = "Other";
  other.Version = 9;
  other.BalanceSave.reset();
  other.Equipment.reset();
  other.Skins = std::vector<int32_t>{3};
  player->CopyPlayerFrom(other);

  EXPECT_EQ(player->PlayerName, "Other");
  EXPECT_EQ(player->Version, 9);
  EXPECT_EQ(player->Skins, std::vector<int32_t>{3});
  EXPECT_TRUE(player->BalanceSave.has_value()) << "the other's NewBalance, created when it had none";
  EXPECT_FALSE(player->Equipment.has_value());
  EXPECT_TRUE(player->Initialized);
  // The profile counts as initialized already, yet Init still has to fill in the inventory that
  // the copy took away.
  player->Init();
  EXPECT_TRUE(player->Equipment.has_value()) << "Init creates the inventory that is missing";
  player->CallOnChanged(PlayerDataField::None);
  // A count of 1 shows that the handler outlived the copy, and also that neither the copy nor the
  // second Init raised the event.
  EXPECT_EQ(raised, 1);
}

TEST_F(ProfileTest, ExperienceForThreeLevelsRaisesThreeLevelsAndCarriesTheRest) {
  std::vector<int32_t> levelEvents;
  ProfileOutlets::GetLevel = [&](int32_t level) { levelEvents.push_back(level); };
  std::vector<int32_t> shown;
  ProfileOutlets::ShowExp = [&](int32_t lv, int32_t e, int32_t n, int32_t need) { shown = {lv, e, n, need}; };
  balance().e = 30;
  const int64_t version = player->VersionNew();
  // The gain is 620, which with the 30 held makes 650. Taking off 100, 200 and 300 for the three
  // levels leaves 50, less than the 400 the fourth one needs.
  player->AddExp(100 + 200 + 300 - 30 + 50);  // levels 1, 2, 3 and 50 towards level 4

  EXPECT_EQ(balance().Level(), 3);
  EXPECT_EQ(balance().Exp(), 50);
  EXPECT_LT(balance().Exp(), 400);
  EXPECT_EQ(levelEvents, (std::vector<int32_t>{2, 3, 4})) << "the new level + 1, once per level";
  EXPECT_EQ(shown, (std::vector<int32_t>{0, 30, 620, 100})) << "old level, old experience, gain, need";
  EXPECT_EQ(player->VersionNew(), version + 1) << "one recorded change for the whole call";
}

TEST_F(ProfileTest, ExperienceBelowTheNeedRaisesNoLevel) {
  // One short of the 100 needed at level 0, so the whole amount stays as experience.
  player->AddExp(99);
  EXPECT_EQ(balance().Level(), 0);
  EXPECT_EQ(balance().Exp(), 99);
}

TEST_F(ProfileTest, UpcomingSkinRewardsAreTheLockedNotOwnedNonOfferSkinsByLevel) {
  balance().lv = 2;
  player->UnlockSkin(5, "test");
  const std::vector<LevelUpReward> rewards = player->GetNextLevelRewards();
  ASSERT_EQ(rewards.size(), 1u) << "4 is unlocked at 2 already, 3 is offer-only, 5 is owned";
  EXPECT_EQ(rewards[0].level, 3);
  EXPECT_EQ(rewards[0].reward.type, RewardType::SkinUnlock);
  EXPECT_EQ(rewards[0].reward.valueInt, 2);

  // At level 0 skin 4 is still locked and joins the list with level 2, ahead of skin 2 with level
  // 3. Skin 5 stays out because it is owned.
  balance().lv = 0;
  std::vector<int32_t> levels;
  for (const LevelUpReward& r : player->GetNextLevelRewards()) levels.push_back(r.level);
  EXPECT_EQ(levels, (std::vector<int32_t>{2, 3}));
}

TEST_F(ProfileTest, UnlockingASkinAppendsItReportsItAndCountsAHeroExceptForSkinOne) {
  struct Sent {
    int32_t id, level, owned;
    std::string source;
  };
  std::vector<Sent> sent;
  int heroes = 0;
  ProfileOutlets::UnlockSkin = [&](int32_t id, const std::string& source, int32_t level, int32_t owned) {
    sent.push_back({id, level, owned, source});
  };
  ProfileOutlets::AddHero = [&] { ++heroes; };
  balance().lv = 4;
  const int64_t version = player->VersionNew();

  player->UnlockSkin(2, "chest");
  player->UnlockSkin(2, "chest");  // owned: nothing
  // An empty list takes skin 1 away. Otherwise it would count as owned, and unlocking it would do
  // nothing, like the second call for skin 2.
  balance().ss = std::vector<int32_t>{};
  player->UnlockSkin(1, "start");

  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].id, 2);
  EXPECT_EQ(sent[0].source, "chest");
  EXPECT_EQ(sent[0].level, 4);
  EXPECT_EQ(sent[0].owned, 2) << "[1, 2]";
  EXPECT_EQ(sent[1].owned, 1);
  // Two skins were reported but one hero counted, as skin 1 is left out. The counter rises by 2
  // because the repeated unlock records nothing.
  EXPECT_EQ(heroes, 1);
  EXPECT_EQ(player->VersionNew(), version + 2);
}

TEST_F(ProfileTest, ChoosingASkinNeedsItToBeOwned) {
  // Skin 4 is not owned yet, so the call is ignored and skin 1 stays chosen.
  player->ChooseSkin(4);
  EXPECT_EQ(balance().CurrentSkin(), 1);
  player->UnlockSkin(4, "test");
  player->ChooseSkin(4);
  EXPECT_EQ(balance().CurrentSkin(), 4);
}

TEST_F(ProfileTest, CompletingTheLastArenaOfALeagueMovesToTheNextAndShowsTheLeagueUnlock) {
  std::vector<Reward> shown;
  ProfileOutlets::ShowReward = [&](const Reward& r) { shown.push_back(r); };
  EXPECT_TRUE(player->CompleteArana(101));
  EXPECT_FALSE(player->CompleteArana(101)) << "already complete";
  EXPECT_TRUE(player->CompleteArana(102));
  EXPECT_EQ(balance().currentLeague(), 0);
  // Arenas 101 and 102 count under 1. Arena 201, still open, belongs under 2 and is the last one
  // of league 0.
  EXPECT_EQ(player->CompleteArenasNumber(1), 2);
  EXPECT_EQ(player->CompleteArenasNumber(2), 0);

  EXPECT_TRUE(player->CompleteArana(201));
  EXPECT_EQ(balance().currentLeague(), 1);
  // The list covers the current league, so it starts empty after the move. The reward carries the
  // index of the league just reached.
  EXPECT_TRUE(balance().completeAranas().empty());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].type, RewardType::LeagueUnlock);
  EXPECT_EQ(shown[0].valueInt, 1);
}

TEST_F(ProfileTest, CompletingTheLastArenaOfTheLastLeagueStaysThereWithEveryArenaComplete) {
  balance().l = 1;
  EXPECT_TRUE(player->CompleteArana(301));
  EXPECT_EQ(balance().currentLeague(), 1);
  // With no league to move to, the list is kept, so arena 301 still reads as complete.
  EXPECT_EQ(balance().completeAranas(), std::vector<int32_t>{301});
  EXPECT_FALSE(player->CheckLeagueComplete());
}

TEST_F(ProfileTest, ALeagueIndexOutsideTheCatalogueMakesTheLeagueCheckDoNothing) {
  // The catalogue has leagues 0 and 1, so 2 is the first index past the end and -1 lies before the
  // start. With the arenas of both leagues marked complete, the false result must come from the
  // index.
  for (int32_t league : {-1, 2, 50}) {
    balance().l = league;
    balance().a = std::vector<int32_t>{101, 102, 201, 301};
    EXPECT_FALSE(player->CheckLeagueComplete()) << league;
    EXPECT_EQ(balance().l, league);
  }
}

TEST_F(ProfileTest, ArenaCompletionByLeagueCountsEarlierLeaguesCompleteAndLaterOnesNot) {
  balance().l = 1;
  EXPECT_TRUE(player->IsArenaComplete(999, 0)) << "even an arena that league never had";
  EXPECT_FALSE(player->IsArenaComplete(301, 1));
  EXPECT_FALSE(player->IsArenaComplete(301, 2));
  // League 1 is the last, so the index stays at 1 and the next check is answered by the list of
  // completed arenas, not by the rule for earlier leagues.
  player->CompleteArana(301);
  EXPECT_TRUE(player->IsArenaComplete(301, 1));
  EXPECT_FALSE(player->IsArenaComplete(301, 2));
}

TEST_F(ProfileTest, AnArenaIsUnlockedFromTheStartOrOnceItsUnlockingArenaIsComplete) {
  EXPECT_TRUE(player->IsArenaUnlocked(101));
  EXPECT_FALSE(player->IsArenaUnlocked(102));
  EXPECT_FALSE(player->IsArenaUnlocked(777)) << "an arena the league lacks";
  // Completing 101 opens 102, which depends on it, while 201 stays locked.
  player->CompleteArana(101);
  EXPECT_TRUE(player->IsArenaUnlocked(102));
  EXPECT_FALSE(player->IsArenaUnlocked(201));
}

}  // namespace
}  // namespace volley::testing

namespace volley::testing {
namespace {

TEST_F(ProfileTest, TheRegistryProfileAnswersTheLeagueLookUpsAndRecordsTheTimersChanges) {
  balance().l = 1;
  EXPECT_EQ(WorldsData::currentLeagueIndex(), 1);
  ASSERT_NE(catalogue->gameData.Worlds.GetArena(301), nullptr) << "searched in league 1";
  const int64_t version = player->VersionNew();
  // The timers sit inside the balance record and are not handed a profile here. The change still
  // reaches the counter and the list of the registry's profile, as "Balance".
  balance().Timers().OnSecondDailyRewardTaken();
  EXPECT_EQ(player->VersionNew(), version + 1);
  EXPECT_EQ(PlayerData::GetChangedFields(), std::vector<std::string>{"Balance"});
}

}  // namespace
}  // namespace volley::testing
