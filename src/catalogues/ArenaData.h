// ArenaData: one arena of a world, a match on one of its scenes.
#pragma once

#include <string>
#include <vector>

namespace volley {

struct ArenaData {
  int id = 0;                                // non-zero, unique within its league
  int unlockArenaId = 0;                     // the arena whose completion opens this one; 0: open from the start
  std::vector<std::string> availableScenes;  // match scenes; the first is the one loaded
  int targetBotsNumber = 0;
  float healDropChance = 0.0f;  // 0 … 1
};

}  // namespace volley
