// PlayerStatsLight: counting opened chests.
#include "profile/PlayerStatsLight.h"

#include "core/Core.h"
#include "profile/PlayerData.h"

namespace volley {

void PlayerStatsLight::AddOpenedChest(MoneyType keyType) {
  if (keyType == MoneyType::Key2) b += 1;
  else if (keyType == MoneyType::Key1) a += 1;
  if (Core::Player) Core::Player->CallOnChanged(PlayerDataField::Balance);
}

}  // namespace volley
