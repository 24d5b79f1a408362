// The services as start-up wires them: the profile's currency changes reach analytics.jsonl, the
// interstitial reads the profile, and the offer wall pays into the profile.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "meta/RewardTestSupport.h"
#include "meta/ServicesWiring.h"
#include "platform/services/OfferwallEmbedded.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/TempFolder.h"
#include "services/Analytics.h"
#include "services/OfferwallManager.h"
#include "services/PeriodicAds.h"

namespace volley::testing {
namespace {

// Checks services built by ServicesWiring against the fixture's profile and a temporary data
// folder. Money changes in the profile end as JSON lines in the analytics file, which events()
// reads back, and the offer wall's credits end in the profile's balance. The folder is set after
// the base SetUp, and the tests create their services in their bodies, so these start with the
// temporary path in place.
class WiredServices : public RewardTest {
 protected:
  void SetUp() override {
    RewardTest::SetUp();
    storage::DataFolder::SetPath(dir.path);
  }
  void TearDown() override {
    storage::DataFolder::Reset();
    RewardTest::TearDown();
  }
  // An absent file gives an empty list, since the first getline fails.
  std::vector<nlohmann::json> events() const {
    std::vector<nlohmann::json> out;
    std::ifstream in(dir / Analytics::FileName);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  storage::TempFolder dir;
};

TEST_F(WiredServices, CurrencyChangesOfTheProfileAreReportedWithTheProfileLevel) {
  Core::Analytics = ServicesWiring::CreateAnalytics();
  player->NewBalance().setLevel(3);
  player->AddMoney(MoneyType::Soft, 80, "reward", "dailybonus");
  ASSERT_TRUE(player->SpendMoney(MoneyType::Soft, 50, "upgrade", "w_7"));
  const auto got = events();
  std::vector<std::string> names;
  for (const auto& e : got) names.push_back(e["event"]);
  // Spending reports the signed change and no addition.
  ASSERT_EQ(names, (std::vector<std::string>{"soft_currency", "add_money", "soft_currency"}));
  EXPECT_EQ(got[0]["parameters"]["value"], 80);
  EXPECT_EQ(got[1]["parameters"]["type"], "Soft");
  EXPECT_EQ(got[1]["parameters"]["player_level"], 3);
  EXPECT_EQ(got[1]["parameters"]["account_level"], 3);
  EXPECT_EQ(got[2]["parameters"]["value"], -50);
  EXPECT_EQ(got[2]["parameters"]["ab_group"], "release");
}

TEST_F(WiredServices, TheInterstitialReadsTheProfilesFlagsAndLevel) {
  Core::Ads = ServicesWiring::CreateAds({}, AdsConfig{});
  PeriodicAds* periodic = ServicesWiring::CreatePeriodicAds();
  Core::Analytics = ServicesWiring::CreateAnalytics();
  auto attempts = [&] {
    int n = 0;
    for (const auto& e : events()) n += e["event"] == "video_ads_available";
    return n;
  };
  periodic->lastAdsTime = -1000.0f;  // as if the game had run for long
  Core::Ads->LastRewardedAdsShownTime = -1000.0f;
  // Both timers are long past, so the level of 0 is what holds the first attempt back. The second
  // has the level but the flag set, and the third differs from it just in the flag.
  player->NewBalance().setLevel(0);
  periodic->Trigger();
  player->NewBalance().setLevel(2);
  player->NewBalance().setNoAds2(true);
  periodic->Trigger();
  EXPECT_EQ(attempts(), 0);
  player->NewBalance().setNoAds2(false);
  periodic->Trigger();
  EXPECT_EQ(attempts(), 1);
}

TEST_F(WiredServices, TheOfferWallPaysTheLedgersCreditsIntoTheProfileOnce) {
  OfferwallManager* wall = ServicesWiring::CreateOfferWall();
  wall->Init();
  {
    // The credit is made through a separate ledger object that is gone before the wall asks, so it
    // must travel through storage and not through a shared object.
    services::EmbeddedOfferwall ledger;
    ASSERT_TRUE(ledger.Credit(2.5));
  }
  const int64_t before = player->NewBalance().hm;
  wall->RequestRewards();
  wall->Step(0.02f);
  wall->RequestRewards();
  wall->Step(0.02f);
  // Of the 2.5 credited, 2 whole units are paid out and the half left over is kept as 500'000. The
  // second request and step must add nothing to either.
  EXPECT_EQ(player->NewBalance().hm, before + 2);
  EXPECT_EQ(player->NewBalance().of, 500'000);
  EXPECT_EQ(shown.size(), 1u);
}

}  // namespace
}  // namespace volley::testing
