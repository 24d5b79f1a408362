// TrophyRoad: the steps, what can be taken, and taking it.
#include "meta/TrophyRoad.h"

#include <algorithm>

#include "catalogues/GameData.h"
#include "catalogues/Reward.h"
#include "catalogues/WorldsData.h"
#include "core/Core.h"
#include "meta/RewardActions.h"
#include "profile/PlayerData.h"

namespace volley {

// Lays the arenas of the first leagues out as one numbered road and hands out a free and a VIP
// reward per step. The index k ties everything together: it is the position in this list, in both
// reward lists of the catalogue, and in the profile's counters of taken steps. Take relies on
// CanTake for all its checks, then moves the counter and grants through RewardActions.
std::vector<TrophyRoad::Step> TrophyRoad::Steps(const WorldsData& worlds) {
  std::vector<Step> steps;
  // A catalogue with fewer leagues shortens the road, and leagues beyond the limit are left out.
  const int leagues = std::min(Leagues, static_cast<int>(worlds.leagues.size()));
  for (int l = 0; l < leagues; ++l)
    for (const WorldData& world : worlds.leagues[static_cast<size_t>(l)].worlds)
      for (const ArenaData& arena : world.arenas) steps.push_back({l, world.id, arena.id});
  return steps;
}

// League and world id are both compared, so a world id that repeats in another league does not
// match there. A world without arenas has no step and gives -1 as well.
int TrophyRoad::FirstStepOfWorld(const WorldsData& worlds, int league, int32_t worldId) {
  const std::vector<Step> steps = Steps(worlds);
  for (size_t k = 0; k < steps.size(); ++k)
    if (steps[k].league == league && steps[k].worldId == worldId) return static_cast<int>(k);
  return -1;
}

bool TrophyRoad::IsStepComplete(const Step& step) {
  return Core::Player && Core::Player->IsArenaComplete(step.arenaId, step.league);
}

int TrophyRoad::Taken(Track track) {
  if (!Core::Player) return 0;
  const PlayerBalanceNew& b = Core::Player->NewBalance();
  // The count doubles as the next index: with steps 0 and 1 taken it is 2.
  return track == Track::Free ? b.TrophyRoadLastFreeRewardTaken() : b.TrophyRoadLastVipRewardTaken();
}

const Reward* TrophyRoad::RewardAt(Track track, int k) {
  if (!Core::GameData || k < 0) return nullptr;
  const auto& list =
      track == Track::Free ? Core::GameData->TrophyRoad.freeRewards : Core::GameData->TrophyRoad.vipRewards;
  // The pointer leads into the catalogue's own list, so callers must not free it or keep it past a
  // change of the catalogue.
  return static_cast<size_t>(k) < list.size() ? &list[static_cast<size_t>(k)] : nullptr;
}

bool TrophyRoad::CanTake(Track track, int k) {
  // Comparing k with the counter forces the order: with two steps taken only k = 2 passes, so
  // neither a repeat nor a skip is possible.
  if (!Core::Player || !Core::GameData || k != Taken(track) || !RewardAt(track, k)) return false;
  if (track == Track::Vip && !Core::Player->NewBalance().VipActive()) return false;
  const std::vector<Step> steps = Steps(Core::GameData->Worlds);
  // Rewards listed beyond the last arena have no step and cannot be taken.
  return static_cast<size_t>(k) < steps.size() && IsStepComplete(steps[static_cast<size_t>(k)]);
}

bool TrophyRoad::Take(Track track, int k) {
  if (!CanTake(track, k)) return false;
  PlayerBalanceNew& b = Core::Player->NewBalance();
  // The counter moves before listeners run and before the grant, so a nested attempt at the same k
  // already fails in CanTake.
  if (track == Track::Free)
    b.setTrophyRoadLastFreeRewardTaken(k + 1);
  else
    b.setTrophyRoadLastVipRewardTaken(k + 1);
  Core::Player->CallOnChanged(PlayerDataField::Balance);
  // The dereference relies on CanTake having found a reward at k.
  RewardActions::Take(*RewardAt(track, k), true, track == Track::Free ? "trophy_road" : "trophy_road_vip");
  return true;
}

bool TrophyRoad::HasNotTakenRewards() {
  if (!Core::Player || !Core::GameData) return false;
  // The steps of Steps(), walked in place: this runs at every change of the profile, in matches
  // too, and builds no list.
  const WorldsData& worlds = Core::GameData->Worlds;
  const bool vip = Core::Player->NewBalance().VipActive();
  const int leagues = std::min(Leagues, static_cast<int>(worlds.leagues.size()));
  int k = 0;
  for (int l = 0; l < leagues; ++l)
    for (const WorldData& world : worlds.leagues[static_cast<size_t>(l)].worlds)
      for (const ArenaData& arena : world.arenas) {
        // The walk ends at the first incomplete arena, so steps after it are not looked at even if
        // their arenas are complete.
        if (!IsStepComplete({l, world.id, arena.id})) return false;
        const int next = k + 1;
        // Step k is untaken while the counter is below k + 1: with two taken, k = 1 fails (2 < 2)
        // and k = 2 passes (2 < 3). A step without a reward is passed over.
        if (Taken(Track::Free) < next && RewardAt(Track::Free, k)) return true;
        if (vip && Taken(Track::Vip) < next && RewardAt(Track::Vip, k)) return true;
        // k must advance once per arena, in the order of Steps(), to stay aligned with the reward
        // lists.
        ++k;
      }
  return false;
}

}  // namespace volley
