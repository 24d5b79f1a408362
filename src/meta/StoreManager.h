// StoreManager: the game's side of store purchases: what a product grants, granted once.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalogues/Reward.h"
#include "platform/services/StoreService.h"

namespace volley {

// Products: "offer_<id>" (the offer's rewards; the offer then counts as taken) and "hard_<id>"
// (a crystal pack of the shop catalogue). A purchase is
// granted through the rewards (popups shown) and its purchase id recorded in the profile in the
// same change, so one save holds both; a purchase id already recorded grants nothing. A product
// the catalogues no longer know stays pending at the store (logged) and is granted once they
// know it again. Reached through Instance, which the composition root sets. Main thread only.
class StoreManager {
 public:
  static StoreManager* Instance;

  explicit StoreManager(services::IStoreService& store) : store_(store) {}

  // Buys `productId` through the store; `done(granted)` runs once with whether it was granted.
  void Buy(const std::string& productId, std::function<void(bool granted)> done = {});
  // Grants what the store still holds as paid (start-up, after the profile is loaded).
  void GrantPending();
  // Grants one paid purchase unless its id is recorded; true when it granted now.
  bool Grant(const services::StorePurchase& purchase);

  // The rewards a product grants; none for an unknown product.
  static std::optional<std::vector<Reward>> RewardsOf(const std::string& productId);
  static bool WasGranted(const std::string& purchaseId);
  static std::string HardPackProductId(int32_t packId);
  // The localization key of the product's name, for the store's question.
  static std::string ProductTitleKey(const std::string& productId);

  services::IStoreService& Store() { return store_; }

 private:
  services::IStoreService& store_;
};

}  // namespace volley
