// UIGameRewardsIO: the rewards screen after an IO match (and a boss fight, which pays the same way).
#pragma once

#include "ui/UIGameRewards.h"

namespace volley {

// Children besides the shared ones: "panel/time", "panel/kills", "panel/level",
// "panel/weaponBonus" (always "0%"), "panel/skinsBonus".
class UIGameRewardsIO : public UIGameRewards {
 public:
  UIGameRewardsIO();

  // The match's experience with the skins income bonus S (a fraction): the base experience plus
  // trunc(S × it), or the short match's draw without a bonus.
  static int32_t Experience(const CharacterStats& stats, const GameRewardData& data, float skinsBonus);

 protected:
  void compute(const CharacterStats& stats, const GameRewardData& data) override;
  const char* itemSuffix() const override { return "io"; }
  const char* adsSource() const override { return "game_reward_io"; }
};

// The skins income bonus of the profile's owned skins (0 without a catalogue or profile).
float SkinsIncomeBonus();
// ceil(factor × exp) as the pay-outs store it.
int32_t SoftFromExperience(float expToSoftFactor, int32_t exp);

}  // namespace volley
