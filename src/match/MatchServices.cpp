#include "match/MatchServices.h"

#include "core/Core.h"

namespace volley {

// Each line: skipped while the service's slot is empty; the real call goes after the check.

void MatchServices::PlayClipAt(const std::string&, const glm::vec3&) { if (!Core::Audio) return; }
void MatchServices::PlayInterfaceSound(std::string_view) { if (!Core::Audio) return; }

void MatchServices::QuestTrigger(QuestType, int) { if (!Core::Quests) return; }
void MatchServices::QuestTrigger(QuestType, int, int) { if (!Core::Quests) return; }
void MatchServices::AchAddThrow() { if (!Core::Achivements) return; }
void MatchServices::AchAddKill() { if (!Core::Achivements) return; }
void MatchServices::AchStreak(EffectType) { if (!Core::Achivements) return; }

bool MatchServices::IsRewardedVideoReady() { if (!Core::Ads) return false; return false; }
void MatchServices::ShowLifeForAds(Character&, LifeOfferType, int) { if (!Core::UI) return; }
void MatchServices::ShowGameBonusAds(GameBonusType, std::function<void()>) { if (!Core::UI) return; }
void MatchServices::HideGameBonusAds() { if (!Core::UI) return; }
void MatchServices::HideAdsLoading() { if (!Core::UI) return; }

void MatchServices::GameFailed(int) { if (!Core::Analytics) return; }
void MatchServices::TutorialStepEvent(std::string_view) { if (!Core::Analytics) return; }
void MatchServices::SendSkillUpgrade(PerkType, int, bool, int, int) { if (!Core::Analytics) return; }
void MatchServices::SendDeathEvent(int) { if (!Core::Analytics) return; }
void MatchServices::GameLoaded(std::string_view) { if (!Core::Analytics) return; }
void MatchServices::SendEvent(std::string_view, const std::string*, int) { if (!Core::Analytics) return; }

PlayerDataUI* MatchServices::GetPlayerUI(Character&) { if (!Core::UI) return nullptr; return nullptr; }
void MatchServices::PanelShow(PlayerDataUI* panel, bool) { if (!panel) return; }
void MatchServices::PanelSetName(PlayerDataUI* panel, const std::string&) { if (!panel) return; }
void MatchServices::PanelSetHealth(PlayerDataUI* panel, int64_t, int64_t, bool) { if (!panel) return; }
void MatchServices::PanelSetPoison(PlayerDataUI* panel, float, float) { if (!panel) return; }
void MatchServices::PanelLevelUp(PlayerDataUI* panel) { if (!panel) return; }
void MatchServices::PanelPowerUps(PlayerDataUI* panel, bool, float, bool, float, bool, float) { if (!panel) return; }
void MatchServices::SetReloadProgress(float) { if (!Core::UI) return; }
void MatchServices::ShowEffect(EffectType) { if (!Core::UI) return; }
void MatchServices::KillVignette() { if (!Core::UI) return; }
void MatchServices::ShowPerkAnimation(const std::string&, const std::string&) { if (!Core::UI) return; }
void MatchServices::ShowDamage(int64_t, bool, const glm::vec3&) { if (!Core::UI) return; }
void MatchServices::ShowStreak(const std::string&, EffectType) { if (!Core::UI) return; }
void MatchServices::ShowKill(const std::string&, const std::string&, int) { if (!Core::UI) return; }
void MatchServices::LevelProgressEmit(int, const glm::vec3&) { if (!Core::UI) return; }
void MatchServices::ChoosePerkShow(PerksProgress&, Character&) { if (!Core::UI) return; }
void MatchServices::ChoosePerkResetOrder() { if (!Core::UI) return; }
void MatchServices::ChoosePerkHide() { if (!Core::UI) return; }
void MatchServices::BattleRoyaleWait() { if (!Core::UI) return; }
void MatchServices::BattleRoyaleCountDown() { if (!Core::UI) return; }
void MatchServices::SetUiState(MatchUiState) { if (!Core::UI) return; }
// Without the lobby screen the match starts the way its play button starts it: 0.2 s later.
void MatchServices::StartTheGame() { if (!Core::UI) { Core::WaitBefore(0.2f, [] { Core::StartGame(false); }); return; } }
// Without the overlay every step counts as done, so no tutorial step is waited for.
bool MatchServices::InputTutorialMoveDone() { if (!Core::UI) return true; return true; }
bool MatchServices::InputTutorialFireDone() { if (!Core::UI) return true; return true; }
void MatchServices::InputTutorialShowMoveStep() { if (!Core::UI) return; }
void MatchServices::InputTutorialShowFireStep() { if (!Core::UI) return; }
void MatchServices::InputTutorialShowKillStep() { if (!Core::UI) return; }
void MatchServices::InputTutorialSetFireDone() { if (!Core::UI) return; }
void MatchServices::InputTutorialHide() { if (!Core::UI) return; }

// --- modes (Arena, Battle Royale)
void MatchServices::UpdateBattleRoyaleNumbers(int, int) { if (!Core::UI) return; }
void MatchServices::ArenaComplete(int, int, int) { if (!Core::Analytics) return; }
void MatchServices::ShowNextArenaAlert(int, int) { if (!Core::UI) return; }

}  // namespace volley
