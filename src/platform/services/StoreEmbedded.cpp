// StoreEmbedded: test purchases confirmed by the player.
#include "platform/services/StoreEmbedded.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/crypto/SecureRandom.h"
#include "platform/engine/Log.h"

namespace volley::services {

// Turns a purchase request into a yes-or-no question for the dialog and reports the choice through
// the caller's callback. Purchase numbers each question and parks its callback in openDone_; the
// lambda handed to the dialog acts only while its number is current, and on yes makes an id,
// queues the purchase in pending_ and reports it. The entry stays there until ConsumePurchase
// names its id.
std::string EmbeddedStore::NewPurchaseId(const std::string& productId) {
  uint8_t bytes[8] = {};
  if (!crypto::RandomBytes(bytes, sizeof bytes)) {
    static uint64_t counter = 0;
    const auto now = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    // The odd multiplier maps different counter values to different products, so two calls within
    // one clock tick still get different ids.
    const uint64_t mixed = now ^ (++counter * 0x9E3779B97F4A7C15ull);
    for (size_t i = 0; i < sizeof bytes; ++i) bytes[i] = static_cast<uint8_t>(mixed >> (8 * i));
  }
  std::string id = productId + ":";
  char hex[3];
  for (uint8_t b : bytes) {
    std::snprintf(hex, sizeof hex, "%02x", b);
    id += hex;
  }
  return id;
}

void EmbeddedStore::Purchase(const std::string& productId,
                             std::function<void(StoreResult, const StorePurchase&)> done) {
  if (!done) done = [](StoreResult, const StorePurchase&) {};
  if (!dialog_ || productId.empty()) {
    engine::Log::warning("The store cannot take the purchase of '" + productId + "'");
    done(StoreResult::Failed, StorePurchase{});
    return;
  }
  // A question left without an answer (its dialog was replaced) is cancelled by the next one.
  if (open_ && openDone_) {
    auto previous = std::move(openDone_);
    previous(StoreResult::Cancelled, StorePurchase{});
  }
  open_ = true;
  const uint64_t question = ++question_;
  openDone_ = std::move(done);
  dialog_(productId, [this, productId, question](bool accepted) {
    // If question 2 has replaced question 1, a late yes to 1 finds 1 != 2 and buys nothing; a
    // second answer to 2 finds open_ false.
    if (question != question_ || !open_) return;
    open_ = false;
    auto answer = std::move(openDone_);
    openDone_ = nullptr;
    if (!accepted) {
      if (answer) answer(StoreResult::Cancelled, StorePurchase{});
      return;
    }
    StorePurchase purchase{NewPurchaseId(productId), productId};
    // Queued before the callback runs, so the callback can already consume it.
    pending_.push_back(purchase);
    if (answer) answer(StoreResult::Purchased, purchase);
  });
}

void EmbeddedStore::ConsumePurchase(const std::string& purchaseId) {
  std::erase_if(pending_, [&](const StorePurchase& p) { return p.purchaseId == purchaseId; });
}

}  // namespace volley::services
