// QuestsProgress: the numbers of the current daily quest set (which quests, how far, what was taken).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "catalogues/QuestType.h"

namespace volley {

// Field "q" of the balance record; the short field names are the stored keys. Nothing here
// records a profile change: the quest service does after changing it.
struct QuestsProgress {
  static constexpr int MaxQuests = 10;  // the length of types and targetNumbers after reset()

  // Positions in an entry of `a`.
  static constexpr size_t IdAt = 0;
  static constexpr size_t NumberAt = 1;
  static constexpr size_t TakenAt = 2;
  static constexpr size_t ValuesFrom = 3;  // distinct values collected, for quests that need them

  std::optional<std::vector<int32_t>> c;               // indexes 0 … 2 of the progress chests taken
  std::optional<std::vector<std::vector<int32_t>>> a;  // one entry per quest, in drawing order
  int64_t t = 0;                                       // ticks of server time the set was drawn

  // Not stored: refilled from the catalogue by the quest service whenever it refreshes the set.
  std::vector<QuestType> types;
  std::vector<int32_t> targetNumbers;

  // Created empty on first read.
  std::vector<int32_t>& takenCases();
  std::vector<std::vector<int32_t>>& questsProgress();
  int64_t startTime() const { return t; }
  void setStartTime(int64_t ticks) { t = ticks; }

  int questsNumber() const { return a ? static_cast<int>(a->size()) : 0; }
  // Empties the entries; types and targetNumbers become MaxQuests zero entries each.
  void reset();
  // Appends [questId, 0, 0].
  void Add(int32_t questId);
  // An index outside the entries changes nothing; the getters then read 0.
  void SetNumber(int index, int32_t number);
  void SetTaken(int index, int32_t taken);
  // Counts `value` once: appends it unless already collected, then the number = the count of
  // collected values, limited to 0 … targetNumbers[index] (unlimited above when the set has no
  // target for the index).
  void AddVal(int index, int32_t value);
  int32_t GetQuestId(int index) const;
  int32_t GetQuestNumber(int index) const;
  int32_t GetQuestTaken(int index) const;
  // q_kill_in_the_first_n_seconds counts the time of the first kill: done when above 0 and at
  // most the target. Every other type: done when the number reaches the target. Type and target
  // come from the catalogue's quest, or, when the catalogue lacks it, from types/targetNumbers;
  // a quest known to neither is not done.
  bool IsQuestDone(int index) const;
  // Sum of the catalogue's progressPoints over the set (quests the catalogue lacks count 0).
  int TotalProgress() const;
  // The same over the quests that are done and whose reward has been taken.
  int Progress() const;

  // The stored fields only (types and targetNumbers are not part of the record's value).
  friend bool operator==(const QuestsProgress& x, const QuestsProgress& y) {
    return x.c == y.c && x.a == y.a && x.t == y.t;
  }

 private:
  const std::vector<int32_t>* entry(int index) const;
  std::vector<int32_t>* entry(int index);
};

}  // namespace volley
