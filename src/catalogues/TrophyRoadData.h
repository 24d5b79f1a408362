// TrophyRoadData: the free and VIP reward of every arena, in the order of the arenas of all leagues.
#pragma once

#include <vector>

#include "catalogues/Reward.h"

namespace volley {

class WorldsData;

struct TrophyRoadData {
  std::vector<Reward> freeRewards;
  std::vector<Reward> vipRewards;

  // Start-up check that each track holds one reward per arena of `worlds`: logs "Free rewards
  // check complete" or the error "Free rewards check error <length>/<arenas>", then the same for
  // the VIP track. Start-up goes on either way.
  void CheckRewardsNumber(const WorldsData& worlds) const;
};

}  // namespace volley
