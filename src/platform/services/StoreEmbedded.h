// StoreEmbedded: the store of this build: no payment; a dialog confirms a test purchase.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/StoreService.h"

namespace volley::services {

// Takes no money. Every purchase asks the player through `dialog` (the game's confirmation
// popup, which says plainly that this build takes no payment and grants the item as a test
// purchase); yes is a Purchased answer, no a Cancelled one; each question is answered once, and
// a new purchase cancels a question still open. Without a dialog every purchase fails. Pending purchases live in
// memory: the game grants them on the answer's frame. Main thread only.
class EmbeddedStore : public IStoreService {
 public:
  // Shows the question for `productId` and calls `answer` once with the player's choice.
  using Dialog = std::function<void(const std::string& productId, std::function<void(bool accepted)> answer)>;

  explicit EmbeddedStore(Dialog dialog) : dialog_(std::move(dialog)) {}

  void Purchase(const std::string& productId, std::function<void(StoreResult, const StorePurchase&)> done) override;
  std::vector<StorePurchase> PendingPurchases() const override { return pending_; }
  void ConsumePurchase(const std::string& purchaseId) override;

  bool PurchaseOpen() const { return open_; }

  // "<product>:<16 hex digits>" from the strong random source (a counter and the time when it
  // fails), so ids of separate runs do not meet.
  static std::string NewPurchaseId(const std::string& productId);

 private:
  Dialog dialog_;
  std::vector<StorePurchase> pending_;
  bool open_ = false;
  uint64_t question_ = 0;  // the open question; answers to older ones are ignored
  std::function<void(StoreResult, const StorePurchase&)> openDone_;
};

}  // namespace volley::services
