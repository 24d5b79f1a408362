// TrophyRoadData: the reward count check.
#include "catalogues/TrophyRoadData.h"

#include <string>

#include "catalogues/WorldsData.h"
#include "platform/engine/Log.h"

namespace volley {

// Compares the length of each reward track with the number of arenas across all leagues and logs
// the outcome, changing and returning nothing.
void TrophyRoadData::CheckRewardsNumber(const WorldsData& worlds) const {
  const size_t arenas = static_cast<size_t>(worlds.TotalArenasNumber());
  auto check = [arenas](const std::vector<Reward>& track, const char* complete, const char* error) {
    if (track.size() == arenas)
      engine::Log::info(complete);
    else
      engine::Log::error(error + std::to_string(track.size()) + "/" + std::to_string(arenas));
  };
  // The tracks are checked independently, so one run can log errors for both.
  check(freeRewards, "Free rewards check complete", "Free rewards check error ");
  check(vipRewards, "Vip rewards check complete", "Vip rewards check error ");
}

}  // namespace volley
