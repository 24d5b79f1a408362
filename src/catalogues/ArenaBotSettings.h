// ArenaBotSettings: per league and world, the starting level and skill range of arena bots.
#pragma once

#include <cstdint>
#include <vector>

namespace volley {

struct ArenaBot {
  int32_t startLevel = 0;     // the in-match level the bot starts with
  int32_t skillMinLevel = 0;  // skill range, both ends included
  int32_t skillMaxLevel = 0;
};

// One entry per arena of the world, in arena order.
struct LeagueBotSettings {
  std::vector<ArenaBot> World1Bots;
  std::vector<ArenaBot> World2Bots;
  std::vector<ArenaBot> World3Bots;
  std::vector<ArenaBot> World4Bots;
  std::vector<ArenaBot> World5Bots;
};

// GameSettings::ArenaBots. Look-ups by world use the player's league (WorldsData's league hook).
struct ArenaBotSettings {
  std::vector<LeagueBotSettings> leagues;  // one per league

  // leagues[index]; the last entry past the end; the first for a negative index. Null only
  // without entries.
  const LeagueBotSettings* GetLeague(int index) const;
  // World2Bots … World5Bots for worlds 2 … 5, World1Bots for any other id; an empty list
  // without entries.
  const std::vector<ArenaBot>& GetBotsForWorld(int32_t worldId) const;
  // The entry at arenaIndex, the first one for an index outside the list. A world without
  // entries is a catalogue error: logged, and a record of zeros.
  ArenaBot GetBotForArena(int32_t worldId, int arenaIndex) const;
};

}  // namespace volley
