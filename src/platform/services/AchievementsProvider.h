// AchievementsProvider: where unlocked achievements and their counters are kept.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace volley::services {

struct UnlockedAchievement {
  std::string id;
  int64_t unlockedAt = 0;  // UTC ticks
  friend bool operator==(const UnlockedAchievement&, const UnlockedAchievement&) = default;
};

// A platform achievements service would stand here; the embedded one keeps everything in the
// backend's database on this device. Calls are synchronous and on the main thread; a failing
// store logs and answers as if nothing were stored, and never throws.
class IAchievementsProvider {
 public:
  virtual ~IAchievementsProvider() = default;
  // Records `id` as unlocked at `at`; true only the first time.
  virtual bool Unlock(const std::string& id, int64_t at) = 0;
  // Every unlocked achievement, oldest first.
  virtual std::vector<UnlockedAchievement> Unlocked() = 0;
  // A counter's stored value (0 when absent) and its replacement.
  virtual int64_t Counter(const std::string& name) = 0;
  virtual void SetCounter(const std::string& name, int64_t value) = 0;
};

// The embedded provider over the SQLite database at `databasePath` (":memory:" for tests); the
// game passes the backend's database file. A file that cannot be opened falls back to memory
// with a warning, so the game goes on (nothing is kept past the run then).
std::unique_ptr<IAchievementsProvider> CreateEmbeddedAchievements(const std::string& databasePath);

}  // namespace volley::services
