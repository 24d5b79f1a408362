// UIGameRewardsIO: the IO pay-out and its fields.
#include "ui/UIGameRewardsIO.h"

#include <cmath>
#include <limits>
#include <string>

#include "catalogues/GameData.h"
#include "core/Core.h"
#include "match/CharacterStats.h"
#include "profile/PlayerData.h"
#include "ui/UIText.h"
#include "ui/UIWidgets.h"

namespace volley {

// Pays IO matches and boss fights from the shared base experience plus a bonus for owned skins,
// and supplies the skins bonus and currency rounding that the Battle Royale screen also uses. The
// bonus is a fraction looked up by the number of skins owned, and currency is derived from the
// final experience.
float SkinsIncomeBonus() {
  if (!Core::GameData || !Core::Player) return 0.0f;
  return Core::GameData->SkinsBonus.GetCurrentBonus(static_cast<int>(Core::Player->NewBalance().Skins().size()));
}

int32_t SoftFromExperience(float expToSoftFactor, int32_t exp) {
  // Rounds up, so any positive product pays at least 1: 175 experience at a factor of 0.5 gives
  // 88.
  const float soft = std::ceil(expToSoftFactor * static_cast<float>(exp));
  if (!(soft > 0.0f)) return 0;  // a negative factor or not a number pays nothing
  if (soft >= 2147483520.0f) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(soft);
}

UIGameRewardsIO::UIGameRewardsIO() {
  AddMode(GameMode::IO);
  AddMode(GameMode::BossFight);
}

int32_t UIGameRewardsIO::Experience(const CharacterStats& stats, const GameRewardData& data, float skinsBonus) {
  int32_t e = BaseExperience(stats, data);
  // Uses the same five-second limit as BaseExperience, so the random draw goes out without a
  // bonus. Change both together.
  if (Seconds(stats) < 5) return e;
  // With 140 experience and a bonus of 0.25 this adds 35, for 175.
  const int64_t bonus = static_cast<int64_t>(skinsBonus * static_cast<float>(e));
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{e} + bonus, 0, std::numeric_limits<int32_t>::max()));
}

void UIGameRewardsIO::compute(const CharacterStats& stats, const GameRewardData& data) {
  const float s = SkinsIncomeBonus();
  totalExpReward = Experience(stats, data, s);
  totalSoftReward = SoftFromExperience(data.expToSoftFactor, totalExpReward);
  SetText(field("panel/time"), FormatTime(Seconds(stats)));
  SetText(field("panel/kills"), std::to_string(stats.Kills));
  SetText(field("panel/level"), std::to_string(stats.Level + 1));
  SetText(field("panel/weaponBonus"), "0%");
  SetText(field("panel/skinsBonus"), std::to_string(static_cast<int>(s * 100.0f)) + "%");
}

}  // namespace volley
