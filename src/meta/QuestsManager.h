// QuestsManager: the daily quest pack: its draw by level tier, the match's reports, collecting
// quests and the star chests.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "catalogues/DailyQuestsData.h"
#include "catalogues/QuestType.h"
#include "core/DateTime.h"
#include "platform/engine/Component.h"
#include "platform/engine/Random.h"

namespace volley {

struct QuestsProgress;

// Registry slot Core::Quests (start-up step C1). It keeps no state of its own: the pack lives in
// the profile's quest record (Core::Player), and every change is recorded there, so a collected
// quest and its reward reach the same save. Main thread only.
class QuestsManager : public engine::Component {
 public:
  static constexpr int PackStars = 200;                                     // every pack composition fills this
  static constexpr int64_t PackLifetimeTicks = 8 * DateTime::TicksPerHour;  // a pack is redrawn after
  static constexpr std::array<int, 3> ChestStars = {40, 120, 200};          // the star chests' thresholds
  static constexpr int StarValueCount = 4;
  static constexpr std::array<int, StarValueCount> StarValues = {20, 35, 45, 60};
  // The pack compositions: how many quests of each star value (20, 35, 45, 60) a pack may hold.
  static constexpr std::array<std::array<int, StarValueCount>, 5> SetsTypes = {{
      {3, 1, 1, 1},
      {4, 0, 0, 2},
      {2, 2, 2, 0},
      {1, 0, 0, 3},
      {0, 1, 1, 2},
  }};

  // How many compositions a level may draw from: 1 below level 2, 2 up to 5, 4 up to 10, else 5.
  static int SetsForLevel(int level);
  // The ids of a pack drawn from `pool` for a 0-based `level` with composition `set`, `rng` picking
  // among the candidates. Stops early, with a warning, when the pool has no candidate left, and
  // never holds more than QuestsProgress::MaxQuests quests.
  static std::vector<int32_t> DrawPack(const std::vector<DailyQuestData>& pool, int level, int set,
                                       engine::RandomGenerator& rng);

  // Draws a new pack when the profile has none or it is 8 hours old, then re-reads the types and
  // targets from the catalogue. Needs an initialised time service ("time is not initialized").
  // A pack drawn "in the future" (the clock was set back) counts from now instead.
  void UpdateDailyQuests();
  void UpdateDailyQuests(QuestsProgress& progress);
  // `number` occurrences (or, for q_kill_in_the_first_n_seconds, the match second of a kill) of
  // an event of the local player. A finished quest never changes again.
  void Trigger(QuestType type, int number);
  // q_kill_with_n_different_weapons: counts each weapon id once.
  void Trigger(QuestType type, int number, int id);
  // At a match start: unfinished quests that must be done within one match go back to 0.
  void ResetOneGameQuests();

  // A finished quest not collected, or a star chest due by the lobby's thresholds (a third, two
  // thirds and all of the pack's stars).
  bool HasActions();
  // Pays a finished, not yet collected quest once (popup, item "quest_reward"); false otherwise.
  bool Collect(int index);
  // Star chest i (0 … 2) is active when the collected stars reach its threshold and it is not taken.
  bool IsChestActive(int index);
  bool IsChestTaken(int index);
  // Opens an active star chest once (popup, item "unknown"); false otherwise.
  bool TakeChest(int index);
  // Seconds until the pack is redrawn (0 when due); -1 without a time service or a pack.
  int64_t SecondsLeft();

  void awake() override;

 private:
  QuestsProgress* progress();
  void changed();
  // The packs draw from a generator of their own, seeded from the game's seed: a pack drawn in
  // the lobby does not shift the draws of the next match.
  engine::RandomGenerator draws_;
};

}  // namespace volley
