// ProfileStartUp: the registry's profile, its hooks, and the start-up clean-up.
#include "profile/ProfileStartUp.h"

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

#include "catalogues/WorldsData.h"
#include "core/Core.h"
#include "core/PlayerTimers.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "profile/PlayerData.h"
#include "profile/ProfileLimits.h"

namespace volley {

namespace {

// Owns the profile that Core::Player points at and puts a loaded profile in order at start-up. The
// owner is a function-local static, built on first use; CreateRegistryProfile fills it and
// installs hooks for the lower layers. RunProfileCleanUp then works on the profile it is given,
// and its steps depend on their order: repetitions go first, then bounds, then the migrations.
std::unique_ptr<PlayerData>& registryProfile() {
  static std::unique_ptr<PlayerData> profile;
  return profile;
}

}  // namespace

PlayerData& CreateRegistryProfile() {
  std::unique_ptr<PlayerData>& owned = registryProfile();
  // The new profile is built before the assignment destroys the old one. A reference kept to the
  // previous profile dangles from here on.
  owned = std::make_unique<PlayerData>();
  Core::Player = owned.get();
  // The hooks look Core::Player up at each call instead of capturing the profile, so they follow a
  // replacement and tolerate null.
  PlayerTimers::RecordBalanceChange = [] {
    if (Core::Player) Core::Player->CallOnChanged(PlayerDataField::Balance);
  };
  WorldsData::PlayerLeagueIndex = [] { return Core::Player ? Core::Player->NewBalance().currentLeague() : 0; };
  return *owned;
}

void RemoveDuplicateSkins(std::vector<int32_t>& skins) {
  std::unordered_set<int32_t> seen;
  // The cap keeps a damaged, huge list from reserving a huge table up front; the set still grows
  // past it when needed.
  seen.reserve(std::min<size_t>(skins.size(), limits::MaxSkins));
  // Compacts in place: `kept` never passes the reading position, so no unread id is overwritten.
  // [5, 3, 5, 7] becomes [5, 3, 7].
  size_t kept = 0;
  for (const int32_t id : skins)
    if (seen.insert(id).second) skins[kept++] = id;
  skins.resize(kept);
}

void RunProfileCleanUp(PlayerData& player) {
  // Duplicates go before the bounds are applied, so that a list long only through its
  // repetitions keeps every skin the player owns.
  if (player.BalanceSave && player.BalanceSave->ss) RemoveDuplicateSkins(*player.BalanceSave->ss);
  if (player.Skins) RemoveDuplicateSkins(*player.Skins);
  // The check only reads, so a default name is drawn just when something has to be clamped. The
  // findings are then replaced by what the clamp changed, and that is what gets logged.
  BoundsFindings findings = CheckProfileBounds(player);
  if (!findings.empty()) findings = ClampProfileToBounds(player, PlayerData::DrawDefaultName());
  if (!findings.empty())
    engine::Log::warning("The profile held values outside their bounds; they were brought inside: " +
                         JoinFindings(findings));
  player.BalanceMigration();
  if (std::optional<std::vector<int32_t>>& skins = player.NewBalance().ss) RemoveDuplicateSkins(*skins);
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
