// MatchScreens: the in-match screens the fight talks to, behind one interface that the
// composition root fills (the interface layer sits above the fight and cannot be included here).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "catalogues/KillEffectSettings.h"

namespace volley {

class Character;
class PerksProgress;
class PlayerDataUI;
enum class PerkType : int32_t;
enum class GameBonusType : int32_t;
enum class LifeOfferType : int32_t;
enum class MatchUiState : int32_t;

// This base is the fight without an interface: every call is skipped and the questions get the
// answers a game without screens needs (no label, every tutorial step done). The app installs
// the game's screens once at start-up (MatchScreens::Install); they outlive every match. Main
// thread only.
class MatchScreens {
 public:
  virtual ~MatchScreens() = default;

  virtual PlayerDataUI* GetPlayerUI(Character& /*character*/) { return nullptr; }
  virtual void PanelShow(PlayerDataUI& /*panel*/, bool /*show*/) {}
  virtual void PanelSetName(PlayerDataUI& /*panel*/, const std::string& /*name*/) {}
  virtual void PanelSetHealth(PlayerDataUI& /*panel*/, int64_t /*health*/, int64_t /*maxHealth*/, bool /*isBot*/) {}
  virtual void PanelSetPoison(PlayerDataUI& /*panel*/, float /*poison*/, float /*candyPoison*/) {}
  virtual void PanelLevelUp(PlayerDataUI& /*panel*/) {}
  virtual void PanelPowerUps(PlayerDataUI& /*panel*/, bool /*regen*/, bool /*haste*/, bool /*quad*/) {}

  virtual void SetReloadProgress(float /*progress*/) {}
  virtual void ShowEffect(EffectType /*effect*/) {}
  virtual void KillVignette() {}
  virtual void ShowPerkAnimation(PerkType /*perk*/, const std::string& /*before*/, const std::string& /*after*/) {}
  virtual void ShowDamage(int64_t /*damage*/, bool /*isCritical*/, const glm::vec3& /*position*/) {}
  virtual void ShowStreak(const std::string& /*killerName*/, EffectType /*streak*/) {}
  virtual void ShowKill(const std::string& /*killer*/, const std::string& /*victim*/, int /*weaponId*/) {}
  virtual void ChoosePerkShow(PerksProgress& /*progress*/, Character& /*character*/) {}
  virtual void ChoosePerkResetOrder() {}
  virtual void ChoosePerkHide() {}
  // The perk choice is open and settled, so a tap on a cell would take it.
  virtual bool PerkChoiceReady() { return false; }
  // Taps cell `cell` (0 … 2) of the open perk choice; false when nothing was taken.
  virtual bool ChoosePerk(int /*cell*/) { return false; }
  virtual void BattleRoyaleWait() {}
  virtual void BattleRoyaleCountDown() {}
  virtual void UpdateBattleRoyaleNumbers(int /*alive*/, int /*kills*/) {}
  virtual void SetUiState(MatchUiState /*state*/) {}
  // False when there is no lobby screen to start from (the caller then starts the match itself).
  virtual bool StartTheGame() { return false; }

  virtual bool InputTutorialMoveDone() { return true; }
  virtual bool InputTutorialFireDone() { return true; }
  virtual void InputTutorialShowMoveStep() {}
  virtual void InputTutorialShowFireStep() {}
  virtual void InputTutorialShowKillStep() {}
  virtual void InputTutorialSetFireDone() {}
  virtual void InputTutorialHide() {}

  // The advertising popups. Each returns false when its screen is missing.
  virtual bool ShowLifeForAds(Character& /*player*/, LifeOfferType /*type*/, int /*hardRespawnsTaken*/) {
    return false;
  }
  virtual bool ShowGameBonusAds(GameBonusType /*type*/, std::function<void()> /*success*/) { return false; }
  // The player's answer given on the open second-life popup as a finger would: a revive asks for
  // the video (an advertisement offer) or pays (a hard-currency offer it can afford), and is
  // declined otherwise. False when there is no open popup to answer on.
  virtual bool AnswerLifeForAds(bool /*revive*/) { return false; }
  virtual void HideLifeForAds() {}
  virtual void HideGameBonusAds() {}
  virtual void HideAdsLoading() {}

  // The installed screens, or the base; null puts the base back.
  static void Install(MatchScreens* screens);
  static MatchScreens& Get();
};

}  // namespace volley
