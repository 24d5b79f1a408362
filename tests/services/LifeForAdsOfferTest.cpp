// The second-life offer: prices, the countdown, a revive by video or hard currency, and the one
// answer whatever the player does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/LifeForAdsOffer.h"
#include "services/RewardedAdsRequest.h"
#include "services/ServicesTestSupport.h"

namespace volley::testing {
namespace {

using Type = LifeForAdsOffer::PopupType;

// Checks the second-life offer: its price, its countdown and the single answer it gives. The
// fixture replaces balance, spending, match state and video requests with hooks over its own
// fields, so a test decides what the player can afford and how a video ends. Each show call
// appends the offer's answer to a list, which makes a missing or repeated answer visible. The last
// test swaps the hooks for a real advertisement request.
TEST(LifeForAdsPrice, EachPaidReviveOfAMatchDoublesThePrice) {
  EXPECT_EQ(LifeForAdsOffer::HardPrice(0), 5);
  EXPECT_EQ(LifeForAdsOffer::HardPrice(1), 10);
  EXPECT_EQ(LifeForAdsOffer::HardPrice(2), 20);
  EXPECT_EQ(LifeForAdsOffer::HardPrice(3), 40);
  // The price is 5 doubled once per paid revive; a negative count is treated as none.
  EXPECT_EQ(LifeForAdsOffer::HardPrice(-1), 5);
  EXPECT_GT(LifeForAdsOffer::HardPrice(1000), 0) << "never overflows";
}

class LifeForAdsTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    offer = &make<LifeForAdsOffer>("UILifeForAds");
    LifeForAdsOffer::Hooks hooks;
    hooks.hardBalance = [this] { return balance; };
    // Takes the price only when the balance covers it, and tells the offer through the result
    // whether it was paid.
    hooks.spendHard = [this](int64_t price) {
      if (balance < price) return false;
      balance -= price;
      return true;
    };
    hooks.matchRunning = [this] { return matchRunning; };
    // Keeps the callbacks instead of calling them, so a test can end the video as paid or
    // dismissed at a moment of its choice.
    hooks.requestVideo = [this](std::function<void()> onPaid, std::function<void()> onDismissed) {
      ++videoRequests;
      paid = std::move(onPaid);
      dismissed = std::move(onDismissed);
    };
    offer->SetHooks(std::move(hooks));
  }
  void show(Type type, int restoreIndex = 0) {
    offer->Show(type, restoreIndex, [this](bool revive) { answers.push_back(revive); });
  }

  LifeForAdsOffer* offer = nullptr;
  // Enough for the second price, 10, but not for the third, 20.
  int64_t balance = 12;
  bool matchRunning = true;
  int videoRequests = 0;
  std::function<void()> paid, dismissed;
  std::vector<bool> answers;
};

TEST_F(LifeForAdsTest, TheCountdownShowsWholeSecondsAndEndsWithoutARevive) {
  show(Type::Ads);
  EXPECT_TRUE(offer->adsButtonVisible);
  EXPECT_FALSE(offer->hardButtonVisible);
  EXPECT_EQ(offer->timerValue, 5);
  runSeconds(2.2f);
  // The seconds left are rounded up: 5 - 2.2 = 2.8 shows as 3.
  EXPECT_EQ(offer->timerValue, 3);
  runSeconds(2.9f);
  EXPECT_TRUE(answers.empty());
  runSeconds(0.2f);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FALSE(offer->IsOpen());
  // A further second checks that the finished countdown does not answer again.
  runSeconds(1.0f);
  EXPECT_EQ(answers.size(), 1u);
}

TEST_F(LifeForAdsTest, AnAnswerComesOnceForEveryWayTheOfferCanEnd) {
  struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<bool> answers;
  };
  const Case cases[] = {
      {"a paid video revives, its later dismissal changes nothing",
       [&] {
         offer->OnAdsButton();
         runSeconds(7.0f);  // the countdown stopped while the video plays
         paid();
         dismissed();
         runSeconds(1.0f);
       },
       {true}},
      {"a video dismissed unpaid ends with no revive 0.75 s later",
       [&] {
         offer->OnAdsButton();
         dismissed();
         // 0.6 s is still inside the 0.75 s delay, so the offer stays open; another 0.3 s makes
         // 0.9 s and ends it.
         runSeconds(0.6f);
         EXPECT_TRUE(offer->IsOpen());
         runSeconds(0.3f);
       },
       {false}},
      {"the close button", [&] { offer->OnCloseButton(); }, {false}},
      {"a second tap on the video button asks once",
       [&] {
         offer->OnAdsButton();
         offer->OnAdsButton();
         EXPECT_EQ(videoRequests, 1);
         paid();
       },
       {true}},
  };
  // All cases share one offer, so each must leave it closed for the next show, and the records are
  // reset in between.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    answers.clear();
    videoRequests = 0;
    show(Type::Ads);
    c.act();
    EXPECT_EQ(answers, c.answers);
    EXPECT_FALSE(offer->IsOpen());
  }
}

TEST_F(LifeForAdsTest, HardCurrencyRevivesOnlyWhenTheBalanceCoversThePrice) {
  show(Type::HardMoney, 1);  // 10
  EXPECT_TRUE(offer->hardButtonVisible);
  EXPECT_FALSE(offer->adsButtonVisible);
  EXPECT_TRUE(offer->hardButtonInteractable);
  EXPECT_FALSE(offer->noMoneyVisible);
  offer->OnHardButton();
  EXPECT_EQ(answers, std::vector<bool>{true});
  // 12 - 10 = 2, which is then too little for the price of 20 below.
  EXPECT_EQ(balance, 2);

  show(Type::HardMoney, 2);  // 20
  EXPECT_FALSE(offer->hardButtonInteractable);
  EXPECT_TRUE(offer->noMoneyVisible);
  // Neither press may act: the balance is too small for the first, and this kind of offer has no
  // video button for the second.
  offer->OnHardButton();
  offer->OnAdsButton();
  EXPECT_EQ(answers.size(), 1u);
  EXPECT_EQ(balance, 2);
  EXPECT_EQ(videoRequests, 0);
}

TEST_F(LifeForAdsTest, ACountdownThatEndsAfterTheMatchAnswersNothing) {
  show(Type::Ads);
  // Once the match is over, the end of the countdown closes the offer silently; not even a "no
  // revive" is sent.
  matchRunning = false;
  runSeconds(6.0f);
  EXPECT_TRUE(answers.empty());
  EXPECT_FALSE(offer->IsOpen());
}

TEST_F(LifeForAdsTest, ADeathRevivedByAWatchedAdvertisementThroughTheLocalProvider) {
  AdsManager& ads = publishAds();
  initialiseAndLoad(ads);
  auto& request = make<RewardedAdsRequest>("UIAdsLoading");
  // Only requestVideo is set, so the offer must also work with its other hooks left empty.
  LifeForAdsOffer::Hooks hooks;
  hooks.requestVideo = [&](std::function<void()> onPaid, std::function<void()> onDismissed) {
    request.ShowAds(AdsPlacement::rewarded, LifeForAdsOffer::AdsSource, std::move(onPaid), std::move(onDismissed));
  };
  offer->SetHooks(std::move(hooks));
  show(Type::Ads);
  runSeconds(1.0f);
  offer->OnAdsButton();
  EXPECT_TRUE(ads.IsShowing());
  runSeconds(5.5f);
  EXPECT_EQ(answers, std::vector<bool>{true});
  // Time for the request's dismissal to follow the reward; it must not add a second answer.
  runSeconds(1.0f);
  EXPECT_EQ(answers, std::vector<bool>{true});
}

}  // namespace
}  // namespace volley::testing
