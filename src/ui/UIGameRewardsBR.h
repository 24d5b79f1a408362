// UIGameRewardsBR: the rewards screen after a Battle Royale match: pay by place and kills.
#pragma once

#include "ui/UIGameRewards.h"

namespace volley {

// Children besides the shared ones: "panel/place" ("#{0}"), "panel/kills", "panel/name".
class UIGameRewardsBR : public UIGameRewards {
 public:
  UIGameRewardsBR();

  // 150, 100, 80, 70, 40 for places 1 to 5; 10 for any other place (0, unset, included).
  static int32_t PlaceBase(int32_t place);
  // base + trunc(ceil(killsFactor × kills)), plus trunc(S × that). Time plays no part.
  static int32_t Experience(const CharacterStats& stats, const GameRewardData& data, float skinsBonus);

 protected:
  void compute(const CharacterStats& stats, const GameRewardData& data) override;
  const char* itemSuffix() const override { return "battleroyale"; }
  const char* adsSource() const override { return "game_reward_battle_royale"; }
  float homeDelay() const override { return 0.5f; }
  bool reportsAliveSeconds() const override { return false; }
};

}  // namespace volley
