// LeaderboardsManager: the local match counters, their daily upload, and the board loads.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/services/BackendService.h"

namespace volley {

// The boards of the leaderboard screen (its tabs).
enum class LeaderboardType : int32_t { Kills = 0, MaxKills = 1, Score = 2, PlayerLevel = 3 };
enum class LeaderboardTime : int32_t { Daily = 0, Weekly = 1, Total = 2 };

// Registry slot Core::Leaderboards (start-up step C1). It has no state of its own: the counters
// live in the preference store and count the matches since the last successful upload, which
// the backend folds into its boards ("Kills…" and "GamePlayed" summed, the others at maximum).
class LeaderboardsManager : public engine::Component {
 public:
  // Preference keys (ints, default 0), and the last successful upload (decimal UTC ticks as text).
  static constexpr const char* KillsSumKey = "stat_killssum";
  static constexpr const char* KillsMaxKey = "stat_killsmax";
  static constexpr const char* ScoreMaxKey = "stat_scoremax";
  static constexpr const char* GamesPlayedKey = "stat_gamesplayed";
  static constexpr const char* LastUploadKey = "iruwetnu47t67435353dddd";

  static constexpr int64_t UploadIntervalTicks = 864'000'000'000LL;  // 24 hours
  static constexpr int GamesBeforeFirstUpload = 20;                  // uploads once above this
  static constexpr int TopCount = 20;

  // The statistic a board shows; PlayerLevel has one board whatever the time.
  static const char* StatisticName(LeaderboardType type, LeaderboardTime time);

  // Once at the end of every match with the player's kills and score. Counts, and uploads when
  // logged in, with more than 20 matches counted and the last upload at least 24 hours old.
  void UpdateBattleStatistics(int kills, int score);

  // A load answers with its `loadId`, so that the screen can drop answers of an older load. The
  // error is null when the client is not logged in (then answered at once, inside the call).
  using EntriesCallback = std::function<void(const std::vector<services::LeaderboardEntry>& entries, int loadId)>;
  using ErrorCallback = std::function<void(const std::string* error, int loadId)>;

  // The top 20 of a board, and the player's own entry on it (one entry, its real place).
  void LoadTop(LeaderboardType type, LeaderboardTime time, EntriesCallback onSuccess, ErrorCallback onError,
               int loadId);
  void LoadMyself(LeaderboardType type, LeaderboardTime time, EntriesCallback onSuccess, ErrorCallback onError,
                  int loadId);

  // One per board cell, as the screen calls them: LoadTop / LoadMyself of that cell.
  void LoadKillsDailyTop(EntriesCallback onSuccess, ErrorCallback onError, int loadId);
  void LoadKillsWeeklyTop(EntriesCallback onSuccess, ErrorCallback onError, int loadId);
  void LoadKillsTotalTop(EntriesCallback onSuccess, ErrorCallback onError, int loadId);
  void LoadMaxKillsDailyTop(EntriesCallback onSuccess, ErrorCallback onError, int loadId);
  void LoadMaxKillsWeeklyTop(EntriesCallback onSuccess, ErrorCallback onError, int loadId);
  void LoadMaxKillsTotalTop(EntriesCallback onSuccess, ErrorCallback onError, int loadId);
  void LoadScoreDailyTop(EntriesCallback onSuccess, ErrorCallback onError, int loadId);
  void LoadScoreWeeklyTop(EntriesCallback onSuccess, ErrorCallback onError, int loadId);
  void LoadScoreTotalTop(EntriesCallback onSuccess, ErrorCallback onError, int loadId);
  void LoadPlayerLevelTotalTop(EntriesCallback onSuccess, ErrorCallback onError, int loadId);
  void LoadKillsDailyMyself(EntriesCallback onSuccess, ErrorCallback onError, int loadId);
  void LoadKillsWeeklyMyself(EntriesCallback onSuccess, ErrorCallback onError, int loadId);
  void LoadKillsTotalMyself(EntriesCallback onSuccess, ErrorCallback onError, int loadId);
  void LoadMaxKillsDailyMyself(EntriesCallback onSuccess, ErrorCallback onError, int loadId);
  void LoadMaxKillsWeeklyMyself(EntriesCallback onSuccess, ErrorCallback onError, int loadId);
  void LoadMaxKillsTotalMyself(EntriesCallback onSuccess, ErrorCallback onError, int loadId);
  void LoadScoreDailyMyself(EntriesCallback onSuccess, ErrorCallback onError, int loadId);
  void LoadScoreWeeklyMyself(EntriesCallback onSuccess, ErrorCallback onError, int loadId);
  void LoadScoreTotalMyself(EntriesCallback onSuccess, ErrorCallback onError, int loadId);
  void LoadPlayerLevelTotalMyself(EntriesCallback onSuccess, ErrorCallback onError, int loadId);

  // The last successful upload in UTC ticks: 0 when absent or unreadable.
  static int64_t LastUploadTicks();

 private:
  // One upload at a time: a match that ends while one is under way waits for the next match.
  // Shared with the answer, which may come after this service is gone.
  std::shared_ptr<bool> uploading_ = std::make_shared<bool>(false);
};

}  // namespace volley
