// ProfileStartUp: the profile's part of start-up: the registry's profile and its clean-up.
#pragma once

#include <cstdint>
#include <vector>

namespace volley {

class PlayerData;

// Start-up step A1: a new, empty profile in Core::Player, owned here until the next call (the
// previous one, after a profile reset, is destroyed then). Also installs the hooks through which
// lower layers reach it: PlayerTimers::RecordBalanceChange (a Balance change) and
// WorldsData::PlayerLeagueIndex (the league being played).
PlayerData& CreateRegistryProfile();

// Removes repeated ids, keeping the first of each in its place; linear in the list's length.
void RemoveDuplicateSkins(std::vector<int32_t>& skins);

// The profile clean-up of start-up (steps B8 and E4), in order: duplicate skins removed and every
// field brought inside its bound (ProfileLimits; logged); the balance migration; duplicate
// owned skins removed (the first of each kept); the application version stored in `vv`; the
// inventory's OptimizeItems, OptimizeIds and CheckCurrentEquip; the quests, timers and stats
// migrations; CheckLeagueComplete.
void RunProfileCleanUp(PlayerData& player);

}  // namespace volley
