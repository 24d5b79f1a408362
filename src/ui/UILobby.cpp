// UILobby: button wiring, the opening sequence, the tutorial overlays and the match start.
#include "ui/UILobby.h"

#include "core/Core.h"
#include "platform/engine/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "profile/PlayerData.h"
#include "services/OfferwallManager.h"
#include "ui/EquipTutorial.h"
#include "ui/InstagramButton.h"
#include "ui/OffersContainer.h"
#include "ui/UICore.h"
#include "ui/UIDailyBonus.h"
#include "ui/UIOutlets.h"
#include "ui/UIWidgets.h"

namespace volley {

// Runs the home screen. Init wires the buttons to state changes, looks up the children and
// subscribes to the profile and to the shop's hiding; Show then plays the opening steps in a fixed
// order, because later steps read what earlier ones set. Facts owned by other managers come in
// through the static queries, shared by every lobby instance. Matches start through StartTheGame,
// which holds a pending flag until its delayed call has run.
UILobby::Queries UILobby::queries;

namespace {

void go(UIState s) {
  if (Core::UI) Core::UI->SetState(s);
}

// The state is captured by value, because the delayed call runs after this function has returned.
void goLater(UIState s) {
  Core::WaitBefore(UILobby::CloseUpDelay, [s] { go(s); });
}

bool tutorialActive() { return Core::UI && Core::UI->equipTutorial && Core::UI->equipTutorial->IsActive; }

bool ask(const std::function<bool()>& query) { return query && query(); }

}  // namespace

void UILobby::Init() {
  // Only buttons that other methods need are kept in fields: play is disabled during a start,
  // quests is clicked by OpenQuests, and equip and shop are raised over the tutorial overlay.
  engine::GameObject& obj = gameObject();
  // Play opens the world list; the matches start from there and from the mode chooser.
  btnPlay = WireButton(obj, "btnPlay", [] { go(UIState::GameWorlds); });
  WireButton(obj, "btnLeaderboards", [] { go(UIState::Leaderboards); });
  btnQuests = WireButton(obj, "btnQuests", [] { go(UIState::Quests); });
  equipBtn = WireButton(obj, "equipBtn", [] { go(UIState::Equip); });
  btnShop = WireButton(obj, "btnShop", [] { go(UIState::Bank); });
  WireButton(obj, "btnChangeHero", [] { go(UIState::Skins); });
  WireButton(obj, "btnTrophy", [] {
    if (Core::UI && Core::UI->trophyRoad) Core::UI->trophyRoad->Show();
  });
  WireButton(obj, "offerwallBtn", [] {
    if (Core::OfferWall)
      Core::OfferWall->RequestOfferWall();
    else
      engine::Log::warning("UILobby: no offer wall service");
  });
  WireButton(obj, "btnModes", [] { go(UIState::GameModes); });
  WireButton(obj, "btnFreeItems", [] { go(UIState::BankFreeItems); });
  WireButton(obj, "btnSettings", [] { go(UIState::Settings); });
  WireButton(obj, "btnPlayer", [] { go(UIState::Player); });
  WireButton(obj, "btnInfo", [] { go(UIState::Info); });
  WireButton(obj, "btnWeapons", [] { goLater(UIState::Weapons); });

  attentionQuests = engine::WidgetTree::Find(obj, "btnQuests/attentionQuests");
  trophyAttention = engine::WidgetTree::Find(obj, "btnTrophy/trophyAttention");
  shopAlert = engine::WidgetTree::Find(obj, "btnShop/shopAlert");
  instagramBtn = WidgetAt<InstagramButton>(obj, "rightPanel/instagramBtn");
  freeMoneyAds = engine::WidgetTree::Find(obj, "rightPanel/freeMoneyAds");
  shareBtn = engine::WidgetTree::Find(obj, "rightPanel/shareBtn");
  offerwallBtn = engine::WidgetTree::Find(obj, "offerwallBtn");
  tutorialOverlay = engine::WidgetTree::Find(obj, "tutorialOverlay");
  shopTutorialHand = engine::WidgetTree::Find(obj, "btnShop/shopTutorialHand");
  equipTutorialHand = engine::WidgetTree::Find(obj, "equipBtn/equipTutorialHand");
  missionsTutorialHand = engine::WidgetTree::Find(obj, "btnQuests/missionsTutorialHand");

  // The turning strip of offers sets itself up here; the miner button sets itself up (ButtonMiner).
  offersContainer = WidgetAt<OffersContainer>(obj, "offersContainer");
  if (offersContainer) offersContainer->Init();
  // The remembered pointer keeps a repeated Init from adding the handler twice, and tells
  // onDestroy which profile holds it.
  if (Core::Player && !subscribedPlayer_) {
    Core::Player->OnChanged.add(this, &UILobby::RefreshMarkers);
    subscribedPlayer_ = Core::Player;
  }
  // Leaving the shop during the tutorial moves it on. The state machine shows the lobby before
  // it hides the shop, so the overlay set here outlives the lobby's own opening steps.
  if (Core::UI && Core::UI->bank)
    Core::UI->bank->onHide.add(this, [] {
      if (Core::UI && Core::UI->equipTutorial && Core::UI->equipTutorial->IsActive)
        Core::UI->equipTutorial->TriggerLobbyAfterChestTutorial();
    });
  // Sets the markers now, as the handler above would do so only at the next profile change.
  RefreshMarkers();
}

void UILobby::onDestroy() {
  // Unsubscribes only if the current profile is the one subscribed to. The old pointer may refer
  // to a profile that is gone, so it is compared and not dereferenced.
  if (Core::Player && Core::Player == subscribedPlayer_) Core::Player->OnChanged.removeAll(this);
  subscribedPlayer_ = nullptr;
  // The shop dies with the same root as the lobby: its handler goes with it.
}

void UILobby::Show() {
  // Showing a lobby that is already shown must not replay the opening: that would schedule another
  // popup and could use up one more showing of the quests hand.
  if (Active) return;
  UIBase::Show();
  // Has to come before pointerHand, which reads this marker's active state to decide on the quests
  // hand.
  SetShown(attentionQuests, ask(queries.questsHaveActions));
  if (queries.loadAchProgress) queries.loadAchProgress();

  // Read before the flag is cleared below. On the first launch the free money, offer wall and
  // Instagram buttons stay hidden; from the next opening on they get their turn.
  const bool firstLaunch = Core::FirstLaunch;
  SetShown(shareBtn, false);
  if (instagramBtn) instagramBtn->gameObject().setActive(false);
  SetShown(freeMoneyAds, !firstLaunch);
  SetShown(offerwallBtn, !firstLaunch);
  if (!firstLaunch && instagramBtn) instagramBtn->Show();

  Core::FirstLaunch = false;

  // The handle covers a lobby destroyed within that frame: get() then gives null and no popup is
  // tried.
  Core::WaitFrameBefore(1, [self = gameObject().getComponentRef<UILobby>()] {
    if (UILobby* lobby = self.get()) lobby->autoPopup();
  });

  // The overlay and the hands are cleared before pointerHand runs; done afterwards, this would
  // hide the hand it had just turned on.
  SetShown(tutorialOverlay, false);
  SetShown(shopTutorialHand, false);
  SetShown(equipTutorialHand, false);
  SetShown(missionsTutorialHand, false);
  pointerHand();
  RefreshMarkers();
}

// Opens at most one popup. The tests run from the cheapest refusal to the calls that act: a level
// 1 profile gets nothing, then an offer is tried, and the daily bonus is triggered only if no
// offer came up.
void UILobby::autoPopup() {
  // The lobby was left within the frame: its popup is not for the next screen.
  if (!Active || tutorialActive()) return;
  if (!Core::Player || Core::Player->NewBalance().Level() <= 1) return;
  // Asking may itself open the offer, so this stays behind the tutorial and level checks.
  if (ask(queries.showOfferFirstTime)) return;
  if (auto* bonus = Core::UI ? dynamic_cast<UIDailyBonus*>(Core::UI->dailyBonus) : nullptr) bonus->Trigger();
}

// The shop hand wins over the quests hand. With a first-kind key in hand and 0, 1 or 2 such chests
// opened it points at the shop; from 3 on, or without a key, the quests hand is considered.
void UILobby::pointerHand() {
  if (!Core::Player || tutorialActive()) return;
  PlayerBalanceNew& balance = Core::Player->NewBalance();
  if (balance.Key1() > 0 && balance.Stats().Chest1Opened() <= ShopHandChestLimit) {
    SetShopHandActive(true);
    return;
  }
  // Without open preferences the number of showings can be neither read nor kept, so the hand
  // stays hidden.
  if (!attentionQuests || !attentionQuests->activeSelf() || !storage::PlayerPrefs::IsOpen()) return;
  // Counts 0 to 4 show the hand and store one more; a stored 5 ends it. Openings where the shop
  // hand won are not counted.
  const int shown = storage::PlayerPrefs::GetInt(MissionHandKey, 0);
  if (shown >= MissionHandLimit) return;
  SetMissionsHandActive(true);
  storage::PlayerPrefs::SetInt(MissionHandKey, shown + 1);
}

void UILobby::RefreshMarkers() {
  if (!Core::Player) return;
  const PlayerBalanceNew& balance = Core::Player->NewBalance();
  SetShown(shopAlert, balance.Key1() > 0 || balance.Key2() > 0);
  SetShown(trophyAttention, ask(queries.trophyHasRewards));
}

// Order matters: the overlay goes last among its siblings and then the button goes after it, so
// the button ends up in front of the overlay. The hand is a child of its button and moves with it.
void UILobby::raiseOverTutorialOverlay(engine::Button* button, engine::GameObject* hand) {
  if (!tutorialOverlay) return;
  tutorialOverlay->transform().setAsLastSibling();
  if (button) button->transform().setAsLastSibling();
  SetShown(tutorialOverlay, true);
  SetShown(hand, true);
}

void UILobby::SetTutorialOverlayShop() {
  // The two tutorial steps undo each other's hand and hint, so they can be called in either order
  // without leaving both visible.
  SetShown(equipTutorialHand, false);
  if (tutorialOverlay) {
    SetShown(engine::WidgetTree::Find(*tutorialOverlay, "hintShop"), true);
    SetShown(engine::WidgetTree::Find(*tutorialOverlay, "hintEquip"), false);
  }
  raiseOverTutorialOverlay(btnShop, shopTutorialHand);
}

void UILobby::SetTutorialOverlayEquip() {
  SetShown(shopTutorialHand, false);
  if (tutorialOverlay) {
    SetShown(engine::WidgetTree::Find(*tutorialOverlay, "hintShop"), false);
    SetShown(engine::WidgetTree::Find(*tutorialOverlay, "hintEquip"), true);
  }
  raiseOverTutorialOverlay(equipBtn, equipTutorialHand);
}

void UILobby::SetShopHandActive(bool active) { SetShown(shopTutorialHand, active); }
void UILobby::SetMissionsHandActive(bool active) { SetShown(missionsTutorialHand, active); }

// With no offers strip this is false, the same as when no offer popped up.
bool UILobby::TriggerOfferPopup() { return offersContainer && offersContainer->TriggerFirstShow(); }

void UILobby::OpenQuests() {
  // Goes through the button's own click handler, so opening from code and by tap take the same
  // path.
  if (btnQuests) btnQuests->click();
}

void UILobby::StartTheGame(bool isOnline, bool silent) {
  if (starting_) return;
  starting_ = true;
  // Remembered for the overloads without an online argument, which repeat the last choice.
  lastIsOnline = isOnline;
  if (btnPlay) btnPlay->interactable = false;
  if (!silent) UIOutlets::Sound("ClickPlay");
  // The match starts even if the lobby is destroyed during the delay; only the reset of the flag
  // and the button needs the lobby, hence the handle.
  Core::WaitBefore(StartDelay, [self = gameObject().getComponentRef<UILobby>(), isOnline] {
    Core::StartGame(isOnline);
    if (UILobby* lobby = self.get()) {
      lobby->starting_ = false;
      if (lobby->btnPlay) lobby->btnPlay->interactable = true;
    }
  });
}

}  // namespace volley
