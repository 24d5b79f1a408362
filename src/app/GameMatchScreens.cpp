// GameMatchScreens: each call forwarded to its screen of the UI root.
#include "app/GameMatchScreens.h"

#include <utility>

#include "combat/Character.h"
#include "core/Core.h"
#include "match/MatchServices.h"
#include "services/PeriodicAds.h"
#include "ui/HitDamageUI.h"
#include "ui/KillsActionsUI.h"
#include "ui/PlayerDataUI.h"
#include "ui/UIAdsLoading.h"
#include "ui/UIChoosePerk.h"
#include "ui/UIConfirmGameBonusAds.h"
#include "ui/UICore.h"
#include "ui/UIGame.h"
#include "ui/UIInputTutorial.h"
#include "ui/UILifeForAds.h"
#include "ui/UILobby.h"

namespace volley {

namespace {

UIGame* hud() { return Core::UI ? Core::UI->battle : nullptr; }
UILifeForAds* lifePopup() { return Core::UI ? dynamic_cast<UILifeForAds*>(Core::UI->lifeForAds) : nullptr; }
UIConfirmGameBonusAds* bonusPopup() {
  return Core::UI ? dynamic_cast<UIConfirmGameBonusAds*>(Core::UI->confirmGameBonusAds) : nullptr;
}
// Counts the second-life offers: an answer belongs to the offer it was made for.
int lifeOfferNumber = 0;

UIAdsLoading* adsLoading() { return Core::UI ? dynamic_cast<UIAdsLoading*>(Core::UI->loadingAds) : nullptr; }

}  // namespace

PlayerDataUI* GameMatchScreens::GetPlayerUI(Character& character) {
  UIGame* game = hud();
  return game ? game->GetPlayerUI(character) : nullptr;
}
void GameMatchScreens::PanelShow(PlayerDataUI& panel, bool show) { panel.gameObject().setActive(show); }
void GameMatchScreens::PanelSetName(PlayerDataUI& panel, const std::string& name) { panel.SetName(name); }
void GameMatchScreens::PanelSetHealth(PlayerDataUI& panel, int64_t health, int64_t maxHealth, bool isBot) {
  panel.SetHealth(health, maxHealth, isBot);
}
void GameMatchScreens::PanelSetPoison(PlayerDataUI& panel, float poison, float candyPoison) {
  panel.SetPoison(poison, candyPoison);
}
void GameMatchScreens::PanelLevelUp(PlayerDataUI& panel) { panel.LevelUp(); }
void GameMatchScreens::PanelPowerUps(PlayerDataUI& panel, bool regen, bool haste, bool quad) {
  panel.SetPowerUps(regen, haste, quad);
}

void GameMatchScreens::SetReloadProgress(float progress) {
  if (UIGame* g = hud()) g->SetReloadProgress(progress);
}
void GameMatchScreens::ShowEffect(EffectType effect) {
  if (UIGame* g = hud()) g->ShowEffect(effect);
}
void GameMatchScreens::KillVignette() {
  if (UIGame* g = hud()) g->KillVignette();
}
void GameMatchScreens::ShowPerkAnimation(PerkType perk, const std::string& before, const std::string& after) {
  if (UIGame* g = hud()) g->ShowPerkAnimation(perk, before, after);
}
void GameMatchScreens::ShowDamage(int64_t damage, bool isCritical, const glm::vec3& position) {
  if (UIGame* g = hud(); g && g->damage) g->damage->ShowDamage(damage, isCritical, position);
}
void GameMatchScreens::ShowStreak(const std::string& killerName, EffectType streak) {
  if (UIGame* g = hud(); g && g->feed) g->feed->ShowStreak(killerName, streak);
}
void GameMatchScreens::ShowKill(const std::string& killer, const std::string& victim, int weaponId) {
  if (UIGame* g = hud(); g && g->feed) g->feed->Show(killer, victim, weaponId);
}
void GameMatchScreens::ChoosePerkShow(PerksProgress& progress, Character& character) {
  if (Core::UI && Core::UI->choosePerk) Core::UI->choosePerk->Show(progress, character);
}
void GameMatchScreens::ChoosePerkResetOrder() {
  if (Core::UI && Core::UI->choosePerk) Core::UI->choosePerk->ResetOrder();
}
void GameMatchScreens::ChoosePerkHide() {
  if (Core::UI && Core::UI->choosePerk) Core::UI->choosePerk->Hide();
}
bool GameMatchScreens::PerkChoiceReady() {
  UIChoosePerk* panel = Core::UI ? Core::UI->choosePerk : nullptr;
  return panel && panel->Active && panel->isGenerated;
}
bool GameMatchScreens::ChoosePerk(int cell) {
  if (!PerkChoiceReady()) return false;
  Core::UI->choosePerk->Choose(cell);
  return !Core::UI->choosePerk->isGenerated;  // a taken choice clears the roll
}
void GameMatchScreens::BattleRoyaleWait() {
  if (UIGame* g = hud()) g->BattleRoyaleWait();
}
void GameMatchScreens::BattleRoyaleCountDown() {
  if (UIGame* g = hud()) g->BattleRoyaleCountDown();
}
void GameMatchScreens::UpdateBattleRoyaleNumbers(int alive, int kills) {
  if (UIGame* g = hud()) g->UpdateBattleRoyaleNumbers(alive, kills);
}

void GameMatchScreens::SetUiState(MatchUiState state) {
  if (!Core::UI) return;
  const bool rewards = state == MatchUiState::GameRewards;
  // The popups of a match go with it: a second-life offer still open when an arena was decided,
  // or a bonus offer on the island, must not stand over the results or the next match.
  HideLifeForAds();
  HideGameBonusAds();
  HideAdsLoading();
  if (Core::UI->choosePerk && Core::UI->choosePerk->Active) Core::UI->choosePerk->Hide();
  Core::UI->SetState(rewards ? UIState::GameRewards : UIState::Game);
  // The periodic interstitial's moment is the opening of a rewards screen.
  if (rewards && Core::PeriodicAds) Core::PeriodicAds->Trigger();
}

bool GameMatchScreens::StartTheGame() {
  if (!Core::UI || !Core::UI->lobby) return false;
  Core::UI->lobby->StartTheGame(false, false);
  return true;
}

bool GameMatchScreens::InputTutorialMoveDone() { return UIInputTutorial::MoveStepComplete(); }
bool GameMatchScreens::InputTutorialFireDone() { return UIInputTutorial::FireStepComplete(); }
void GameMatchScreens::InputTutorialShowMoveStep() {
  if (Core::UI && Core::UI->inputTutorial) Core::UI->inputTutorial->ShowMoveStep();
}
void GameMatchScreens::InputTutorialShowFireStep() {
  if (Core::UI && Core::UI->inputTutorial) Core::UI->inputTutorial->ShowFireStep();
}
void GameMatchScreens::InputTutorialShowKillStep() {
  if (Core::UI && Core::UI->inputTutorial) Core::UI->inputTutorial->ShowKillStep();
}
void GameMatchScreens::InputTutorialSetFireDone() { UIInputTutorial::SetFireStepComplete(); }
void GameMatchScreens::InputTutorialHide() {
  if (Core::UI && Core::UI->inputTutorial) Core::UI->inputTutorial->Hide();
}

bool GameMatchScreens::ShowLifeForAds(Character& player, LifeOfferType type, int hardRespawnsTaken) {
  UILifeForAds* popup = lifePopup();
  if (!popup) return false;
  engine::Ref<Character> fighter = player.gameObject().getComponentRef<Character>();
  // One answer per death: the popup's own (a tap, its countdown, its closing) counts only while
  // the fighter still waits for this very offer, so a revive is never undone by a late "no" and
  // an old offer never answers for a new death.
  const int number = ++lifeOfferNumber;
  popup->ShowWithAnswer(static_cast<LifeForAdsOffer::PopupType>(type), hardRespawnsTaken,
                        [fighter, number](bool revive) {
                          Character* c = fighter.get();
                          if (c && number == lifeOfferNumber && Character::meWaitingForAdsLife) c->AdsForLife(revive);
                        });
  return true;
}
bool GameMatchScreens::AnswerLifeForAds(bool revive) {
  UILifeForAds* popup = lifePopup();
  LifeForAdsOffer* offer = popup ? popup->Offer() : nullptr;
  if (!offer || !offer->IsOpen()) return false;
  if (!revive) {
    offer->OnCloseButton();
  } else if (offer->requestedAds) {
    // The video is on its way or playing: its end answers.
  } else if (offer->adsButtonVisible) {
    offer->OnAdsButton();
  } else if (offer->hardButtonVisible && offer->hardButtonInteractable) {
    offer->OnHardButton();
  } else {
    offer->OnCloseButton();  // nothing to pay with: no free life
  }
  return true;
}

void GameMatchScreens::HideLifeForAds() {
  UILifeForAds* popup = lifePopup();
  if (!popup) return;
  // The offer ends too (its answer then finds the fighter answered), and the popup goes.
  if (LifeForAdsOffer* offer = popup->Offer(); offer && offer->IsOpen()) offer->OnCloseButton();
  if (popup->Active) popup->Hide();
}

bool GameMatchScreens::ShowGameBonusAds(GameBonusType type, std::function<void()> success) {
  UIConfirmGameBonusAds* popup = bonusPopup();
  if (!popup) return false;
  popup->Show(std::move(success), {}, static_cast<GameBonusAdsOffer::PopupType>(type));
  return true;
}
void GameMatchScreens::HideGameBonusAds() {
  if (UIConfirmGameBonusAds* popup = bonusPopup(); popup && popup->Active) popup->Hide();
}
void GameMatchScreens::HideAdsLoading() {
  if (UIAdsLoading* popup = adsLoading()) popup->HideLoading();
}

}  // namespace volley
