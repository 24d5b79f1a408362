// MatchServices: the calls the fight and the match make on screens, sounds, quests, achievements,
// advertising and analytics.
#pragma once

// Sounds, advertising and analytics go to their registry slots (Core::Audio, Core::Ads,
// Core::Analytics); the screens go through MatchScreens, which the app installs, once the UI root
// is in Core::UI. While a slot is empty its calls are skipped (or give the fallback written beside
// them) and the rest of each rule runs; quests and achievements go to Core::Quests and
// Core::Achivements the same way. Every function is a forward with no other logic.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "catalogues/KillEffectSettings.h"
#include "catalogues/QuestType.h"

namespace volley {

class Character;
class PerksProgress;
class PlayerDataUI;
enum class PerkType : int32_t;

// The island bonus popup's kinds (UIConfirmGameBonusAds).
enum class GameBonusType : int32_t { Heal = 0, Perk = 1, Damage = 2, MaxHealth = 3 };
// The second-life popup's kinds (UILifeForAds.PopupType).
enum class LifeOfferType : int32_t { Ads = 0, HardMoney = 1 };
// The UI states a match switches to (UIState).
enum class MatchUiState : int32_t { Game = 0, GameRewards = 1 };

struct MatchServices {
  // --- sounds (Core::Audio): a clip of the catalogues at a world position; an interface sound
  static void PlayClipAt(const std::string& clip, const glm::vec3& position);
  static void PlayInterfaceSound(std::string_view sound);  // "CollectGem", "Death", "Respawn", "LevelUp"

  // --- quests and achievements (Core::Quests, Core::Achivements)
  static void QuestTrigger(QuestType type, int value);
  static void QuestTrigger(QuestType type, int value, int param);  // with a weapon id
  static void AchAddThrow();
  static void AchAddKill();
  static void AchStreak(EffectType streak);  // DoubleKill, TripleKill, MegaKill, Butcher

  // --- advertising (Core::Ads): absent counts as no video ready
  static bool IsRewardedVideoReady();
  // UILifeForAds.Show: the second-life popup; the answer comes back as Character::AdsForLife.
  static void ShowLifeForAds(Character& player, LifeOfferType type, int hardRespawnsTaken);
  // UIConfirmGameBonusAds.Show; `success` runs when the video was watched.
  static void ShowGameBonusAds(GameBonusType type, std::function<void()> success);
  static void HideGameBonusAds();
  static void HideAdsLoading();
  // The player's own answer to the second-life offer (the autopilot's). With the popup open it
  // is given there, so a revive is only ever a watched video or a paid one; without screens it
  // reaches the fighter directly.
  static void AnswerLifeOffer(Character& player, bool revive);

  // --- analytics (Core::Analytics)
  static void GameFailed(int reason);
  static void TutorialStepEvent(std::string_view step);
  static void SendSkillUpgrade(PerkType perk, int gameMode, bool online, int gameLevel, int gamesPlayed);
  static void SendDeathEvent(int arenaId);
  static void GameLoaded(std::string_view mode);
  // "player_battle_finish" and "player_battle_start": the event name and its values in order.
  static void SendEvent(std::string_view name, const std::string* values, int count);

  // --- the in-match screen and its pieces (Core::UI)
  static PlayerDataUI* GetPlayerUI(Character& character);  // null while there is no screen
  static void PanelShow(PlayerDataUI* panel, bool show);
  static void PanelSetName(PlayerDataUI* panel, const std::string& name);
  static void PanelSetHealth(PlayerDataUI* panel, int64_t health, int64_t maxHealth, bool isPlayer);
  static void PanelSetPoison(PlayerDataUI* panel, float poison, float candyPoison);
  static void PanelLevelUp(PlayerDataUI* panel);
  static void PanelPowerUps(PlayerDataUI* panel, bool regen, float regenLeft, bool haste, float hasteLeft, bool quad,
                            float quadLeft);
  static void SetReloadProgress(float progress);
  static void ShowEffect(EffectType effect);
  static void KillVignette();
  static void ShowPerkAnimation(PerkType perk, const std::string& before, const std::string& after);
  static void ShowDamage(int64_t damage, bool isCritical, const glm::vec3& position);
  static void ShowStreak(const std::string& killerName, EffectType streak);
  static void ShowKill(const std::string& killer, const std::string& victim, int weaponId);
  static void LevelProgressEmit(int sparks, const glm::vec3& position);
  static void ChoosePerkShow(PerksProgress& progress, Character& character);
  static void ChoosePerkResetOrder();
  static void ChoosePerkHide();
  // The player's own choice on the perk panel (the autopilot's): ready once the roll settled.
  static bool PerkChoiceReady();
  static bool ChoosePerk(int cell);
  static void BattleRoyaleWait();
  static void BattleRoyaleCountDown();
  static void SetUiState(MatchUiState state);
  static void StartTheGame();  // UILobby.StartTheGame(false, false)
  // The input tutorial overlay (first launch): steps and the overlay itself.
  static bool InputTutorialMoveDone();
  static bool InputTutorialFireDone();
  static void InputTutorialShowMoveStep();
  static void InputTutorialShowFireStep();
  static void InputTutorialShowKillStep();
  static void InputTutorialSetFireDone();
  static void InputTutorialHide();

  // --- modes (Arena, Battle Royale)
  static void UpdateBattleRoyaleNumbers(int alive, int kills);                    // UIGame.UpdateBattleRoyaleNumbers
  static void ArenaComplete(int arenaId, int worldId, int leagueId);              // "arena_complete"
  static void ShowNextArenaAlert(int completeArenaIndex, int totalArenasNumber);  // UINextArenaAlert.Show
};

}  // namespace volley
