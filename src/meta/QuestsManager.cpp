// QuestsManager: drawing, reporting, collecting.
#include "meta/QuestsManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "catalogues/GameData.h"
#include "catalogues/GameSettings.h"
#include "core/Core.h"
#include "core/TimeManager.h"
#include "meta/RewardActions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "profile/PlayerData.h"
#include "profile/QuestsProgress.h"

namespace volley {

namespace {

// The result is also the column of that star value in a SetsTypes row: 45 gives 2, while a value
// outside the table, such as 50, gives -1.
int starIndex(int stars) {
  for (size_t i = 0; i < QuestsManager::StarValues.size(); ++i)
    if (QuestsManager::StarValues[i] == stars) return static_cast<int>(i);
  return -1;
}

const DailyQuestData* catalogueQuest(int32_t id) {
  return Core::GameData ? Core::GameData->GetDailyQuest(id) : nullptr;
}

// These are the types whose unfinished progress ResetOneGameQuests clears.
bool inOneMatch(QuestType type) { return type == QuestType::q_be_alive_n_seconds || type == QuestType::q_reach_level; }

int64_t nowTicks() { return TimeManager::serverTime().ticks; }

}  // namespace

// The result is the exclusive upper bound of the draw in UpdateDailyQuests: level 4 gives 2, so
// composition 0 or 1 is drawn.
int QuestsManager::SetsForLevel(int level) {
  if (level < 2) return 1;
  if (level <= 5) return 2;
  if (level <= 10) return 4;
  return 5;
}

// The XOR keeps this stream apart from one seeded with the plain game seed, while the same game
// seed still repeats the same draws. Without an engine the generator keeps its initial state.
void QuestsManager::awake() {
  if (engine::Engine* e = engine::Engine::tryCurrent()) draws_.setSeed(e->config().seed ^ 0x51A7D00Du);
}

std::vector<int32_t> QuestsManager::DrawPack(const std::vector<DailyQuestData>& pool, int level, int set,
                                             engine::RandomGenerator& rng) {
  // A composition number outside the table is moved to the nearest row, so 9 uses row 4.
  const auto& limits = SetsTypes[static_cast<size_t>(std::clamp(set, 0, static_cast<int>(SetsTypes.size()) - 1))];
  std::array<int, StarValueCount> counters{};
  std::vector<QuestType> types;
  std::vector<int32_t> ids;
  std::vector<const DailyQuestData*> candidates;
  int sum = 0;
  // Each turn adds one quest. Row 0 {3, 1, 1, 1} can reach the 200 stars with 60 + 45 + 35 + 60
  // only if two 60s were allowed; with its limits it takes 20 + 20 + 20 + 35 + 45 + 60 = 200.
  while (sum < PackStars && static_cast<int>(ids.size()) < QuestsProgress::MaxQuests) {
    // Each pass loosens the level rule and runs only if the one before found nothing: first the
    // quest's own level range, then a minLevel of at most 8, then no level rule. The star limits
    // and the rule of one quest per type hold in all three.
    for (int pass = 0; pass < 3 && candidates.empty(); ++pass) {
      for (const DailyQuestData& q : pool) {
        const int s = starIndex(q.progressPoints);
        if (s < 0 || counters[static_cast<size_t>(s)] >= limits[static_cast<size_t>(s)]) continue;
        // A type appears once in a pack. Trigger finds quests by type, so two of the same type
        // would advance on the same event.
        if (std::find(types.begin(), types.end(), q.questType) != types.end()) continue;
        // A maxLevel of 1000 is exempt from the upper check.
        if (pass == 0 && (q.minLevel > level || (q.maxLevel != 1000 && q.maxLevel < level))) continue;
        if (pass == 1 && q.minLevel > 8) continue;
        candidates.push_back(&q);
      }
    }
    if (candidates.empty()) {
      engine::Log::warning("The daily quest pool has no quest left for the pack at " + std::to_string(sum) + " stars");
      break;
    }
    // The reference is to an entry of `pool`, not of `candidates`, so it stays valid when the list
    // is cleared on the next line. That clearing is needed because the passes run only while the
    // list is empty.
    const DailyQuestData& pick = *candidates[static_cast<size_t>(rng.range(0, static_cast<int>(candidates.size())))];
    candidates.clear();
    ids.push_back(pick.id);
    types.push_back(pick.questType);
    ++counters[static_cast<size_t>(starIndex(pick.progressPoints))];
    sum += pick.progressPoints;
  }
  return ids;
}

QuestsProgress* QuestsManager::progress() {
  return Core::Player ? &Core::Player->NewBalance().QuestsProgress() : nullptr;
}

void QuestsManager::changed() {
  if (Core::Player) Core::Player->CallOnChanged(PlayerDataField::Balance);
}

void QuestsManager::UpdateDailyQuests() {
  if (QuestsProgress* p = progress()) UpdateDailyQuests(*p);
}

void QuestsManager::UpdateDailyQuests(QuestsProgress& p) {
  // Without a valid clock the age of the pack is unknown, so the record is left untouched.
  if (!Core::Time || !Core::Time->Initialized) {
    engine::Log::warning("time is not initialized");
    return;
  }
  const int64_t now = nowTicks();
  // A clock set back would keep the pack for as long as it was set back: it lives 8 hours from now.
  if (p.startTime() > now) p.setStartTime(now);
  // The pack is replaced at exactly 8 hours too, not just after them.
  if (p.questsNumber() == 0 || now - p.startTime() >= PackLifetimeTicks) {
    p.reset();
    // The taken chests belong to the old pack; left in place, they would keep the new pack's
    // chests shut.
    p.takenCases().clear();
    p.setStartTime(now);
    const int level = Core::Player ? Core::Player->NewBalance().Level() : 0;
    const int set = draws_.range(0, SetsForLevel(level));
    if (Core::GameData)
      for (int32_t id : DrawPack(Core::GameData->DailyQuestsData.QuestsDaily, level, set, draws_)) p.Add(id);
  }
  // An entry the catalogue no longer holds can never be finished (and so never paid).
  p.types.assign(QuestsProgress::MaxQuests, QuestType::q_make_n_throws);
  p.targetNumbers.assign(QuestsProgress::MaxQuests, std::numeric_limits<int32_t>::max());
  for (int i = 0; i < p.questsNumber() && i < QuestsProgress::MaxQuests; ++i)
    if (const DailyQuestData* q = catalogueQuest(p.GetQuestId(i))) {
      p.types[static_cast<size_t>(i)] = q->questType;
      p.targetNumbers[static_cast<size_t>(i)] = q->targetNumber;
    }
  // This is reported even when no new pack was drawn.
  changed();
}

void QuestsManager::Trigger(QuestType type, int number) {
  QuestsProgress* p = progress();
  if (!p) return;
  bool any = false;
  for (int i = 0; i < p->questsNumber(); ++i) {
    const DailyQuestData* q = catalogueQuest(p->GetQuestId(i));
    if (!q || q->questType != type || p->IsQuestDone(i)) continue;
    const int32_t old = p->GetQuestNumber(i);
    if (type == QuestType::q_kill_in_the_first_n_seconds) {
      // 0 stands for "no kill yet", so a kill within the first second counts as second 1.
      const int32_t at = std::max(number, 1);
      // The earliest kill is kept: while the quest stays unfinished, reports of 12, 7 and 20 leave
      // 7.
      if (old == 0 || old > at) p->SetNumber(i, at);
    } else {
      // The sum is made in 64 bits so that it cannot overflow before the clamp. With 8 done, 5
      // reported and a target of 10, the stored number is 10.
      const int64_t sum = static_cast<int64_t>(old) + number;
      p->SetNumber(i, static_cast<int32_t>(std::clamp<int64_t>(sum, 0, q->targetNumber)));
    }
    // The stored number is compared, not the call counted, so a report that moves nothing does not
    // mark the profile as changed.
    any = any || p->GetQuestNumber(i) != old;
  }
  if (any) changed();
}

void QuestsManager::Trigger(QuestType type, int /*number*/, int id) {
  QuestsProgress* p = progress();
  if (!p) return;
  bool any = false;
  for (int i = 0; i < p->questsNumber(); ++i) {
    const DailyQuestData* q = catalogueQuest(p->GetQuestId(i));
    if (!q || q->questType != type || p->IsQuestDone(i)) continue;
    const int32_t old = p->GetQuestNumber(i);
    // AddVal decides whether the id counts; if the number stays the same, no change is recorded.
    p->AddVal(i, id);
    any = any || p->GetQuestNumber(i) != old;
  }
  if (any) changed();
}

void QuestsManager::ResetOneGameQuests() {
  QuestsProgress* p = progress();
  if (!p) return;
  bool any = false;
  for (int i = 0; i < p->questsNumber(); ++i) {
    const DailyQuestData* q = catalogueQuest(p->GetQuestId(i));
    if (!q || !inOneMatch(q->questType) || p->IsQuestDone(i) || p->GetQuestNumber(i) == 0) continue;
    p->SetNumber(i, 0);
    any = true;
  }
  if (any) changed();
}

bool QuestsManager::HasActions() {
  QuestsProgress* p = progress();
  if (!p) return false;
  for (int i = 0; i < p->questsNumber(); ++i)
    if (p->IsQuestDone(i) && p->GetQuestTaken(i) == 0) return true;
  const int total = p->TotalProgress();
  const int stars = p->Progress();
  // For a pack of 200 stars these are 66, 133 and 200 after integer division. IsChestActive tests
  // against ChestStars instead, so the two can differ for the same stars.
  const std::array<int, 3> due = {total / 3, total * 2 / 3, total};
  // With a total of 0 all three thresholds would be 0 and count as reached, hence the first test.
  for (int i = 0; i < 3; ++i)
    if (total > 0 && stars >= due[static_cast<size_t>(i)] && !IsChestTaken(i)) return true;
  return false;
}

bool QuestsManager::Collect(int index) {
  QuestsProgress* p = progress();
  if (!p || !p->IsQuestDone(index) || p->GetQuestTaken(index) != 0) return false;
  // The lookup precedes the mark, so a quest missing from the catalogue is not marked as collected
  // without a reward.
  const DailyQuestData* q = catalogueQuest(p->GetQuestId(index));
  if (!q) return false;
  // Marked before the grant: both are in the profile when the next save writes it.
  p->SetTaken(index, 1);
  changed();
  RewardActions::Take(q->reward, true, "quest_reward");
  return true;
}

bool QuestsManager::IsChestTaken(int index) {
  QuestsProgress* p = progress();
  if (!p) return false;
  const auto& taken = p->takenCases();
  return std::find(taken.begin(), taken.end(), index) != taken.end();
}

bool QuestsManager::IsChestActive(int index) {
  QuestsProgress* p = progress();
  // The index must be checked before ChestStars is read with it.
  if (!p || index < 0 || index >= static_cast<int>(ChestStars.size())) return false;
  return p->Progress() >= ChestStars[static_cast<size_t>(index)] && !IsChestTaken(index);
}

bool QuestsManager::TakeChest(int index) {
  if (!IsChestActive(index)) return false;
  // IsChestActive has already returned false for a missing profile, so progress() is not null
  // here. The index is stored before the reward is taken, and a second call then finds the chest
  // taken.
  progress()->takenCases().push_back(index);
  changed();
  if (Core::GameSettings) {
    const ChestsData& chests = Core::GameSettings->Chests;
    // Chests 0 and 1 share one reward; chest 2 has its own.
    RewardActions::Take(index < 2 ? chests.simpleQuestReward : chests.lastQuestReward, true, "unknown");
  }
  return true;
}

int64_t QuestsManager::SecondsLeft() {
  QuestsProgress* p = progress();
  if (!p || p->questsNumber() == 0 || !Core::Time || !Core::Time->Initialized) return -1;
  // A pack begun 90 minutes ago has 6.5 hours left, which gives 23400. A pack past its time is
  // held at 0, so that -1 keeps its separate meaning.
  const int64_t left = p->startTime() + PackLifetimeTicks - nowTicks();
  return std::max<int64_t>(left, 0) / DateTime::TicksPerSecond;
}

}  // namespace volley
