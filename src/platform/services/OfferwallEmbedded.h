// OfferwallEmbedded: the offer-wall service on one machine: a page of test tasks whose credits go
// to a ledger file, answered on later frames.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/OfferwallService.h"

namespace volley::services {

// One task of the local wall.
struct OfferwallTask {
  std::string id;
  std::string title;
  double reward = 0;  // in the game's virtual currency
};

// The ledger is an SQLite file (by default DataFolder::Combine(LedgerFileName)) that only grows:
// every credit is a row with a rising sequence number, and a currency request sums the rows after
// the caller's cursor. The ledger never records what the game has taken (the profile's cursor
// does), so a game that dies before saving asks again from its saved cursor and gets the same
// credits once more. A ledger that cannot be opened answers every currency request with an
// error and refuses credits; the game goes on. Credits in millionths: a credit keeps 6 decimals.
class EmbeddedOfferwall : public IOfferwallService {
 public:
  struct Options {
    std::string ledgerPath;  // empty: DataFolder::Combine(LedgerFileName); ":memory:" for tests
    bool wallAvailable = true;
  };

  static constexpr const char* LedgerFileName = "offerwall.sqlite";

  EmbeddedOfferwall() : EmbeddedOfferwall(Options{}) {}
  explicit EmbeddedOfferwall(Options options);
  ~EmbeddedOfferwall() override;
  EmbeddedOfferwall(const EmbeddedOfferwall&) = delete;
  EmbeddedOfferwall& operator=(const EmbeddedOfferwall&) = delete;

  void Start(const std::string& appId, const std::string& securityToken) override;
  void SetConsent(bool granted) override { consent_ = granted; }
  void Subscribe(OfferwallEvents events) override;
  void Unsubscribe() override;
  bool Subscribed() const override { return subscribed_; }
  void RequestOfferWall(OfferwallRequestCallbacks callbacks) override;
  void ShowOfferWall() override;
  void RequestVirtualCurrency(int64_t cursor, bool notifyUser) override;
  void Pump(float seconds) override;

  // --- the page
  static const std::vector<OfferwallTask>& Tasks();
  bool WallOpen() const { return wallOpen_; }
  // Completes a task of the page: credits its reward. False for an unknown id or a failed write.
  bool CompleteTask(const std::string& taskId);
  // The player closes the page (onAdFinished on the next Pump).
  void CloseWall();

  // --- the ledger
  // Records a credit of `amount` (> 0, at most 1e9) in `currency`. False + *error when refused
  // or not written; nothing is recorded then.
  bool Credit(double amount, const std::string& currency = OfferwallCurrencyId, std::string* error = nullptr);
  // The highest sequence number in the ledger (0 when empty or unreadable).
  int64_t LastCursor() const;
  // Reads the credits after `cursor`, one response per currency (in order of their first
  // credit). False + *error when the ledger cannot be read.
  bool PendingSince(int64_t cursor, std::vector<OfferwallCurrencyResponse>& out, std::string* error) const;
  bool LedgerOpen() const { return db_ != nullptr; }

  void SetWallAvailable(bool available) { options_.wallAvailable = available; }
  bool Started() const { return started_; }
  bool Consent() const { return consent_; }

 private:
  struct Db;
  void post(std::function<void()> event) { queued_.push_back(std::move(event)); }

  Options options_;
  std::unique_ptr<Db> db_;
  std::string openError_;
  OfferwallEvents events_;
  bool subscribed_ = false;
  bool started_ = false;
  bool consent_ = false;
  bool wallAvailable_ = false;  // the last request reported the wall
  bool wallOpen_ = false;
  int64_t answers_ = 0;
  std::deque<std::function<void()>> queued_;
};

}  // namespace volley::services
