// Store purchases: the test store's confirmation, and every purchase granted exactly once.
#include "meta/StoreManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "catalogues/GameSettings.h"
#include "meta/Offer.h"
#include "meta/RewardTestSupport.h"
#include "platform/services/StoreEmbedded.h"
#include "profile/PlayerData.h"
#include "profile/ProfileJson.h"

namespace volley::testing {
namespace {

using services::EmbeddedStore;
using services::StorePurchase;
using services::StoreResult;

// The fixture's offer 2 grants weapon 5; crystal pack 1 (added here) grants 80 crystals.
class StoreTest : public RewardTest {
 protected:
  // The base SetUp must run first, because it loads the settings changed here. Replacing the whole
  // list leaves pack 1 as the one pack, sold under the product name hard_1.
  void SetUp() override {
    RewardTest::SetUp();
    Core::GameSettings->Shop.hardPacks = {ShopPack{1, Reward{RewardType::MoneyHard, 80, 0, false}, {}}};
  }
  // The player's answers to the store's questions, in order; the questions asked are kept.
  EmbeddedStore store{[this](const std::string& product, std::function<void(bool)> answer) {
    asked.push_back(product);
    // The answer is kept and not called, so a purchase stays open until the test decides, which
    // lets it answer late, twice or not at all.
    pendingAnswer = std::move(answer);
  }};
  StoreManager manager{store};
  std::vector<std::string> asked;
  std::function<void(bool)> pendingAnswer;
  int64_t hard() { return player->NewBalance().hm; }
};

TEST_F(StoreTest, APurchaseIsGrantedOnlyWhenThePlayerConfirmsTheTestPurchase) {
  std::vector<bool> results;
  manager.Buy("hard_1", [&](bool granted) { results.push_back(granted); });
  ASSERT_EQ(asked, std::vector<std::string>{"hard_1"});
  EXPECT_EQ(hard(), 0) << "nothing before the answer";
  pendingAnswer(false);
  EXPECT_EQ(hard(), 0);
  manager.Buy("hard_1", [&](bool granted) { results.push_back(granted); });
  pendingAnswer(true);
  // The callback must not run again either, which is why results ends with a single true.
  pendingAnswer(true);  // an answer given twice counts once
  EXPECT_EQ(results, (std::vector<bool>{false, true}));
  EXPECT_EQ(hard(), 80);
  EXPECT_EQ(player->NewBalance().Purchases().size(), 1u);
  EXPECT_TRUE(store.PendingPurchases().empty()) << "consumed once granted";
  EXPECT_EQ(shown.size(), 1u) << "the grant is shown";
}

TEST_F(StoreTest, APurchaseDeliveredAgainOrAfterARestartGrantsNothingMore) {
  manager.Buy("offer_2");
  pendingAnswer(true);
  ASSERT_EQ(player->NewBalance().Purchases().size(), 1u);
  // Rebuilt from the recorded id, this is the same purchase delivered a second time; Grant has to
  // refuse it by that id.
  const StorePurchase purchase{player->NewBalance().Purchases()[0], "offer_2"};
  const size_t items = player->Equipment->itemsData->size();
  EXPECT_FALSE(manager.Grant(purchase));
  EXPECT_EQ(player->Equipment->itemsData->size(), items);

  // The record survives the save: a profile read back from its JSON refuses it as well.
  PlayerDataRecord saved;
  ASSERT_TRUE(FromJson(ToJson(static_cast<const PlayerDataRecord&>(*player)), saved));
  ASSERT_TRUE(saved.BalanceSave && saved.BalanceSave->pu);
  EXPECT_EQ(*saved.BalanceSave->pu, std::vector<std::string>{purchase.purchaseId});
  EXPECT_TRUE(Offer::IsTaken(2));
  EXPECT_FALSE(Offer::CanBeShown(*Core::GameSettings->Offers.GetOffer(2))) << "a taken offer shows no more";
}

TEST_F(StoreTest, AProductTheCatalogueNoLongerHoldsWaitsAtTheStoreAndIsGrantedWhenItReturns) {
  manager.Buy("hard_1");
  const std::vector<ShopPack> packs = Core::GameSettings->Shop.hardPacks;
  Core::GameSettings->Shop.hardPacks.clear();  // the catalogue changed between payment and grant
  engine::LogCapture log;
  // The product is looked up again when the answer arrives, so having existed at Buy is not enough
  // for a grant.
  pendingAnswer(true);
  EXPECT_EQ(hard(), 0);
  EXPECT_EQ(store.PendingPurchases().size(), 1u) << "paid and kept, not lost";
  // No id may be recorded yet: a recorded purchase counts as granted, and GrantPending would then
  // refuse it once the pack is back.
  EXPECT_TRUE(player->NewBalance().Purchases().empty());

  Core::GameSettings->Shop.hardPacks = packs;
  manager.GrantPending();
  manager.GrantPending();
  EXPECT_EQ(hard(), 80);
  EXPECT_TRUE(store.PendingPurchases().empty());
}

TEST_F(StoreTest, UnknownProductsAndAReplacedQuestionAreRefusedWithoutAGrant) {
  std::vector<bool> results;
  manager.Buy("offer_99", [&](bool granted) { results.push_back(granted); });
  manager.Buy("nothing", [&](bool granted) { results.push_back(granted); });
  EXPECT_TRUE(asked.empty()) << "no question for what cannot be granted";
  manager.Buy("hard_1", [&](bool granted) { results.push_back(granted); });
  // Copied before the next Buy, which overwrites pendingAnswer with the answer for offer_2.
  auto firstAnswer = pendingAnswer;
  manager.Buy("offer_2", [&](bool granted) { results.push_back(granted); });  // the first is cancelled
  firstAnswer(true);                                                          // the old dialog's late answer
  EXPECT_EQ(hard(), 0);
  pendingAnswer(true);
  // In order: offer_99 and nothing are refused at once, hard_1 is cancelled when offer_2 replaces
  // it, and offer_2 is granted. The late answer adds no entry.
  EXPECT_EQ(results, (std::vector<bool>{false, false, false, true}));
  // rfind from position 0 returns 0 just when the text starts with the product and a colon. Ids
  // differ between calls, so buying the same pack again is not taken for a repeated delivery.
  EXPECT_EQ(EmbeddedStore::NewPurchaseId("hard_1").rfind("hard_1:", 0), 0u);
  EXPECT_NE(EmbeddedStore::NewPurchaseId("hard_1"), EmbeddedStore::NewPurchaseId("hard_1"));
}

}  // namespace
}  // namespace volley::testing
