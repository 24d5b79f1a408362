// StoreService: purchases that would cost real money, behind one interface.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace volley::services {

// One paid purchase. `purchaseId` is unique per purchase ("<product>:<serial>"); the game
// records it with the grant, so a purchase delivered twice grants once.
struct StorePurchase {
  std::string purchaseId;
  std::string productId;
};

enum class StoreResult { Purchased = 0, Cancelled = 1, Failed = 2 };

class IStoreService {
 public:
  virtual ~IStoreService() = default;

  // Asks to buy `productId`; `done` runs once, on the main thread, when the store has answered
  // (the purchase is only filled for Purchased).
  virtual void Purchase(const std::string& productId, std::function<void(StoreResult, const StorePurchase&)> done) = 0;
  // Paid purchases the game has not yet confirmed as granted; a real store delivers them again
  // at the next start, so a process that dies between payment and grant loses nothing.
  virtual std::vector<StorePurchase> PendingPurchases() const = 0;
  // The game has granted (and saved) the purchase: the store forgets it.
  virtual void ConsumePurchase(const std::string& purchaseId) = 0;
};

}  // namespace volley::services
