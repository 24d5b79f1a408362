// PlayerStats: the statistics record of older profiles, read only to be migrated.
#pragma once

#include <cstdint>

namespace volley {

// Moved into the balance record's statistics by PlayerData::StatsMigration.
struct PlayerStats {
  int64_t GamesPlayed = 0;
  int64_t Chest1Opened = 0;
  int64_t Chest2Opened = 0;

  friend bool operator==(const PlayerStats&, const PlayerStats&) = default;
};

}  // namespace volley
