// TrophyRoad: one step per arena of the first three leagues, with a free and a VIP reward each.
#pragma once

#include <cstdint>
#include <vector>

namespace volley {

class WorldsData;
struct Reward;

// The road's order: leagues 0, 1, 2; their worlds in catalogue order; each world's arenas in
// order. Step k is taken strictly in order, once its arena is complete (earlier leagues count as
// complete); the VIP track only while the profile's VIP flag is set. The taken counters are the
// profile's and only grow. Main thread; the profile is Core::Player.
class TrophyRoad {
 public:
  static constexpr int Leagues = 3;

  struct Step {
    int league = 0;
    int32_t worldId = 0;
    int32_t arenaId = 0;
  };
  enum class Track { Free = 0, Vip = 1 };

  // The steps of `worlds`, in road order.
  static std::vector<Step> Steps(const WorldsData& worlds);
  // The first step index of a world of a league; -1 when the road lacks it.
  static int FirstStepOfWorld(const WorldsData& worlds, int league, int32_t worldId);

  static bool IsStepComplete(const Step& step);
  // The number of steps taken on a track (also the next step to take).
  static int Taken(Track track);
  // Step k of the track can be taken now: it is the next one, its arena is complete, it has a
  // reward in the catalogue and (VIP) the VIP flag is set.
  static bool CanTake(Track track, int k);
  // Takes step k once (popup; item "trophy_road" or "trophy_road_vip"); false, changing nothing,
  // when it cannot be taken. The counter and the grant reach the same save.
  static bool Take(Track track, int k);
  // A complete step whose free reward, or (VIP on) VIP reward, is not taken yet.
  static bool HasNotTakenRewards();
  // The reward of step k of a track; null outside the catalogue's list.
  static const Reward* RewardAt(Track track, int k);
};

}  // namespace volley
