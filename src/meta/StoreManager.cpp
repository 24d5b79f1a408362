// StoreManager: granting store purchases once.
#include "meta/StoreManager.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "catalogues/GameSettings.h"
#include "core/Core.h"
#include "meta/Offer.h"
#include "meta/RewardActions.h"
#include "platform/engine/Log.h"
#include "profile/PlayerData.h"

namespace volley {

// Turns paid store purchases into profile rewards, each purchase id at most once. Buy and
// GrantPending both end in Grant, which resolves the product id through RewardsOf, takes the
// rewards, records the purchase id in the profile and only then consumes the purchase at the
// store. The recorded ids are the shared state that stops a second grant, so the profile must be
// loaded before any purchase is granted.
StoreManager* StoreManager::Instance = nullptr;

namespace {

// The number after `prefix`, or 0.
int32_t idAfter(const std::string& productId, std::string_view prefix) {
  // A bare prefix such as "hard_" has no number after it and gives 0.
  if (productId.size() <= prefix.size() || productId.compare(0, prefix.size(), prefix) != 0) return 0;
  int32_t id = 0;
  const char* last = productId.data() + productId.size();
  const auto [ptr, ec] = std::from_chars(productId.data() + prefix.size(), last, id);
  // The digits must reach the end of the text: "hard_12" gives 12, while "hard_12x" stops at the x
  // and gives 0. A number too large for 32 bits sets ec and gives 0 too, so callers read 0 as no
  // match.
  return ec == std::errc() && ptr == last ? id : 0;
}

}  // namespace

std::string StoreManager::HardPackProductId(int32_t packId) { return "hard_" + std::to_string(packId); }

std::optional<std::vector<Reward>> StoreManager::RewardsOf(const std::string& productId) {
  if (!Core::GameSettings) return std::nullopt;
  // An offer id that the catalogue lacks falls through to the end and gives nullopt. That differs
  // from an empty list, which is a known product without rewards.
  if (const int32_t offerId = Offer::OfferIdOfProduct(productId)) {
    if (const OfferData* offer = Core::GameSettings->Offers.GetOffer(offerId)) return offer->rewards;
  }
  if (const int32_t packId = idAfter(productId, "hard_")) {
    if (const ShopPack* pack = Core::GameSettings->Shop.GetHardPack(packId)) return std::vector<Reward>{pack->reward};
  }
  return std::nullopt;
}

std::string StoreManager::ProductTitleKey(const std::string& productId) {
  if (const int32_t offerId = Offer::OfferIdOfProduct(productId)) return "offer_title_" + std::to_string(offerId);
  if (const int32_t packId = idAfter(productId, "hard_")) return "shop_gems_pack_" + std::to_string(packId);
  return "shop";
}

bool StoreManager::WasGranted(const std::string& purchaseId) {
  if (!Core::Player || !Core::Player->NewBalance().pu) return false;
  const auto& list = *Core::Player->NewBalance().pu;
  return std::find(list.begin(), list.end(), purchaseId) != list.end();
}

bool StoreManager::Grant(const services::StorePurchase& purchase) {
  PlayerData* player = Core::Player;
  if (!player || !player->Initialized) {
    engine::Log::warning("A store purchase waits for the profile: " + purchase.purchaseId);
    return false;
  }
  if (purchase.purchaseId.empty()) return false;
  if (WasGranted(purchase.purchaseId)) {
    // The id is recorded but the store still reported the purchase, so it is consumed again; false
    // says that nothing was granted this time.
    store_.ConsumePurchase(purchase.purchaseId);
    return false;
  }
  const std::optional<std::vector<Reward>> rewards = RewardsOf(purchase.productId);
  if (!rewards) {
    engine::Log::warning("The store sold '" + purchase.productId +
                         "', which the catalogues do not hold; it stays pending");
    // Returning without consuming is what keeps the purchase pending, so a later GrantPending can
    // try it again.
    return false;
  }
  for (const Reward& reward : *rewards) RewardActions::Take(reward, true, purchase.productId);
  // The id is added before CallOnChanged, so listeners see the rewards and the record together.
  player->NewBalance().Purchases().push_back(purchase.purchaseId);
  player->CallOnChanged(PlayerDataField::Balance);
  // Consuming comes last: if the purchase turns up again, WasGranted finds its recorded id and no
  // reward is taken twice.
  store_.ConsumePurchase(purchase.purchaseId);
  return true;
}

void StoreManager::Buy(const std::string& productId, std::function<void(bool granted)> done) {
  // An empty callback is replaced by one that does nothing, so the paths below can call it without
  // a test.
  if (!done) done = [](bool) {};
  if (!RewardsOf(productId)) {
    engine::Log::warning("No product '" + productId + "' to buy");
    done(false);
    return;
  }
  // The callback keeps `this`, so the manager must live until the store answers. Grant runs only
  // for a Purchased result, and its own refusal also reaches `done` as false.
  store_.Purchase(productId, [this, done](services::StoreResult result, const services::StorePurchase& purchase) {
    done(result == services::StoreResult::Purchased && Grant(purchase));
  });
}

void StoreManager::GrantPending() {
  // A refused purchase does not stop the loop; the ones after it are still tried.
  for (const services::StorePurchase& purchase : store_.PendingPurchases()) Grant(purchase);
}

}  // namespace volley
