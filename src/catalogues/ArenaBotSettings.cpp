// ArenaBotSettings: the bot records by league, world and arena.
#include "catalogues/ArenaBotSettings.h"

#include <string>

#include "catalogues/WorldsData.h"
#include "platform/engine/Log.h"

namespace volley {

// The sign is tested before the cast, since -1 as size_t would be huge and pick the last league.
// With three leagues, -1 gives entry 0 and 7 gives entry 2. The pointer refers into leagues, so
// changing that vector can invalidate it.
const LeagueBotSettings* ArenaBotSettings::GetLeague(int index) const {
  if (leagues.empty()) return nullptr;
  if (index < 0) return &leagues.front();
  if (static_cast<size_t>(index) >= leagues.size()) return &leagues.back();
  return &leagues[static_cast<size_t>(index)];
}

const std::vector<ArenaBot>& ArenaBotSettings::GetBotsForWorld(int32_t worldId) const {
  // Static, so the reference returned when there are no leagues outlives the call.
  static const std::vector<ArenaBot> none;
  const LeagueBotSettings* league = GetLeague(WorldsData::currentLeagueIndex());
  if (!league) return none;
  switch (worldId) {
    case 2:
      return league->World2Bots;
    case 3:
      return league->World3Bots;
    case 4:
      return league->World4Bots;
    case 5:
      return league->World5Bots;
    default:
      return league->World1Bots;
  }
}

ArenaBot ArenaBotSettings::GetBotForArena(int32_t worldId, int arenaIndex) const {
  const std::vector<ArenaBot>& bots = GetBotsForWorld(worldId);
  if (bots.empty()) {
    engine::Log::error("no arena bots for world " + std::to_string(worldId));
    return ArenaBot{};
  }
  // Unlike GetLeague, an index past the end goes back to the first entry: with four bots, index 4
  // gives entry 0.
  if (arenaIndex < 0 || static_cast<size_t>(arenaIndex) >= bots.size()) return bots.front();
  return bots[static_cast<size_t>(arenaIndex)];
}

}  // namespace volley
