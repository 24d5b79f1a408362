// BackendEmbedded: the backend service on one machine with no network, kept in an SQLite file.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/services/BackendService.h"
#include "platform/services/StatisticRules.h"

namespace volley::services {

// Accounts, user data, display names and statistics live in one SQLite database (WAL), apart
// from the preference store. Every request is carried out and answered on a later frame of the
// running engine, in the order the requests were made, as a remote service's answers would come;
// with no engine running, answers wait for DeliverPending(). All SQL binds its values.
//
// Board settings: "Kills", "KillsDaily", "KillsWeekly" and "GamePlayed" are summed (the game
// uploads what gathered since its last upload); "MaxKills…", "BestScore…" and "PlayerLevel" keep
// their maximum; "Weapon" and any statistic not listed keep the last value. The "…Daily" boards
// start again each UTC day, the "…Weekly" ones each ISO week. Equal values rank by who reached
// them first. Sums saturate at the 32-bit limits.
class EmbeddedBackend : public IBackendService {
 public:
  struct Options {
    std::string databasePath;      // ":memory:" or empty: a database in memory
    std::function<Ticks()> clock;  // UTC now; empty: the system clock
    std::string countryCode;       // the location new accounts get (may be empty)
  };

  explicit EmbeddedBackend(Options options);
  ~EmbeddedBackend() override;
  EmbeddedBackend(const EmbeddedBackend&) = delete;
  EmbeddedBackend& operator=(const EmbeddedBackend&) = delete;

  void LoginWithDeviceId(const std::string& deviceId, bool createAccount, LoginCallback onSuccess,
                         ErrorCallback onError) override;
  bool IsClientLoggedIn() const override { return !accountId_.empty(); }
  std::string AccountId() const override { return accountId_; }
  void GetUserData(UserDataCallback onSuccess, ErrorCallback onError) override;
  void UpdateUserData(UserDataUpdate update, DoneCallback onSuccess, ErrorCallback onError) override;
  void UpdateDisplayName(std::string name, DoneCallback onSuccess, ErrorCallback onError) override;
  void UpdateStatistics(std::vector<StatisticValue> values, DoneCallback onSuccess, ErrorCallback onError) override;
  void GetLeaderboard(std::string statisticName, int startPosition, int maxResults, LeaderboardCallback onSuccess,
                      ErrorCallback onError) override;
  void GetLeaderboardAroundPlayer(std::string statisticName, int maxResults, LeaderboardCallback onSuccess,
                                  ErrorCallback onError) override;
  void GetTime(TimeCallback onSuccess, ErrorCallback onError) override;

  // The rule of a statistic (the defaults above for the game's names, else Last / Never).
  StatisticRule RuleOf(const std::string& statisticName) const;
  void SetStatisticRule(const std::string& statisticName, StatisticRule rule);

  // Carries out the requests that were made with no engine running (tests, tools).
  void DeliverPending();
  // The database file in use; empty when it could not be opened and memory stands in.
  const std::string& DatabasePath() const { return openedPath_; }
  // Forgets the login (the next requests need a new one); the accounts stay.
  void Logout() { accountId_.clear(); }

  static constexpr int MaxLeaderboardResults = 100;

 private:
  struct Db;

  void post(std::function<void()> task);
  Ticks now() const;
  int64_t periodOf(StatisticReset reset, Ticks at) const;

  std::unique_ptr<Db> db_;
  Options options_;
  std::string openedPath_;
  std::string accountId_;
  std::map<std::string, StatisticRule> rules_;
  std::deque<std::function<void()>> pending_;
  // Answers still under way hold this weakly, so none arrives after the backend is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Ticks of the system clock's UTC now.
Ticks SystemUtcTicks();

}  // namespace volley::services
