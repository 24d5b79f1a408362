// Energy and the miner across clock changes and restarts, and every progress grant paid once.
#include <gtest/gtest.h>

#include <functional>

#include "catalogues/GameSettings.h"
#include "match/MatchServices.h"
#include "meta/EnergyManager.h"
#include "meta/MinerManager.h"
#include "meta/ProgressTestSupport.h"
#include "meta/RewardActions.h"
#include "meta/TrophyRoad.h"
#include "profile/ProfileJson.h"

namespace volley::testing {
namespace {

class Energy : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    if (HasFatalFailure()) return;
    Core::GameSettings->Energy.EnableEnergy = true;
    EnergyManager::ShowNoEnergy = [this] { ++noEnergyShown; };
  }

 public:
  EnergyManager& energy() { return *Core::EnergyManager; }
  int noEnergyShown = 0;
};

TEST_F(Energy, AMeterStartsFullAndRefillsAStepAPeriodNeverPastTheMaximum) {
  EXPECT_EQ(energy().CurrentEnergy(), 30);
  EXPECT_TRUE(energy().SpendEnergy());
  EXPECT_EQ(balance().Energy(), 25);
  EXPECT_EQ(balance().LastEnergyRestoreTime(), now) << "a full meter starts its refill clock at the payment";
  advance(3 * 600 + 10);
  EXPECT_EQ(energy().CurrentEnergy(), 28);
  EXPECT_EQ(energy().SecondsToNext(), 590) << "the running part of a period is kept";
  advance(10 * 24 * 3600);  // forward by days: full, nothing banked beyond it
  EXPECT_EQ(energy().CurrentEnergy(), 30);
  EXPECT_TRUE(energy().SpendEnergy());
  EXPECT_EQ(balance().LastEnergyRestoreTime(), now);
  // A reward may fill past the maximum; the refill neither adds to it nor takes it away.
  RewardActions::Take(Core::GameSettings->Energy.AdsReward, false, "free_energy");
  advance(3600);
  EXPECT_EQ(energy().CurrentEnergy(), 35);
}

TEST_F(Energy, AMatchThatCannotBePaidShowsThePopupAndTakesNothing) {
  energy().UpdateRestoreByType();
  balance().setEnergy(4);
  balance().setLastEnergyRestoreTime(now);
  EXPECT_FALSE(energy().SpendEnergy());
  EXPECT_EQ(noEnergyShown, 1);
  EXPECT_EQ(balance().Energy(), 4);
  // Switched off, a match is free and the meter is left alone.
  Core::GameSettings->Energy.EnableEnergy = false;
  EXPECT_TRUE(energy().SpendEnergy());
  EXPECT_EQ(balance().Energy(), 4);
}

TEST_F(Energy, AClockSetBackRestartsTheRefillFromNowAndTheMeterSurvivesARestart) {
  energy().SpendEnergy();
  energy().SpendEnergy();  // 20
  advance(-2 * 24 * 3600);
  EXPECT_EQ(energy().CurrentEnergy(), 20) << "no energy for time that went backwards";
  EXPECT_EQ(balance().LastEnergyRestoreTime(), now);
  advance(600);
  EXPECT_EQ(energy().CurrentEnergy(), 21);
  // A restart reads the meter and its clock back from the stored profile.
  PlayerBalanceNew reread;
  ASSERT_TRUE(FromJson(ToJson(balance()), reread));
  EXPECT_EQ(reread.Energy(), 21);
  EXPECT_EQ(reread.LastEnergyRestoreTime(), balance().LastEnergyRestoreTime());
  balance() = reread;
  advance(1200);
  EXPECT_EQ(energy().CurrentEnergy(), 23);
}

class Miner : public ProgressTest {
 public:
  MinerManager& miner() { return *Core::MinerManager; }
  void start() { RewardActions::Take(reward(RewardType::Miner), false, "miner"); }
};

TEST_F(Miner, TheChestFillsByPeriodAndAClaimKeepsTheRunningPeriod) {
  EXPECT_FALSE(miner().IsActive()) << "never started";
  EXPECT_EQ(miner().Claim(), 0);
  start();
  EXPECT_EQ(miner().CrystalsInside(), 10) << "the first count after a start is the whole chest";
  balance().setMinerLastClaim(now - (5 * 3600 + 1800) * DateTime::TicksPerSecond);
  EXPECT_EQ(miner().CrystalsInside(), 5);
  EXPECT_EQ(miner().SecondsToNext(), 1800);
  const int64_t hard = balance().hm;
  EXPECT_EQ(miner().Claim(), 5);
  EXPECT_EQ(miner().Claim(), 0) << "a second tap pays nothing";
  EXPECT_EQ(balance().hm, hard + 5);
  EXPECT_EQ(balance().MinerTotalCollected(), 5);
  advance(1800);
  EXPECT_EQ(miner().CrystalsInside(), 1) << "30 minutes later, not an hour";
}

TEST_F(Miner, AFullChestLosesTheTimeBeyondItAndTheLifetimeTotalCapsTheLastClaims) {
  start();
  balance().setMinerLastClaim(now - 2 * DateTime::TicksPerDay);
  EXPECT_EQ(miner().Claim(), 10);
  advance(3599);
  EXPECT_EQ(miner().CrystalsInside(), 0);
  advance(1);
  EXPECT_EQ(miner().CrystalsInside(), 1) << "a full period after the claim";
  balance().setMinerTotalCollected(95);
  balance().setMinerLastClaim(now - DateTime::TicksPerDay);
  EXPECT_EQ(miner().CrystalsInside(), 5);
  EXPECT_EQ(miner().Claim(), 5);
  EXPECT_FALSE(miner().IsActive()) << "the lifetime total is reached";
  advance(3600 * 5);
  EXPECT_EQ(miner().CrystalsInside(), 0);
}

TEST_F(Miner, AClockSetBackNeverMakesTheChestNegativeAndTheMinerStopsAfterItsDuration) {
  start();
  miner().Claim();
  advance(-3 * 24 * 3600);
  EXPECT_EQ(miner().CrystalsInside(), 0);
  EXPECT_EQ(balance().MinerLastClaim(), now) << "pulled back to the present";
  EXPECT_EQ(balance().MinerStart(), now);
  advance(2 * 3600);
  EXPECT_EQ(miner().CrystalsInside(), 2);
  advance(8 * 24 * 3600);  // past the 7 days of a start
  EXPECT_FALSE(miner().IsActive());
  EXPECT_EQ(miner().Claim(), 0) << "what waited at the end cannot be claimed";
}

}  // namespace
}  // namespace volley::testing

namespace volley::testing {
namespace {

// Each grant writes its "taken" mark into the same record as the payment, so whatever save comes
// next (or a restart that reads the last one) holds both or neither: the reread profile pays nothing again.
TEST_F(ProgressTest, AGrantAndItsTakenMarkTravelTogetherSoARestartNeverPaysTwice) {
  pack({1});
  MatchServices::QuestTrigger(QuestType::q_make_n_throws, 6);
  player->CompleteArana(101);
  RewardActions::Take(reward(RewardType::Miner), false, "miner");
  struct Grant {
    const char* what;
    std::function<bool()> take;
  };
  const Grant grants[] = {
      {"quest", [] { return Core::Quests->Collect(0); }},
      {"trophy road", [] { return TrophyRoad::Take(TrophyRoad::Track::Free, 0); }},
      {"miner", [] { return Core::MinerManager->Claim() > 0; }},
  };
  for (const Grant& g : grants) {
    SCOPED_TRACE(g.what);
    ASSERT_TRUE(g.take());
    PlayerBalanceNew stored;
    ASSERT_TRUE(FromJson(ToJson(balance()), stored));
    const int64_t soft = stored.sm, hard = stored.hm;
    balance() = stored;  // the process died and came back with what was saved
    EXPECT_FALSE(g.take());
    EXPECT_EQ(balance().sm, soft);
    EXPECT_EQ(balance().hm, hard);
  }
}

}  // namespace
}  // namespace volley::testing
