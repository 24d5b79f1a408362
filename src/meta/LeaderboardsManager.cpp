// LeaderboardsManager: counting matches in the preference store and uploading them once a day.
#include "meta/LeaderboardsManager.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <memory>
#include <utility>

#include "core/Core.h"
#include "core/TimeManager.h"
#include "platform/engine/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "profile/PlayerData.h"

namespace volley {

using storage::PlayerPrefs;

namespace {

// The profile level as shown (stored level + 1) and the equipped weapon (24 when none).
int32_t shownLevel() { return Core::Player ? Core::Player->NewBalance().Level() + 1 : 1; }
int32_t equippedWeapon() { return Core::Player ? Core::Player->CurrentWeapon() : 24; }

// Fetched at each use, so no reference to the service is kept between calls.
services::IBackendService& backend() { return services::BackendService::Get(); }

// An upload answered after a match has been counted must not lose that match: what was sent is
// taken off the sums, and a maximum goes back to 0 only when no higher one has come since.
struct Sent {
  // A snapshot of the four counters as they were uploaded, kept by the success answer for takeOff.
  int killsSum = 0, killsMax = 0, scoreMax = 0, games = 0;
};

// Reads the store again instead of writing zeros. If 50 kills were sent and a match with 7 more
// ended before the answer, the store holds 57 and 7 remain for the next upload.
void takeOff(const Sent& sent) {
  // The floor of 0 keeps a sum from going negative if the stored value became smaller than what
  // was sent.
  PlayerPrefs::SetInt(LeaderboardsManager::KillsSumKey,
                      std::max(0, PlayerPrefs::GetInt(LeaderboardsManager::KillsSumKey) - sent.killsSum));
  PlayerPrefs::SetInt(LeaderboardsManager::GamesPlayedKey,
                      std::max(0, PlayerPrefs::GetInt(LeaderboardsManager::GamesPlayedKey) - sent.games));
  // An equal maximum is cleared too, because that value has already been uploaded. If 12 was sent
  // and the store now says 15, the 15 stays.
  if (PlayerPrefs::GetInt(LeaderboardsManager::KillsMaxKey) <= sent.killsMax)
    PlayerPrefs::SetInt(LeaderboardsManager::KillsMaxKey, 0);
  if (PlayerPrefs::GetInt(LeaderboardsManager::ScoreMaxKey) <= sent.scoreMax)
    PlayerPrefs::SetInt(LeaderboardsManager::ScoreMaxKey, 0);
}

}  // namespace

// The returned text is a literal with static lifetime, so callers may keep the pointer.
const char* LeaderboardsManager::StatisticName(LeaderboardType type, LeaderboardTime time) {
  // Rows follow the numeric order of LeaderboardType and columns that of LeaderboardTime. A change
  // to either enum needs the same change here and in the clamps below.
  static const char* const names[4][3] = {
      {"KillsDaily", "KillsWeekly", "Kills"},
      {"MaxKillsDaily", "MaxKillsWeekly", "MaxKills"},
      {"BestScoreDaily", "BestScoreWeekly", "BestScore"},
      {"PlayerLevel", "PlayerLevel", "PlayerLevel"},
  };
  // A value outside the enum is pulled to the nearest row or column, so the table is never read
  // out of bounds.
  const int t = std::clamp(static_cast<int>(type), 0, 3);
  const int p = std::clamp(static_cast<int>(time), 0, 2);
  return names[t][p];
}

// Zero makes the last upload look very old, so the interval check in UpdateBattleStatistics lets
// the next upload through.
int64_t LeaderboardsManager::LastUploadTicks() {
  const std::string text = PlayerPrefs::GetString(LastUploadKey, "0");
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: from_chars alone would accept "12x" as 12, and the end check
  // turns that into 0.
  if (ec != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

// The match is counted before any reason to leave early is checked. A match played while logged
// out, during an upload or within the interval therefore stays in the store and goes out with a
// later upload.
void LeaderboardsManager::UpdateBattleStatistics(int kills, int score) {
  // Despite its name this stores the value it is given; the callers do the adding. Values beyond
  // the int range are held at its limit instead of wrapping round.
  const auto add = [](const char* key, int64_t value) {
    PlayerPrefs::SetInt(key, static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)));
  };
  // Widened to 64 bits before the addition, so the sum cannot overflow before the clamp sees it.
  add(KillsSumKey, static_cast<int64_t>(PlayerPrefs::GetInt(KillsSumKey)) + kills);
  add(KillsMaxKey, std::max(PlayerPrefs::GetInt(KillsMaxKey), kills));
  add(ScoreMaxKey, std::max(PlayerPrefs::GetInt(ScoreMaxKey), score));
  add(GamesPlayedKey, static_cast<int64_t>(PlayerPrefs::GetInt(GamesPlayedKey)) + 1);

  // Leaving here keeps all counters. While an upload is under way a second one would send the same
  // sums again, and the backend would add them twice.
  if (!backend().IsClientLoggedIn() || *uploading_) return;
  // Read back after the update, so the snapshot includes the match that has just ended.
  const Sent sent{PlayerPrefs::GetInt(KillsSumKey), PlayerPrefs::GetInt(KillsMaxKey), PlayerPrefs::GetInt(ScoreMaxKey),
                  PlayerPrefs::GetInt(GamesPlayedKey)};
  // With 20 matches counted nothing is sent; the 21st passes. Because a successful upload takes
  // its games off the counter, the threshold applies to every upload, not just the first.
  if (sent.games <= GamesBeforeFirstUpload) return;

  const int64_t now = TimeManager::UtcNow().ticks;
  int64_t last = LastUploadTicks();
  if (last > now) {
    // The device clock went back: the day is counted from now.
    last = now;
    PlayerPrefs::SetString(LastUploadKey, std::to_string(now));
  }
  // A gap of exactly 24 hours passes. After the clock correction above the gap is 0, so that match
  // always stops here.
  if (now - last < UploadIntervalTicks) return;

  // Daily, weekly and total boards are separate statistics, so each gets the same counter value
  // under its own name. Level and weapon are read at this moment and are not part of the snapshot,
  // so nothing is taken off for them.
  std::vector<services::StatisticValue> values = {
      {"PlayerLevel", shownLevel()},     {"Weapon", equippedWeapon()},       {"Kills", sent.killsSum},
      {"KillsDaily", sent.killsSum},     {"KillsWeekly", sent.killsSum},     {"MaxKills", sent.killsMax},
      {"MaxKillsDaily", sent.killsMax},  {"MaxKillsWeekly", sent.killsMax},  {"BestScore", sent.scoreMax},
      {"BestScoreDaily", sent.scoreMax}, {"BestScoreWeekly", sent.scoreMax}, {"GamePlayed", sent.games},
  };
  *uploading_ = true;
  // The flag is raised before this call, so an answer given inside it can still lower the flag
  // last. The callbacks capture the shared flag and the snapshot but not this object, which may be
  // gone by then.
  backend().UpdateStatistics(
      std::move(values),
      [sent, flag = uploading_] {
        *flag = false;
        // Only a successful answer reduces the counters. Doing it when sending would lose the
        // matches if the upload failed.
        takeOff(sent);
        // The next 24 hours run from the answer, not from the request.
        PlayerPrefs::SetString(LastUploadKey, std::to_string(TimeManager::UtcNow().ticks));
      },
      [flag = uploading_](const std::string& error) {
        *flag = false;
        // Counters and last upload time stay untouched, so the next counted match may try again at
        // once.
        engine::Log::error(error);
      });
}

// The callbacks are captured by value, because the answer may arrive after this call has returned.
// Either one may be empty; calling an empty std::function would throw, hence the checks.
void LeaderboardsManager::LoadTop(LeaderboardType type, LeaderboardTime time, EntriesCallback onSuccess,
                                  ErrorCallback onError, int loadId) {
  if (!backend().IsClientLoggedIn()) {
    if (onError) onError(nullptr, loadId);
    return;
  }
  backend().GetLeaderboard(
      StatisticName(type, time), 0, TopCount,
      [onSuccess, loadId](const std::vector<services::LeaderboardEntry>& entries) {
        if (onSuccess) onSuccess(entries, loadId);
      },
      [onError, loadId](const std::string& error) {
        // The pointer refers to the backend's string and is meant for use during the call only; a
        // receiver that needs the text later must copy it.
        if (onError) onError(&error, loadId);
      });
}

// Differs from LoadTop only in the request: it asks for one entry around the player instead of a
// range starting at place 0.
void LeaderboardsManager::LoadMyself(LeaderboardType type, LeaderboardTime time, EntriesCallback onSuccess,
                                     ErrorCallback onError, int loadId) {
  if (!backend().IsClientLoggedIn()) {
    if (onError) onError(nullptr, loadId);
    return;
  }
  backend().GetLeaderboardAroundPlayer(
      StatisticName(type, time), 1,
      [onSuccess, loadId](const std::vector<services::LeaderboardEntry>& entries) {
        if (onSuccess) onSuccess(entries, loadId);
      },
      [onError, loadId](const std::string& error) {
        if (onError) onError(&error, loadId);
      });
}

// The board cells, one call each.
void LeaderboardsManager::LoadKillsDailyTop(EntriesCallback onSuccess, ErrorCallback onError, int loadId) {
  // The callbacks arrive by value and are moved on, which avoids copying what they captured. The
  // other cells do the same.
  LoadTop(LeaderboardType::Kills, LeaderboardTime::Daily, std::move(onSuccess), std::move(onError), loadId);
}
void LeaderboardsManager::LoadKillsWeeklyTop(EntriesCallback onSuccess, ErrorCallback onError, int loadId) {
  LoadTop(LeaderboardType::Kills, LeaderboardTime::Weekly, std::move(onSuccess), std::move(onError), loadId);
}
void LeaderboardsManager::LoadKillsTotalTop(EntriesCallback onSuccess, ErrorCallback onError, int loadId) {
  // Total selects the statistic without a suffix, here "Kills".
  LoadTop(LeaderboardType::Kills, LeaderboardTime::Total, std::move(onSuccess), std::move(onError), loadId);
}
void LeaderboardsManager::LoadMaxKillsDailyTop(EntriesCallback onSuccess, ErrorCallback onError, int loadId) {
  LoadTop(LeaderboardType::MaxKills, LeaderboardTime::Daily, std::move(onSuccess), std::move(onError), loadId);
}
void LeaderboardsManager::LoadMaxKillsWeeklyTop(EntriesCallback onSuccess, ErrorCallback onError, int loadId) {
  LoadTop(LeaderboardType::MaxKills, LeaderboardTime::Weekly, std::move(onSuccess), std::move(onError), loadId);
}
void LeaderboardsManager::LoadMaxKillsTotalTop(EntriesCallback onSuccess, ErrorCallback onError, int loadId) {
  LoadTop(LeaderboardType::MaxKills, LeaderboardTime::Total, std::move(onSuccess), std::move(onError), loadId);
}
void LeaderboardsManager::LoadScoreDailyTop(EntriesCallback onSuccess, ErrorCallback onError, int loadId) {
  // Score boards use the "BestScore" names, so they show the best single match and not a sum.
  LoadTop(LeaderboardType::Score, LeaderboardTime::Daily, std::move(onSuccess), std::move(onError), loadId);
}
void LeaderboardsManager::LoadScoreWeeklyTop(EntriesCallback onSuccess, ErrorCallback onError, int loadId) {
  LoadTop(LeaderboardType::Score, LeaderboardTime::Weekly, std::move(onSuccess), std::move(onError), loadId);
}
void LeaderboardsManager::LoadScoreTotalTop(EntriesCallback onSuccess, ErrorCallback onError, int loadId) {
  LoadTop(LeaderboardType::Score, LeaderboardTime::Total, std::move(onSuccess), std::move(onError), loadId);
}
void LeaderboardsManager::LoadPlayerLevelTotalTop(EntriesCallback onSuccess, ErrorCallback onError, int loadId) {
  // The time makes no difference here, since the PlayerLevel row holds one name three times.
  LoadTop(LeaderboardType::PlayerLevel, LeaderboardTime::Total, std::move(onSuccess), std::move(onError), loadId);
}
void LeaderboardsManager::LoadKillsDailyMyself(EntriesCallback onSuccess, ErrorCallback onError, int loadId) {
  // From here on the cells go through LoadMyself, with the same pairs of type and time as the top
  // loads above.
  LoadMyself(LeaderboardType::Kills, LeaderboardTime::Daily, std::move(onSuccess), std::move(onError), loadId);
}
void LeaderboardsManager::LoadKillsWeeklyMyself(EntriesCallback onSuccess, ErrorCallback onError, int loadId) {
  LoadMyself(LeaderboardType::Kills, LeaderboardTime::Weekly, std::move(onSuccess), std::move(onError), loadId);
}
void LeaderboardsManager::LoadKillsTotalMyself(EntriesCallback onSuccess, ErrorCallback onError, int loadId) {
  LoadMyself(LeaderboardType::Kills, LeaderboardTime::Total, std::move(onSuccess), std::move(onError), loadId);
}
void LeaderboardsManager::LoadMaxKillsDailyMyself(EntriesCallback onSuccess, ErrorCallback onError, int loadId) {
  LoadMyself(LeaderboardType::MaxKills, LeaderboardTime::Daily, std::move(onSuccess), std::move(onError), loadId);
}
void LeaderboardsManager::LoadMaxKillsWeeklyMyself(EntriesCallback onSuccess, ErrorCallback onError, int loadId) {
  LoadMyself(LeaderboardType::MaxKills, LeaderboardTime::Weekly, std::move(onSuccess), std::move(onError), loadId);
}
void LeaderboardsManager::LoadMaxKillsTotalMyself(EntriesCallback onSuccess, ErrorCallback onError, int loadId) {
  LoadMyself(LeaderboardType::MaxKills, LeaderboardTime::Total, std::move(onSuccess), std::move(onError), loadId);
}
void LeaderboardsManager::LoadScoreDailyMyself(EntriesCallback onSuccess, ErrorCallback onError, int loadId) {
  LoadMyself(LeaderboardType::Score, LeaderboardTime::Daily, std::move(onSuccess), std::move(onError), loadId);
}
void LeaderboardsManager::LoadScoreWeeklyMyself(EntriesCallback onSuccess, ErrorCallback onError, int loadId) {
  LoadMyself(LeaderboardType::Score, LeaderboardTime::Weekly, std::move(onSuccess), std::move(onError), loadId);
}
void LeaderboardsManager::LoadScoreTotalMyself(EntriesCallback onSuccess, ErrorCallback onError, int loadId) {
  LoadMyself(LeaderboardType::Score, LeaderboardTime::Total, std::move(onSuccess), std::move(onError), loadId);
}
void LeaderboardsManager::LoadPlayerLevelTotalMyself(EntriesCallback onSuccess, ErrorCallback onError, int loadId) {
  // As with the top load, any time would select the same board.
  LoadMyself(LeaderboardType::PlayerLevel, LeaderboardTime::Total, std::move(onSuccess), std::move(onError), loadId);
}

}  // namespace volley
