// WorldsProgress: which worlds of the player's league are locked, complete or playable.
#pragma once

#include <cstdint>

namespace volley {

struct WorldData;

// Over the profile's league (Core::Player) and the worlds catalogue (Core::GameData).
struct WorldsProgress {
  // Its first arena is not unlocked (it names an unlocking arena not complete in this league).
  static bool IsLocked(const WorldData& world);
  // Every arena complete; never in league 2, the last, whose worlds can be played again.
  static bool IsComplete(const WorldData& world);
  // The last world of the player's league that is not locked; null when there is none.
  static const WorldData* LatestAvailable();
  // The index of that world in its league's list; 0 when there is none.
  static int LatestAvailableIndex();
  // The list's horizontal position for entry i of n: i ÷ (n − 1), and 0 for a single world.
  static float ScrollPosition(int index, int count);
};

}  // namespace volley
