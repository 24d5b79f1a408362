// QuestsProgress: the entries of the quest set and what counts as done.
#include "profile/QuestsProgress.h"

#include <algorithm>

#include "catalogues/GameData.h"
#include "core/Core.h"

namespace volley {

namespace {

// The catalogue's record of a quest, or null (unknown id, or no catalogue yet).
const DailyQuestData* catalogueQuest(int32_t questId) {
  if (!Core::GameData) return nullptr;
  const auto& byId = Core::GameData->dailyQuestsById;
  auto it = byId.find(questId);
  return it == byId.end() ? nullptr : it->second;
}

}  // namespace

// Even a read turns an absent list into an empty one, and operator== tells those two apart, so
// this is not neutral for a comparison of records.
std::vector<int32_t>& QuestsProgress::takenCases() {
  if (!c) c.emplace();
  return *c;
}

std::vector<std::vector<int32_t>>& QuestsProgress::questsProgress() {
  if (!a) a.emplace();
  return *a;
}

// The pointer leads into `a` itself and lasts only until the list changes: an Add may move the
// entries.
const std::vector<int32_t>* QuestsProgress::entry(int index) const {
  if (!a || index < 0 || static_cast<size_t>(index) >= a->size()) return nullptr;
  return &(*a)[static_cast<size_t>(index)];
}

std::vector<int32_t>* QuestsProgress::entry(int index) {
  if (!a || index < 0 || static_cast<size_t>(index) >= a->size()) return nullptr;
  return &(*a)[static_cast<size_t>(index)];
}

// The chests taken (`c`) and the drawing time (`t`) are left as they were; a caller starting a new
// set has to renew them itself.
void QuestsProgress::reset() {
  questsProgress().clear();
  types.assign(MaxQuests, QuestType{});
  // While a target is still 0, AddVal holds the number at 0, so the targets have to be refilled
  // before values are collected.
  targetNumbers.assign(MaxQuests, 0);
}

// The order of the three numbers has to match IdAt, NumberAt and TakenAt.
void QuestsProgress::Add(int32_t questId) { questsProgress().push_back({questId, 0, 0}); }

void QuestsProgress::SetNumber(int index, int32_t number) {
  std::vector<int32_t>* e = entry(index);
  if (!e) return;
  // A stored entry can be shorter than the positions used here. It is padded with zeros first, so
  // [7] can take a number at position 1.
  if (e->size() <= NumberAt) e->resize(NumberAt + 1, 0);
  (*e)[NumberAt] = number;
}

void QuestsProgress::SetTaken(int index, int32_t taken) {
  std::vector<int32_t>* e = entry(index);
  if (!e) return;
  // The same padding, up to the taken mark: [7] with taken 1 becomes [7, 0, 1].
  if (e->size() <= TakenAt) e->resize(TakenAt + 1, 0);
  (*e)[TakenAt] = taken;
}

void QuestsProgress::AddVal(int index, int32_t value) {
  std::vector<int32_t>* e = entry(index);
  if (!e) return;
  // Has to come before the search: on a shorter entry, begin() + ValuesFrom would point past the
  // end.
  if (e->size() < ValuesFrom) e->resize(ValuesFrom, 0);
  // A repeated value leaves both the list and the number untouched.
  if (std::find(e->begin() + ValuesFrom, e->end(), value) != e->end()) return;
  e->push_back(value);
  // With target 2, adding 11, 11, 12 and 13 to [4, 0, 0] gives the numbers 1, 1, 2 and 2. The
  // entry still keeps all three distinct values; only the number is limited. A negative target
  // acts as 0.
  int64_t count = static_cast<int64_t>(e->size() - ValuesFrom);
  if (static_cast<size_t>(index) < targetNumbers.size())
    count = std::min<int64_t>(count, std::max<int32_t>(targetNumbers[static_cast<size_t>(index)], 0));
  (*e)[NumberAt] = static_cast<int32_t>(count);
}

// An entry too short to hold the id reads as 0, just like an index outside the list; the next two
// getters do the same for their positions.
int32_t QuestsProgress::GetQuestId(int index) const {
  const std::vector<int32_t>* e = entry(index);
  return e && e->size() > IdAt ? (*e)[IdAt] : 0;
}

int32_t QuestsProgress::GetQuestNumber(int index) const {
  const std::vector<int32_t>* e = entry(index);
  return e && e->size() > NumberAt ? (*e)[NumberAt] : 0;
}

int32_t QuestsProgress::GetQuestTaken(int index) const {
  const std::vector<int32_t>* e = entry(index);
  return e && e->size() > TakenAt ? (*e)[TakenAt] : 0;
}

bool QuestsProgress::IsQuestDone(int index) const {
  if (!entry(index)) return false;
  QuestType type;
  int32_t target;
  // The catalogue wins whenever it knows the id, so a changed target there applies at once, even
  // to a set already drawn.
  if (const DailyQuestData* quest = catalogueQuest(GetQuestId(index))) {
    type = quest->questType;
    target = quest->targetNumber;
  } else if (static_cast<size_t>(index) < types.size() && static_cast<size_t>(index) < targetNumbers.size()) {
    type = types[static_cast<size_t>(index)];
    target = targetNumbers[static_cast<size_t>(index)];
  } else {
    return false;
  }
  const int32_t number = GetQuestNumber(index);
  // A low number is the good one here. With target 10, a first kill at 7 counts, one at 12 does
  // not, and 0 means no kill yet.
  if (type == QuestType::q_kill_in_the_first_n_seconds) return number > 0 && number <= target;
  return number >= target;
}

int QuestsProgress::TotalProgress() const {
  int total = 0;
  for (int i = 0; i < questsNumber(); ++i)
    if (const DailyQuestData* quest = catalogueQuest(GetQuestId(i))) total += quest->progressPoints;
  return total;
}

// With quests worth 10, 20 and 30, the first done and taken and the second only done, this gives
// 10 while TotalProgress gives 60. The taken mark has to be exactly 1.
int QuestsProgress::Progress() const {
  int total = 0;
  for (int i = 0; i < questsNumber(); ++i)
    if (GetQuestTaken(i) == 1 && IsQuestDone(i))
      if (const DailyQuestData* quest = catalogueQuest(GetQuestId(i))) total += quest->progressPoints;
  return total;
}

}  // namespace volley
