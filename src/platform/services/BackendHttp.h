// BackendHttp: the backend service over volley-server's HTTP API, for games that share accounts,
// cloud saves and boards across devices.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/services/BackendService.h"

namespace volley::services {

// Requests run one after another on a worker thread; every answer is delivered on the main thread
// on a later frame of the running engine, in the order the requests were made, exactly as the
// embedded backend answers (with no engine running, answers wait for DeliverPending()).
//
// Reads, the login, the name and the time are retried with growing pauses after a network error,
// a 429 or a 503; writes of data and statistics are not (a lost answer would apply them twice),
// and their failure is an error the game already handles: the local file stays the truth.
//
// Cloud data carries versions: a write names the version it last read of each key, and the
// server refuses it (the error starts with CloudConflictError) when another device has written
// a newer one since, so the game reads the cloud again and compares before it overwrites.
// A session that the server no longer knows (401) is renewed once by logging in again.
class HttpBackend : public IBackendService {
 public:
  struct Options {
    std::string baseUrl;            // "http://host:port" or "https://host:port"
    int timeoutMs = 5000;           // connecting, and waiting for an answer, each
    int retries = 2;                // more tries of an idempotent request
    int firstRetryDelayMs = 250;    // doubles with each try
    bool verifyCertificate = true;  // HTTPS: refuse a certificate the system does not trust
  };

  explicit HttpBackend(Options options);
  ~HttpBackend() override;
  HttpBackend(const HttpBackend&) = delete;
  HttpBackend& operator=(const HttpBackend&) = delete;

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

  // Waits for every request made so far and delivers its answer (tests, tools, no engine).
  void DeliverPending();
  // The version this client last saw of a cloud key (0: none seen).
  int64_t KnownVersion(const std::string& key) const;

  // A well-formed base URL ("http://" or "https://", a host, an optional port, nothing after).
  static bool ValidBaseUrl(const std::string& url);

 private:
  struct Reply;
  struct Job;
  class Worker;

  // Queues `job`; `deliver` runs on the main thread with its reply.
  void submit(std::shared_ptr<Job> job, std::function<void(const Reply&)> deliver);

  Options options_;
  std::unique_ptr<Worker> worker_;
  std::string accountId_;                      // main thread
  std::map<std::string, int64_t> versions_;    // main thread: key → version last read or written
  std::deque<std::function<void()>> pending_;  // answers waiting for DeliverPending()
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace volley::services
