// UILobby: button wiring and the match start.
#include "ui/UILobby.h"

#include "core/Core.h"
#include "platform/engine/Log.h"
#include "profile/PlayerData.h"
#include "ui/EquipTutorial.h"
#include "ui/OffersContainer.h"
#include "ui/UICore.h"
#include "ui/UIOutlets.h"
#include "ui/UIWidgets.h"

namespace volley {

namespace {

void go(UIState s) {
  if (Core::UI) Core::UI->SetState(s);
}

void goLater(UIState s) {
  Core::WaitBefore(UILobby::CloseUpDelay, [s] { go(s); });
}

}  // namespace

void UILobby::Init() {
  engine::GameObject& obj = gameObject();
  // Play opens the world list; the matches start from there and from the mode chooser.
  btnPlay = WireButton(obj, "btnPlay", [] { go(UIState::GameWorlds); });
  WireButton(obj, "btnLeaderboards", [] { go(UIState::Leaderboards); });
  WireButton(obj, "btnQuests", [] { go(UIState::Quests); });
  WireButton(obj, "equipBtn", [] { go(UIState::Equip); });
  WireButton(obj, "btnShop", [] { go(UIState::Bank); });
  WireButton(obj, "btnChangeHero", [] { go(UIState::Skins); });
  WireButton(obj, "btnTrophy", [] {
    if (Core::UI && Core::UI->trophyRoad) Core::UI->trophyRoad->Show();
  });
  WireButton(obj, "offerwallBtn", [] {
    // The offer wall's page comes with its service; until then the tap is only noted.
    engine::Log::info("UILobby: offer wall requested");
  });
  WireButton(obj, "btnModes", [] { go(UIState::GameModes); });
  WireButton(obj, "btnFreeItems", [] { go(UIState::BankFreeItems); });
  WireButton(obj, "btnSettings", [] { go(UIState::Settings); });
  WireButton(obj, "btnPlayer", [] { go(UIState::Player); });
  WireButton(obj, "btnInfo", [] { go(UIState::Info); });
  WireButton(obj, "btnWeapons", [] { goLater(UIState::Weapons); });
  // shop: the turning strip of offers.
  offersContainer = WidgetAt<OffersContainer>(obj, "offersContainer");
  if (offersContainer) offersContainer->Init();
}

void UILobby::Show() {
  UIBase::Show();
  // Past the lobby, the guided first game is over for this run.
  Core::FirstLaunch = false;
  // shop: on the next frame, the automatic offer popup (the daily bonus follows it when none
  // shows, with the lobby's opening sequence).
  Core::WaitFrameBefore(1, [self = gameObject().getComponentRef<UILobby>()] {
    if (UILobby* lobby = self.get(); lobby && lobby->Active) lobby->TriggerOfferPopup();
  });
}

bool UILobby::TriggerOfferPopup() {
  const bool tutorial = Core::UI && Core::UI->equipTutorial && Core::UI->equipTutorial->IsActive;
  if (tutorial || !offersContainer || !Core::Player || Core::Player->NewBalance().Level() <= 1) return false;
  return offersContainer->TriggerFirstShow();
}

void UILobby::StartTheGame(bool isOnline, bool silent) {
  lastIsOnline = isOnline;
  if (btnPlay) btnPlay->interactable = false;
  if (!silent) UIOutlets::Sound("ClickPlay");
  Core::WaitBefore(StartDelay, [self = gameObject().getComponentRef<UILobby>(), isOnline] {
    Core::StartGame(isOnline);
    if (UILobby* lobby = self.get(); lobby && lobby->btnPlay) lobby->btnPlay->interactable = true;
  });
}

}  // namespace volley
