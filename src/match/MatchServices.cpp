/*
 * Relays what the fight and the match ask for to whichever manager or screen layer is present, so
 * that callers need no null checks of their own. Sounds, quests, achievements, advertising and
 * analytics are reached through pointers in Core, tested again at each call, so a slot may be
 * filled or emptied between calls. Screen calls go through one installed MatchScreens pointer,
 * used while Core::UI is set; the panel calls depend instead on the panel pointer GetPlayerUI
 * handed out. Where a question needs an answer or a request needs an effect without screens, a
 * fallback stands beside the call.
 */
#include "match/MatchServices.h"

#include <array>
#include <utility>

#include "catalogues/PerkType.h"
#include "combat/Character.h"
#include "core/Core.h"
#include "match/GameMode.h"
#include "match/MatchScreens.h"
#include "meta/AchManager.h"
#include "meta/QuestsManager.h"
#include "services/AdsManager.h"
#include "services/Analytics.h"
#include "services/AudioManager.h"

namespace volley {

namespace {

// Not owned: nothing here deletes it, so the installed object has to outlive its use. Null means
// that Get answers with the base class.
MatchScreens* installedScreens = nullptr;

// The perk's name as the "skill_upgrade" event carries it: the enumeration's own spelling.
std::string_view perkName(PerkType perk) {
  // Indexed by the numeric value of PerkType, so the order has to follow the enumeration; a perk
  // inserted or moved there must move here too. Value 3, for example, gives "ReloadSpeed". The
  // array size is PerkTypeCount: too many names fail to compile, but too few leave empty names at
  // the end without a warning.
  static constexpr std::array<std::string_view, PerkTypeCount> Names = {
      "None",
      "ThrowDistance",
      "BulletSpeed",
      "ReloadSpeed",
      "BulletSize",
      "MoveSpeed",
      "Removed1",
      "BulletPlayersPenetration",
      "BulletObstaclesPenetration",
      "BulletPlayerRebound",
      "BulletObstaclesRebound",
      "ExtraBullet",
      "FiremodeSides",
      "FiremodeBack",
      "BulletWithAimAssist",
      "BulletPoison",
      "BulletElectric",
      "MaxHealth",
      "Damage",
      "CritChance",
      "Punch",
      "RotatingWeapon1",
      "Explosion",
      "BonusGold",
      "BonusExp",
      "BonusInGameExp",
      "HealOverTime",
      "LowerDamageFromWeapons",
      "LowerDamageFromPunches",
      "LowerDamageFromTraps",
      "LowerDamageFromPoison",
      "CandyPoison",
      "GiftForEveryone",
  };
  // The value is tested as a signed int before the cast to size_t, because -1 would turn into a
  // huge index. A value outside the table gives an empty name, and the event is still sent with
  // it.
  const int i = static_cast<int>(perk);
  return i >= 0 && i < PerkTypeCount ? Names[static_cast<size_t>(i)] : std::string_view{};
}

// The screens exist once the UI root is in its slot.
MatchScreens* screens() { return Core::UI ? &MatchScreens::Get() : nullptr; }

}  // namespace

// Replaces the pointer without touching the screens installed before; the caller keeps ownership
// of both.
void MatchScreens::Install(MatchScreens* screensToInstall) { installedScreens = screensToInstall; }

MatchScreens& MatchScreens::Get() {
  // Built on the first call and shared by every later one. The base class has no fields, so
  // nothing carries over from one match to the next. Callers always get a usable reference and
  // need no null check.
  static MatchScreens none;
  return installedScreens ? *installedScreens : none;
}

// --- sounds
void MatchServices::PlayClipAt(const std::string& clip, const glm::vec3& position) {
  if (Core::Audio) Core::Audio->PlayWorldAudio(clip, position);
}
void MatchServices::PlayInterfaceSound(std::string_view sound) {
  if (Core::Audio) Core::Audio->PlayUI(sound);
}

// --- quests and achievements
void MatchServices::QuestTrigger(QuestType type, int value) {
  if (Core::Quests) Core::Quests->Trigger(type, value);
}
// The overload with a parameter is a separate trigger on the quest manager; a caller uses one or
// the other for an event, since calling both would send two triggers.
void MatchServices::QuestTrigger(QuestType type, int value, int param) {
  if (Core::Quests) Core::Quests->Trigger(type, value, param);
}
void MatchServices::AchAddThrow() {
  if (Core::Achivements) Core::Achivements->AddThrow();
}
void MatchServices::AchAddKill() {
  if (Core::Achivements) Core::Achivements->AddKill();
}
// Takes the general effect type, so the caller can pass an effect without sorting it first: four
// streaks have an achievement call and any other value falls to the default and does nothing.
void MatchServices::AchStreak(EffectType streak) {
  if (!Core::Achivements) return;
  switch (streak) {
    case EffectType::DoubleKill:
      Core::Achivements->DoubleKill();
      break;
    case EffectType::TripleKill:
      Core::Achivements->TripleKill();
      break;
    case EffectType::MegaKill:
      Core::Achivements->MegaKill();
      break;
    case EffectType::Butcher:
      Core::Achivements->Butcher();
      break;
    default:
      break;
  }
}

// --- advertising
bool MatchServices::IsRewardedVideoReady() { return Core::Ads && Core::Ads->IsVideoReady(AdsPlacement::rewarded); }
void MatchServices::ShowLifeForAds(Character& player, LifeOfferType type, int hardRespawnsTaken) {
  if (MatchScreens* s = screens()) s->ShowLifeForAds(player, type, hardRespawnsTaken);
}
// Exactly one of the two routes takes the answer. If the screens accept it, the function returns
// at once, since calling the fighter as well would answer the offer twice. If there is no UI root,
// or the screens report that no popup took it, the answer goes to the fighter itself.
void MatchServices::AnswerLifeOffer(Character& player, bool revive) {
  if (MatchScreens* s = screens(); s && s->AnswerLifeForAds(revive)) return;
  player.AdsForLife(revive);
}
// The callback is moved on to the screens, which then decide when it runs. Without a UI root it is
// dropped uncalled, so no bonus may be counted on from this call alone.
void MatchServices::ShowGameBonusAds(GameBonusType type, std::function<void()> success) {
  if (MatchScreens* s = screens()) s->ShowGameBonusAds(type, std::move(success));
}
void MatchServices::HideGameBonusAds() {
  if (MatchScreens* s = screens()) s->HideGameBonusAds();
}
void MatchServices::HideAdsLoading() {
  if (MatchScreens* s = screens()) s->HideAdsLoading();
}

// --- analytics
void MatchServices::GameFailed(int reason) {
  if (Core::Analytics) Core::Analytics->GameFailed(reason);
}
void MatchServices::TutorialStepEvent(std::string_view step) {
  if (Core::Analytics) Core::Analytics->TutorialStepEvent(step);
}
// The mode arrives as a plain int and is cast back to GameMode for its name, so the caller has to
// pass a value of that enumeration. Both the perk and the mode leave here as text.
void MatchServices::SendSkillUpgrade(PerkType perk, int gameMode, bool online, int gameLevel, int gamesPlayed) {
  if (!Core::Analytics) return;
  Core::Analytics->SendSkillUpgrade(perkName(perk), GameModeName(static_cast<GameMode>(gameMode)), online, gameLevel,
                                    gamesPlayed);
}
void MatchServices::SendDeathEvent(int arenaId) {
  if (Core::Analytics) Core::Analytics->SendDeathEvent(arenaId);
}
void MatchServices::GameLoaded(std::string_view mode) {
  if (Core::Analytics) Core::Analytics->GameLoaded(mode);
}
void MatchServices::SendEvent(std::string_view name, const std::string* values, int count) {
  if (Core::Analytics) Core::Analytics->SendBattleEvent(name, values, count);
}

// --- the in-match screen and its pieces
PlayerDataUI* MatchServices::GetPlayerUI(Character& character) {
  MatchScreens* s = screens();
  return s ? s->GetPlayerUI(character) : nullptr;
}
// Unlike the screen calls, the Panel functions test only the panel and then use MatchScreens::Get
// directly, without looking at Core::UI. A caller that keeps a panel pointer is therefore
// responsible for its lifetime.
void MatchServices::PanelShow(PlayerDataUI* panel, bool show) {
  if (panel) MatchScreens::Get().PanelShow(*panel, show);
}
void MatchServices::PanelSetName(PlayerDataUI* panel, const std::string& name) {
  if (panel) MatchScreens::Get().PanelSetName(*panel, name);
}
void MatchServices::PanelSetHealth(PlayerDataUI* panel, int64_t health, int64_t maxHealth, bool isPlayer) {
  // The label colours a bot's health red: every fighter that is not the player's.
  if (panel) MatchScreens::Get().PanelSetHealth(*panel, health, maxHealth, !isPlayer);
}
void MatchServices::PanelSetPoison(PlayerDataUI* panel, float poison, float candyPoison) {
  if (panel) MatchScreens::Get().PanelSetPoison(*panel, poison, candyPoison);
}
void MatchServices::PanelLevelUp(PlayerDataUI* panel) {
  if (panel) MatchScreens::Get().PanelLevelUp(*panel);
}
// The three times left are accepted but not passed on: the panel learns only which power-ups are
// on. Passing 4.5 or 0.5 seconds for an active haste gives the same call.
void MatchServices::PanelPowerUps(PlayerDataUI* panel, bool regen, float, bool haste, float, bool quad, float) {
  if (panel) MatchScreens::Get().PanelPowerUps(*panel, regen, haste, quad);
}
void MatchServices::SetReloadProgress(float progress) {
  if (MatchScreens* s = screens()) s->SetReloadProgress(progress);
}
void MatchServices::ShowEffect(EffectType effect) {
  if (MatchScreens* s = screens()) s->ShowEffect(effect);
}
void MatchServices::KillVignette() {
  if (MatchScreens* s = screens()) s->KillVignette();
}
void MatchServices::ShowPerkAnimation(PerkType perk, const std::string& before, const std::string& after) {
  if (MatchScreens* s = screens()) s->ShowPerkAnimation(perk, before, after);
}
void MatchServices::ShowDamage(int64_t damage, bool isCritical, const glm::vec3& position) {
  if (MatchScreens* s = screens()) s->ShowDamage(damage, isCritical, position);
}
void MatchServices::ShowStreak(const std::string& killerName, EffectType streak) {
  if (MatchScreens* s = screens()) s->ShowStreak(killerName, streak);
}
void MatchServices::ShowKill(const std::string& killer, const std::string& victim, int weaponId) {
  if (MatchScreens* s = screens()) s->ShowKill(killer, victim, weaponId);
}
// The sparks flying to the experience bar have no headless counterpart.
void MatchServices::LevelProgressEmit(int, const glm::vec3&) {
  if (!Core::UI) return;
}
void MatchServices::ChoosePerkShow(PerksProgress& progress, Character& character) {
  if (MatchScreens* s = screens()) s->ChoosePerkShow(progress, character);
}
void MatchServices::ChoosePerkResetOrder() {
  if (MatchScreens* s = screens()) s->ChoosePerkResetOrder();
}
void MatchServices::ChoosePerkHide() {
  if (MatchScreens* s = screens()) s->ChoosePerkHide();
}
// Without screens the answer is false, the opposite of the tutorial questions below: there is no
// panel to tap, so a caller must not go on to choose a cell.
bool MatchServices::PerkChoiceReady() {
  MatchScreens* s = screens();
  return s && s->PerkChoiceReady();
}
bool MatchServices::ChoosePerk(int cell) {
  MatchScreens* s = screens();
  return s && s->ChoosePerk(cell);
}
void MatchServices::BattleRoyaleWait() {
  if (MatchScreens* s = screens()) s->BattleRoyaleWait();
}
void MatchServices::BattleRoyaleCountDown() {
  if (MatchScreens* s = screens()) s->BattleRoyaleCountDown();
}
void MatchServices::SetUiState(MatchUiState state) {
  if (MatchScreens* s = screens()) s->SetUiState(state);
}
// Without the lobby screen the match starts the way its play button starts it: 0.2 s later.
void MatchServices::StartTheGame() {
  // The fallback runs in two cases: no UI root, or screens that return false, as the base class
  // does. A true result ends the function here, so the match is not started a second time by the
  // timer.
  if (MatchScreens* s = screens(); s && s->StartTheGame()) return;
  Core::WaitBefore(0.2f, [] { Core::StartGame(false); });
}
// Without the overlay every step counts as done, so no tutorial step is waited for.
bool MatchServices::InputTutorialMoveDone() {
  MatchScreens* s = screens();
  return !s || s->InputTutorialMoveDone();
}
bool MatchServices::InputTutorialFireDone() {
  MatchScreens* s = screens();
  return !s || s->InputTutorialFireDone();
}
void MatchServices::InputTutorialShowMoveStep() {
  if (MatchScreens* s = screens()) s->InputTutorialShowMoveStep();
}
void MatchServices::InputTutorialShowFireStep() {
  if (MatchScreens* s = screens()) s->InputTutorialShowFireStep();
}
void MatchServices::InputTutorialShowKillStep() {
  if (MatchScreens* s = screens()) s->InputTutorialShowKillStep();
}
void MatchServices::InputTutorialSetFireDone() {
  if (MatchScreens* s = screens()) s->InputTutorialSetFireDone();
}
void MatchServices::InputTutorialHide() {
  if (MatchScreens* s = screens()) s->InputTutorialHide();
}

// --- modes (Arena, Battle Royale)
void MatchServices::UpdateBattleRoyaleNumbers(int alive, int kills) {
  if (MatchScreens* s = screens()) s->UpdateBattleRoyaleNumbers(alive, kills);
}
// Goes to analytics alone; no screen is told about the finished arena from here.
void MatchServices::ArenaComplete(int arenaId, int worldId, int leagueId) {
  if (Core::Analytics) Core::Analytics->SendArenaComplete(arenaId, worldId, leagueId);
}
// The alert is the match's own screen (UINextArenaAlert), shown by the arena mode itself.
void MatchServices::ShowNextArenaAlert(int, int) {
  if (!Core::UI) return;
}

}  // namespace volley
