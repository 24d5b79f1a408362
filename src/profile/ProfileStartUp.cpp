// ProfileStartUp: the registry's profile, its hooks, and the start-up clean-up.
#include "profile/ProfileStartUp.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "catalogues/WorldsData.h"
#include "core/Core.h"
#include "core/PlayerTimers.h"
#include "platform/engine/Application.h"
#include "profile/PlayerData.h"

namespace volley {

namespace {

std::unique_ptr<PlayerData>& registryProfile() {
  static std::unique_ptr<PlayerData> profile;
  return profile;
}

}  // namespace

PlayerData& CreateRegistryProfile() {
  std::unique_ptr<PlayerData>& owned = registryProfile();
  owned = std::make_unique<PlayerData>();
  Core::Player = owned.get();
  PlayerTimers::RecordBalanceChange = [] {
    if (Core::Player) Core::Player->CallOnChanged(PlayerDataField::Balance);
  };
  WorldsData::PlayerLeagueIndex = [] { return Core::Player ? Core::Player->NewBalance().currentLeague() : 0; };
  return *owned;
}

void RunProfileCleanUp(PlayerData& player) {
  player.BalanceMigration();
  if (std::optional<std::vector<int32_t>>& skins = player.NewBalance().ss) {
    std::vector<int32_t> unique;
    for (int32_t id : *skins)
      if (std::find(unique.begin(), unique.end(), id) == unique.end()) unique.push_back(id);
    *skins = std::move(unique);
  }
  player.NewBalance().vv = engine::Application::version();
  if (player.Equipment) {
    player.Equipment->OptimizeItems();
    player.Equipment->OptimizeIds();
    player.Equipment->CheckCurrentEquip();
  }
  player.QuestsMigration();
  player.TimersMigration();
  player.StatsMigration();
  player.CheckLeagueComplete();
}

}  // namespace volley
