// QuestType: what a daily quest counts; each value's name is also its text's localization key.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace volley {

enum class QuestType : int32_t {
  q_make_n_throws = 0,
  q_make_n_hits = 1,
  q_make_n_kills = 2,
  q_reach_level = 3,
  q_play_n_games = 4,
  q_earn_coins_in_game = 5,
  q_be_alive_n_seconds = 6,
  q_kill_in_the_first_n_seconds = 7,
  q_run_n_meters = 8,
  q_kill_with_n_different_weapons = 9,
  q_kill_by_poison = 10,
  q_be_alive_after_poison = 11,
  q_get_n_lives = 12,
  q_get_n_doublekills = 13,
  q_get_n_triplekills = 14,
  q_get_n_butchers = 15,
  q_get_n_bullseye = 16,
  q_collect_n_bottles = 17,
  q_get_n_megakills = 18,
};

inline constexpr int QuestTypeCount = 19;

// The localization key of the quest's text (a format with one number); "" outside the enumeration.
inline std::string QuestTypeKey(QuestType type) {
  static constexpr std::array<const char*, QuestTypeCount> keys = {
      "q_make_n_throws",      "q_make_n_hits",
      "q_make_n_kills",       "q_reach_level",
      "q_play_n_games",       "q_earn_coins_in_game",
      "q_be_alive_n_seconds", "q_kill_in_the_first_n_seconds",
      "q_run_n_meters",       "q_kill_with_n_different_weapons",
      "q_kill_by_poison",     "q_be_alive_after_poison",
      "q_get_n_lives",        "q_get_n_doublekills",
      "q_get_n_triplekills",  "q_get_n_butchers",
      "q_get_n_bullseye",     "q_collect_n_bottles",
      "q_get_n_megakills"};
  const int v = static_cast<int>(type);
  return v >= 0 && v < QuestTypeCount ? keys[static_cast<size_t>(v)] : "";
}

}  // namespace volley
