// StatisticRules: how each leaderboard statistic folds an uploaded value and when its board starts
// again. Shared by the embedded backend and volley-server, so it depends on nothing but the
// standard library.
#pragma once

#include <string_view>

namespace volley::services {

// How an uploaded statistic value is folded into the stored one.
enum class StatisticAggregation { Last = 0, Sum = 1, Max = 2 };
// When a board starts again from nothing: never, each UTC day, each ISO week (Monday 00:00 UTC).
enum class StatisticReset { Never = 0, Daily = 1, Weekly = 2 };

struct StatisticRule {
  StatisticAggregation aggregation = StatisticAggregation::Last;
  StatisticReset reset = StatisticReset::Never;
};

// The game's board settings: "Kills", "KillsDaily", "KillsWeekly" and "GamePlayed" are summed (the
// game uploads what gathered since its last upload); "MaxKills…", "BestScore…" and "PlayerLevel"
// keep their maximum; "Weapon" and any statistic not listed keep the last value. The "…Daily"
// boards start again each UTC day, the "…Weekly" ones each ISO week.
constexpr StatisticRule DefaultStatisticRule(std::string_view name) {
  using A = StatisticAggregation;
  using R = StatisticReset;
  struct Row {
    std::string_view name;
    StatisticRule rule;
  };
  constexpr Row rows[] = {
      {"Kills", {A::Sum, R::Never}},
      {"KillsDaily", {A::Sum, R::Daily}},
      {"KillsWeekly", {A::Sum, R::Weekly}},
      {"MaxKills", {A::Max, R::Never}},
      {"MaxKillsDaily", {A::Max, R::Daily}},
      {"MaxKillsWeekly", {A::Max, R::Weekly}},
      {"BestScore", {A::Max, R::Never}},
      {"BestScoreDaily", {A::Max, R::Daily}},
      {"BestScoreWeekly", {A::Max, R::Weekly}},
      {"GamePlayed", {A::Sum, R::Never}},
      {"PlayerLevel", {A::Max, R::Never}},
      {"Weapon", {A::Last, R::Never}},
  };
  for (const Row& row : rows)
    if (row.name == name) return row.rule;
  return {};
}

// Every name DefaultStatisticRule knows, for code that sets them all up front.
inline constexpr std::string_view GameStatisticNames[] = {
    "Kills",     "KillsDaily",     "KillsWeekly",     "MaxKills",   "MaxKillsDaily", "MaxKillsWeekly",
    "BestScore", "BestScoreDaily", "BestScoreWeekly", "GamePlayed", "PlayerLevel",   "Weapon"};

}  // namespace volley::services
