// GameMatchScreens: the fight's calls on the in-match screens, answered by the UI root.
#pragma once

#include "match/MatchScreens.h"

namespace volley {

// Reads Core::UI at every call (MatchServices only calls while it is filled); a screen the root
// lacks skips its call. Installed once by the composition root; lives for the process.
class GameMatchScreens : public MatchScreens {
 public:
  PlayerDataUI* GetPlayerUI(Character& character) override;
  void PanelShow(PlayerDataUI& panel, bool show) override;
  void PanelSetName(PlayerDataUI& panel, const std::string& name) override;
  void PanelSetHealth(PlayerDataUI& panel, int64_t health, int64_t maxHealth, bool isBot) override;
  void PanelSetPoison(PlayerDataUI& panel, float poison, float candyPoison) override;
  void PanelLevelUp(PlayerDataUI& panel) override;
  void PanelPowerUps(PlayerDataUI& panel, bool regen, bool haste, bool quad) override;

  void SetReloadProgress(float progress) override;
  void ShowEffect(EffectType effect) override;
  void KillVignette() override;
  void ShowPerkAnimation(PerkType perk, const std::string& before, const std::string& after) override;
  void ShowDamage(int64_t damage, bool isCritical, const glm::vec3& position) override;
  void ShowStreak(const std::string& killerName, EffectType streak) override;
  void ShowKill(const std::string& killer, const std::string& victim, int weaponId) override;
  void ChoosePerkShow(PerksProgress& progress, Character& character) override;
  void ChoosePerkResetOrder() override;
  void ChoosePerkHide() override;
  bool PerkChoiceReady() override;
  bool ChoosePerk(int cell) override;
  void BattleRoyaleWait() override;
  void BattleRoyaleCountDown() override;
  void UpdateBattleRoyaleNumbers(int alive, int kills) override;
  void SetUiState(MatchUiState state) override;
  bool StartTheGame() override;

  bool InputTutorialMoveDone() override;
  bool InputTutorialFireDone() override;
  void InputTutorialShowMoveStep() override;
  void InputTutorialShowFireStep() override;
  void InputTutorialShowKillStep() override;
  void InputTutorialSetFireDone() override;
  void InputTutorialHide() override;

  bool ShowLifeForAds(Character& player, LifeOfferType type, int hardRespawnsTaken) override;
  bool AnswerLifeForAds(bool revive) override;
  void HideLifeForAds() override;
  bool ShowGameBonusAds(GameBonusType type, std::function<void()> success) override;
  void HideGameBonusAds() override;
  void HideAdsLoading() override;
};

}  // namespace volley
