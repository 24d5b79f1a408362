// BackendService: the game's backend (accounts by device id, per-account user data, display
// name, statistics and leaderboards, server time) behind one interface, and the process's backend.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace volley::services {

// Moments as the profile stores them: 100-ns intervals since 1 January of year 1, UTC.
using Ticks = int64_t;

struct StatisticValue {
  std::string StatisticName;
  int32_t Value = 0;
};

// What a board entry tells about its player.
struct PlayerProfile {
  std::string PlayerId;                    // the account id
  std::string DisplayName;                 // empty when never set
  std::vector<StatisticValue> Statistics;  // every statistic the account holds now, by name
  std::optional<Ticks> LastLogin;
  std::vector<std::string> Locations;  // country codes (two letters, upper case); may be empty
};

struct LeaderboardEntry {
  int Position = 0;  // 0-based place on the board
  int32_t StatValue = 0;
  PlayerProfile Profile;
};

struct LoginResult {
  std::string AccountId;
  bool NewlyCreated = false;
};

// Per-account user data: key → text value.
using UserData = std::map<std::string, std::string>;

struct UserDataUpdate {
  // Keys to write; a key given no value (nullopt) is removed, as the profile reset sends them.
  std::map<std::string, std::optional<std::string>> Data;
  // Keys to remove after the writes; a key that is not there is no error.
  std::vector<std::string> KeysToRemove;
};

// Every answer arrives on the main thread on a later frame, exactly one of the two callbacks per
// request; either callback may be empty. Errors are plain text fit for the log.
using ErrorCallback = std::function<void(const std::string& error)>;
using DoneCallback = std::function<void()>;
using LoginCallback = std::function<void(const LoginResult&)>;
using UserDataCallback = std::function<void(const UserData&)>;
using LeaderboardCallback = std::function<void(const std::vector<LeaderboardEntry>&)>;
using TimeCallback = std::function<void(Ticks utcNow)>;

// The start of the error text of a user-data write refused because another device wrote a newer
// copy of a key since this client last read it: read the cloud again and compare.
inline constexpr const char* CloudConflictError = "cloud conflict";

class IBackendService {
 public:
  virtual ~IBackendService() = default;

  // Logs in to the account of `deviceId`; with `createAccount` an unknown device gets a new
  // account, otherwise it is an error. A new login replaces the previous one once it succeeds.
  virtual void LoginWithDeviceId(const std::string& deviceId, bool createAccount, LoginCallback onSuccess,
                                 ErrorCallback onError) = 0;
  // A login has succeeded (its answer has arrived).
  virtual bool IsClientLoggedIn() const = 0;
  // The logged-in account's id; empty without a login.
  virtual std::string AccountId() const = 0;

  // The rest need a login; without one they answer with an error.
  virtual void GetUserData(UserDataCallback onSuccess, ErrorCallback onError) = 0;
  virtual void UpdateUserData(UserDataUpdate update, DoneCallback onSuccess, ErrorCallback onError) = 0;
  // 1 to 25 characters.
  virtual void UpdateDisplayName(std::string name, DoneCallback onSuccess, ErrorCallback onError) = 0;
  // Each value is folded into the account's statistic by that statistic's rule (summed, kept
  // at its maximum or replaced), on the boards of the current day, week or all time.
  virtual void UpdateStatistics(std::vector<StatisticValue> values, DoneCallback onSuccess, ErrorCallback onError) = 0;
  // Up to `maxResults` entries from 0-based `startPosition`, best first.
  virtual void GetLeaderboard(std::string statisticName, int startPosition, int maxResults,
                              LeaderboardCallback onSuccess, ErrorCallback onError) = 0;
  // Up to `maxResults` entries around the logged-in player, the player's own among them with its
  // real place (a player without a value stands last with 0); with 1, only the player's entry.
  virtual void GetLeaderboardAroundPlayer(std::string statisticName, int maxResults, LeaderboardCallback onSuccess,
                                          ErrorCallback onError) = 0;
  // The service's current UTC time; needs no login.
  virtual void GetTime(TimeCallback onSuccess, ErrorCallback onError) = 0;
};

// The process's backend. Main thread only.
class BackendService {
 public:
  // The one set by Set(), else the embedded backend over DataFolder::Combine(DatabaseFileName),
  // made on first use and made anew when the data folder has changed since.
  static IBackendService& Get();
  // Replaces the process's backend (tests, another service); null restores the embedded default.
  static void Set(std::unique_ptr<IBackendService> backend);
  // Drops the backend (the embedded one closes its database); the next Get() makes it anew.
  static void Reset();

  static constexpr const char* DatabaseFileName = "backend.sqlite";
};

}  // namespace volley::services
