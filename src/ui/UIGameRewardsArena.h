// UIGameRewardsArena: the rewards screen after an arena of the campaign, with the equipment's
// gold and experience bonuses, the first level-up rule, a new world and the restart of the world.
#pragma once

#include "catalogues/PerkType.h"
#include "ui/UIGameRewards.h"

namespace volley::engine {
class Image;
}

namespace volley {

// Children besides the shared ones: "panel/time", "panel/kills", "panel/level",
// "panel/goldBonus", "panel/victory", "panel/btnNewWorld", "panel/energyPrice" (a text, tinted
// red while the player's energy cannot pay a match).
class UIGameRewardsArena : public UIGameRewards {
 public:
  static constexpr float FirstLevelUpFactor = 1.2f;
  static constexpr int RatePromptKills = 10;  // more kills than this ask for a rating on going home

  bool firstLevelUp = false;

  UIGameRewardsArena();
  void Init() override;
  void update() override;
  void onClickNewWorldUnlocked();

  struct Payout {
    int32_t exp = 0;
    int32_t soft = 0;
    bool firstLevelUp = false;
  };
  // The arena's pay-out for the player at profile `level`, with the gold bonus G and the
  // experience bonus X (a bonus of 0 or less counts as 1: no bonus, and no division by it).
  static Payout Compute(const CharacterStats& stats, const GameRewardData& data, float goldBonus, float expBonus,
                        int32_t profileLevel, int32_t expForFirstLevel);

 protected:
  void compute(const CharacterStats& stats, const GameRewardData& data) override;
  const char* itemSuffix() const override { return "arena"; }
  const char* adsSource() const override { return "game_reward_arena"; }
  void afterShow() override;
  void afterAdsPaid() override;
  void afterHome() override;
  void restart() override;

 private:
  void tintEnergy();

  engine::Button* btnNewWorld_ = nullptr;
  engine::Text* energyPrice_ = nullptr;
};

// The value of a bonus perk at the total level the equipped items give it (its first entry when
// none does); 1 without a catalogue or a profile.
float EquippedPerkValue(PerkType type);

}  // namespace volley
