// WorldData and LeagueData: a world (a chain of arenas) and a league (the worlds offered together).
#pragma once

#include <cstdint>
#include <vector>

#include "catalogues/ArenaData.h"

namespace volley {

struct WorldData {
  int32_t id = 0;                 // unique within its league; the bot settings know worlds 1 to 5 by id
  std::vector<ArenaData> arenas;  // playing order
  // Exponent of the in-match level curve in this world: the experience for the next level grows
  // with the level raised to this power.
  float expModificator = 0.0f;
};

struct LeagueData {
  std::vector<WorldData> worlds;  // the order in which they are offered
};

}  // namespace volley
