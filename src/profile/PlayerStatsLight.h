// PlayerStatsLight: the profile's counters of matches played and chests opened.
#pragma once

#include <cstdint>

#include "catalogues/Price.h"

namespace volley {

// Field "s" of the balance record; the short field names are the stored keys.
struct PlayerStatsLight {
  int64_t g = 0;  // matches started (the player entered a match room)
  int64_t a = 0;  // chests opened with keys of the first kind
  int64_t b = 0;  // chests opened with keys of the second kind

  int64_t GamesPlayed() const { return g; }
  void setGamesPlayed(int64_t n) { g = n; }
  // g + 1, saturating at the profile's bound (records nothing: the caller does).
  void AddGamePlayed();
  int64_t Chest1Opened() const { return a; }
  void setChest1Opened(int64_t n) { a = n; }
  int64_t Chest2Opened() const { return b; }
  void setChest2Opened(int64_t n) { b = n; }

  // Key1 counts a chest of the first kind, Key2 one of the second, any other kind nothing; a
  // Balance change of the registry's profile is recorded in every case.
  void AddOpenedChest(MoneyType keyType);

  friend bool operator==(const PlayerStatsLight&, const PlayerStatsLight&) = default;
};

}  // namespace volley
