// UIGameRewardsBR: the Battle Royale pay-out and its fields.
#include "ui/UIGameRewardsBR.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "catalogues/GameRewardData.h"
#include "match/CharacterStats.h"
#include "ui/UIGameRewardsIO.h"
#include "ui/UIWidgets.h"

namespace volley {

// Pays a Battle Royale match by final place and kills, without the shared time-based experience.
// The shared Show calls compute, which gets the experience from Experience and then the currency
// from that result, so the two must stay in this order.
UIGameRewardsBR::UIGameRewardsBR() { AddMode(GameMode::BattleRoyale); }

int32_t UIGameRewardsBR::PlaceBase(int32_t place) {
  switch (place) {
    case 1:
      return 150;
    case 2:
      return 100;
    case 3:
      return 80;
    case 4:
      return 70;
    case 5:
      return 40;
    default:
      return 10;
  }
}

int32_t UIGameRewardsBR::Experience(const CharacterStats& stats, const GameRewardData& data, float skinsBonus) {
  const float kills = std::ceil(data.killsFactor * static_cast<float>(stats.Kills));
  int64_t b = PlaceBase(stats.BattleRoyalePlace);
  // Capped before the cast, since a huge float would not fit the integer. A negative or invalid
  // kill term is left out.
  if (kills > 0.0f) b += static_cast<int64_t>(std::min(kills, 2147483520.0f));
  b += static_cast<int64_t>(skinsBonus * static_cast<float>(b));
  return static_cast<int32_t>(std::clamp<int64_t>(b, 0, std::numeric_limits<int32_t>::max()));
}

void UIGameRewardsBR::compute(const CharacterStats& stats, const GameRewardData& data) {
  totalExpReward = Experience(stats, data, SkinsIncomeBonus());
  totalSoftReward = SoftFromExperience(data.expToSoftFactor, totalExpReward);
  SetText(field("panel/place"), "#" + std::to_string(stats.BattleRoyalePlace));
  SetText(field("panel/kills"), std::to_string(stats.Kills));
  SetText(field("panel/name"), stats.PlayerName);
}

}  // namespace volley
