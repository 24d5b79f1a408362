// DailyQuestsData: the daily quest pool (the JSON part "DailyQuestsData") and its records.
#pragma once

#include <cstdint>
#include <vector>

#include "catalogues/QuestType.h"
#include "catalogues/Reward.h"

namespace volley {

struct QuestData {
  int32_t id = 0;  // unique
  QuestType questType = QuestType::q_make_n_throws;
  int32_t targetNumber = 0;
  Reward reward;
};

struct DailyQuestData : QuestData {
  int32_t minLevel = 0;        // player levels for which it may be drawn
  int32_t maxLevel = 0;        // 1000: no upper bound
  int32_t progressPoints = 0;  // stars on the daily bar: 20, 35, 45 or 60
};

struct DailyQuestsData {
  std::vector<DailyQuestData> QuestsDaily;
};

}  // namespace volley
