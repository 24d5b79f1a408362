// Currencies (add, check, spend, with their analytics) and the migrations of older layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profile/PlayerData.h"
#include "profile/ProfileTestSupport.h"

namespace volley::testing {
namespace {

// Checks how PlayerData changes the currencies in its balance record and how older layouts are
// moved into that record. The money tests replace the analytics outlets with recorders that append
// to one list, then compare the held amount, the list and the change counter after each step. The
// migration tests fill the old optional fields, run the migration and check three things: the new
// record, the emptied old fields and the counter. Amounts differ from field to field in most
// places, so that a value landing in the wrong field shows up.
struct MoneyCall {
  std::string what;  // "soft", "hard" or "add:<kind>"
  std::string source, item;
  int64_t amount;
  friend bool operator==(const MoneyCall&, const MoneyCall&) = default;
};

// Puts the three money outlets into one list, so a comparison with it covers the order between the
// outlets as well as their arguments. The base set-up runs first; whatever it does to the outlets
// cannot replace these recorders.
class Money : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    ProfileOutlets::SoftCurrency = [this](const std::string& s, const std::string& i, int64_t n) {
      calls.push_back({"soft", s, i, n});
    };
    ProfileOutlets::HardCurrency = [this](const std::string& s, const std::string& i, int64_t n) {
      calls.push_back({"hard", s, i, n});
    };
    ProfileOutlets::AddMoney = [this](const std::string& kind, int64_t n, const std::string& s) {
      calls.push_back({"add:" + kind, s, "", n});
    };
  }
  // Offer has no case of its own and falls to the energy branch. The Offer row in the test below
  // thus expects 0 to show that adding an offer leaves the energy alone.
  int64_t held(MoneyType type) {
    switch (type) {
      case MoneyType::Soft:
        return balance().SoftMoney();
      case MoneyType::Hard:
        return balance().HardMoney();
      case MoneyType::Key1:
        return balance().Key1();
      case MoneyType::Key2:
        return balance().Key2();
      default:
        return balance().Energy();
    }
  }
  std::vector<MoneyCall> calls;
};

TEST_F(Money, AddingGoesToTheKindsFieldReportsItAndRecordsAChange) {
  struct Case {
    MoneyType type;
    int64_t number;
    int64_t heldAfter;
    std::vector<MoneyCall> calls;
  };
  // Soft and hard money report twice: first to their own outlet with the item, then to AddMoney,
  // which gets no item. The other kinds reach AddMoney alone. The -5 row shows that a negative
  // number is taken as it is and may leave the balance below zero.
  const std::vector<Case> cases = {
      {MoneyType::Soft, 100, 100, {{"soft", "dailybonus", "day1", 100}, {"add:Soft", "dailybonus", "", 100}}},
      {MoneyType::Soft, -5, -5, {{"soft", "dailybonus", "day1", -5}, {"add:Soft", "dailybonus", "", -5}}},
      {MoneyType::Hard, 7, 7, {{"hard", "dailybonus", "day1", 7}, {"add:Hard", "dailybonus", "", 7}}},
      {MoneyType::Key1, 2, 2, {{"add:Key1", "dailybonus", "", 2}}},
      {MoneyType::Key2, 3, 3, {{"add:Key2", "dailybonus", "", 3}}},
      {MoneyType::Energy, 10, 10, {{"add:Energy", "dailybonus", "", 10}}},  // energy is stored
      {MoneyType::Offer, 10, 0, {{"add:Offer", "dailybonus", "", 10}}},
  };
  for (const Case& c : cases) {
    // Each row starts from fresh defaults, so heldAfter does not depend on the rows before it. The
    // counter is read after this reset, which leaves AddMoney as the sole cause of the step by 1.
    player->SetDefaults();
    calls.clear();
    const int64_t version = player->VersionNew();
    player->AddMoney(c.type, c.number, "dailybonus", "day1");
    EXPECT_EQ(held(c.type), c.heldAfter) << MoneyTypeName(c.type);
    EXPECT_EQ(calls, c.calls) << MoneyTypeName(c.type);
    EXPECT_EQ(player->VersionNew(), version + 1) << MoneyTypeName(c.type);
  }
}

TEST_F(Money, EnoughMoneyComparesTheHeldAmountEnergyOnlyAllowsNothingAndOfferNever) {
  balance().sm = 10;
  balance().hm = 0;
  balance().k1 = 1;
  balance().k2 = 0;
  struct Case {
    MoneyType type;
    int64_t number;
    bool enough;
  };
  // The amounts sit on the boundary: 10 held covers a price of 10 but not 11, and 0 held covers 0
  // but not 1. Offer and the unknown kind 9 are refused even at 0, so a price of nothing does not
  // pass for them.
  for (const Case& c : std::vector<Case>{{MoneyType::Soft, 10, true},
                                         {MoneyType::Soft, 11, false},
                                         {MoneyType::Hard, 0, true},
                                         {MoneyType::Hard, 1, false},
                                         {MoneyType::Key1, 1, true},
                                         {MoneyType::Key2, 1, false},
                                         {MoneyType::Energy, 0, true},
                                         {MoneyType::Energy, 1, false},
                                         {MoneyType::Offer, 0, false},
                                         {static_cast<MoneyType>(9), 0, false}}) {
    EXPECT_EQ(player->EnoughMoney(c.type, c.number), c.enough) << MoneyTypeName(c.type) << " " << c.number;
  }
  EXPECT_TRUE(player->EnoughMoney(Price{MoneyType::Soft, 10}));
}

TEST_F(Money, SpendingTakesWhatIsThereReportsANegativeAmountAndNoAddition) {
  // With nothing held, both calls pass the check, since 0 covers 0 and also -5. The outlet gets
  // the amount with its sign turned, so spending -5 is reported as 5 and spending 15 further down
  // as -15. As the whole list is compared, an "add:" entry would fail the test.
  balance().sm = 0;
  const int64_t version = player->VersionNew();
  EXPECT_TRUE(player->SpendMoney(MoneyType::Soft, 0, "shop", "skin_2")) << "0 of 0 is there";
  EXPECT_EQ(player->VersionNew(), version + 1) << "and still recorded";
  EXPECT_TRUE(player->SpendMoney(MoneyType::Soft, -5, "shop", "skin_2"));
  EXPECT_EQ(balance().SoftMoney(), 5) << "spending -5 adds 5";
  EXPECT_EQ(calls, (std::vector<MoneyCall>{{"soft", "shop", "skin_2", 0}, {"soft", "shop", "skin_2", 5}}));

  calls.clear();
  balance().hm = 20;
  EXPECT_TRUE(player->SpendMoney(Price{MoneyType::Hard, 15}, "shop", "skin_3"));
  EXPECT_EQ(balance().HardMoney(), 5);
  EXPECT_EQ(calls, (std::vector<MoneyCall>{{"hard", "shop", "skin_3", -15}}));
}

TEST_F(Money, SpendingMoreThanIsHeldChangesAndRecordsNothing) {
  balance().sm = 4;
  const int64_t version = player->VersionNew();
  EXPECT_FALSE(player->SpendMoney(MoneyType::Soft, 5, "shop", "x"));
  // The number is 0 here, so the refusal comes from the kind of money and not from a lack of it.
  EXPECT_FALSE(player->SpendMoney(Price{MoneyType::Offer, 0}, "shop", "x")) << "an offer price is never paid";
  EXPECT_EQ(balance().SoftMoney(), 4);
  EXPECT_EQ(player->VersionNew(), version);
  EXPECT_TRUE(calls.empty());
}

// ------------------------------------------------------------------ migrations

class Migrations : public ProfileTest {};

TEST_F(Migrations, AFirstGenerationBalanceIsAddedReplacedOrSwitchedOnAsEachFieldSays) {
  // The new record starts with values of its own, so that adding, replacing and keeping the
  // greater give different results: 50 + 100 = 150 for sm, 12 replaced by 7 for lv, and 9 kept for
  // y.
  balance().sm = 50;
  balance().hm = 5;
  balance().lv = 12;
  balance().k1 = 1;
  balance().y = 9;
  balance().x = 1;
  PlayerBalance old;
  old.sm = 100;
  old.hm = 3;
  old.lv = 7;
  old.exp = 40;
  old.k1 = 2;
  old.k2 = 4;
  old.inst = 1;
  old.na = 1;
  old.na2 = 1;
  old.lfrt = 3;
  old.lvrt = 6;
  old.vip = 1;
  old.ms = 99;
  old.currentLeague = 1;
  old.completeAranas = std::vector<int32_t>{301};
  player->Balance = old;
  player->CurrentSkin = 4;
  player->Skins = std::vector<int32_t>{1, 4};
  player->Version = 30;
  // Lower than the old Version 30, so the result tells which of the two was taken: 30 plus the
  // recorded change gives 31, while 3 would give 4.
  balance().v = 3;

  player->BalanceMigration();
  const PlayerBalanceNew& b = balance();
  EXPECT_EQ(b.sm, 150) << "added to what the record holds";
  EXPECT_EQ(b.hm, 8);
  EXPECT_EQ(b.lv, 7) << "the old level, not the higher of the two";
  EXPECT_EQ(b.e, 40);
  EXPECT_EQ(b.k1, 3);
  EXPECT_EQ(b.k2, 4);
  EXPECT_EQ(b.i, 1);
  EXPECT_EQ(b.na, 1);
  EXPECT_EQ(b.c, 1);
  EXPECT_EQ(b.y, 9) << "only a greater progress is taken";
  EXPECT_EQ(b.x, 6);
  EXPECT_EQ(b.z, 1);
  EXPECT_EQ(b.h, 0) << "the old miner is not carried over";
  EXPECT_EQ(b.l, 1);
  EXPECT_EQ(b.a, std::vector<int32_t>{301});
  EXPECT_EQ(b.m, 1);
  EXPECT_EQ(b.cs, 4);
  EXPECT_EQ(b.ss, (std::vector<int32_t>{1, 4}));
  EXPECT_EQ(b.v, 31) << "the older Version 30, then the recorded change";
  EXPECT_EQ(player->CurrentSkin, 0);
  EXPECT_FALSE(player->Skins.has_value());
  EXPECT_FALSE(player->Balance.has_value());
  EXPECT_EQ(PlayerData::GetChangedFields(), std::vector<std::string>{"Balance"});

  // A copy, because b refers to the live record and would be compared with itself after the second
  // run.
  const PlayerBalanceNew once = b;
  // The first run emptied the old balance. It has to be filled again, or the second call would
  // have nothing to migrate and the mark would go untested.
  player->Balance = old;
  player->BalanceMigration();
  EXPECT_EQ(balance(), once) << "the mark m stops a second migration";
}

// A cloud copy of the older layout wins at login with its Version; the take-over never fills
// the profile's older Version, so the migration must not lower the counter the login set.
TEST_F(Migrations, TheMigrationKeepsTheHigherChangeCounterSoAStaleCloudCopyCannotWinAgain) {
  player->setVersionNew(40);  // the cloud's Version, set by the take-over
  player->Balance = PlayerBalance{};
  player->Version = 0;
  // The counter stays at 40 against the Version of 0, and the recorded change makes it 41. Taking
  // Version as it stands would end at 1.
  player->BalanceMigration();
  EXPECT_EQ(player->VersionNew(), 41);
}

TEST_F(Migrations, OlderQuestsTimersAndStatsMoveIntoTheBalanceRecordAndAreEmptied) {
  QuestsProgress quests;
  quests.Add(3);
  quests.t = 77;
  player->QuestsProgress = quests;
  // Eight different values, so two timers exchanged on the way would be noticed.
  PlayerTimers timers;
  timers.t1 = 1;
  timers.h1 = 2;
  timers.t2 = 3;
  timers.h2 = 4;
  timers.t3 = 5;
  timers.h3 = 6;
  timers.l = 2024001;
  timers.d = 8;
  player->Timers = timers;
  player->Stats = PlayerStats{.GamesPlayed = 11, .Chest1Opened = 12, .Chest2Opened = 13};
  const int64_t version = player->VersionNew();

  player->QuestsMigration();
  player->TimersMigration();
  player->StatsMigration();

  EXPECT_EQ(balance().QuestsProgress(), quests);
  const PlayerTimers& t = balance().Timers();
  EXPECT_EQ((std::vector<int64_t>{t.t1, t.h1, t.t2, t.h2, t.t3, t.h3, t.l, t.d}),
            (std::vector<int64_t>{1, 2, 3, 4, 5, 6, 2024001, 8}));
  EXPECT_EQ(balance().Stats(), (PlayerStatsLight{.g = 11, .a = 12, .b = 13}));
  EXPECT_FALSE(player->QuestsProgress || player->Timers || player->Stats);
  EXPECT_EQ(player->VersionNew(), version) << "these migrations record nothing";

  // The old stats are empty by now. The call must leave the record as it is instead of writing
  // zeros over the 11 games.
  player->StatsMigration();  // nothing left to move
  EXPECT_EQ(balance().Stats().g, 11);
}

}  // namespace
}  // namespace volley::testing
