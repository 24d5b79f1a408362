// PlayerStatsLight: counting opened chests.
#include "profile/PlayerStatsLight.h"

#include "core/Core.h"
#include "profile/PlayerData.h"
#include "profile/ProfileLimits.h"

namespace volley {

// Keeps the match and chest counters through limits::AddCounter; only the chest path reports its
// change itself.
void PlayerStatsLight::AddGamePlayed() { g = limits::AddCounter(g, 1); }

void PlayerStatsLight::AddOpenedChest(MoneyType keyType) {
  if (keyType == MoneyType::Key2)
    b = limits::AddCounter(b, 1);
  else if (keyType == MoneyType::Key1)
    a = limits::AddCounter(a, 1);
  // Without a registry profile the counter has still moved, but no change is recorded.
  if (Core::Player) Core::Player->CallOnChanged(PlayerDataField::Balance);
}

}  // namespace volley
