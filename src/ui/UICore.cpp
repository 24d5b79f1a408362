// UICore: screen references, the state table, the back rule.
#include "ui/UICore.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/Core.h"
#include "match/GameCore.h"
#include "match/RoomConnection.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "ui/EquipTutorial.h"
#include "ui/UIBack.h"
#include "ui/UIBase.h"
#include "ui/UIChoosePerk.h"
#include "ui/UIGame.h"
#include "ui/UIGameMenu.h"
#include "ui/UIInputTutorial.h"
#include "ui/UILobby.h"
#include "ui/UIMoneyButtons.h"
#include "ui/UINoMoney.h"
#include "ui/UINoMoneyHard.h"
#include "ui/UIOutlets.h"
#include "ui/UIPerkInfo.h"
#include "ui/UIPlayerLevel.h"
#include "ui/UIPopupConfirm.h"
#include "ui/UIPopupQuit.h"
#include "ui/UIStateScreen.h"

namespace volley {

namespace {

using Mask = uint32_t;

// Finds the screens by name under the UI object and decides which of them each UIState shows.
// SetState is the centre: it stores the state, applies the mask tables and three closing rules,
// switches the state screens, then tells the listeners and the lobby-character hook. The same
// tables answer ShowsInState and LobbyCharacterInState without touching a screen. update turns a
// press of escape into BackAction, which opens or closes a popup or moves to another state through
// SetState. InitReferences fills the pointers that all this works on.
constexpr Mask bit(UIState s) { return Mask{1} << static_cast<uint32_t>(s); }
// Example: bits(S::Game, S::GameMenu) sets two bits, one per state. A state's number is its bit
// position, so it must stay below 32; a larger one in these constexpr tables does not compile.
template <class... S>
constexpr Mask bits(S... s) {
  return (bit(s) | ...);
}

using S = UIState;

// The main screens and the states they show in; SetState walks the rows in this order (the three
// further rules come between "equip" and "moneyButtons").
struct StateRow {
  std::string_view screen;
  Mask states;
};
// The order must match the array main in SetState, which pairs screens with rows by index. A state
// may stand in several rows: GameMenu keeps "battle" shown beneath "gameMenu".
constexpr StateRow MainRows[] = {
    {"loader", bits(S::Loading)},
    {"battle", bits(S::Game, S::GameMenu)},
    {"lobby", bits(S::Lobby)},
    {"bank", bits(S::BankSoft, S::BankHard, S::BankFreeItems, S::BankEnergy, S::Bank)},
    {"leaderboards", bits(S::Leaderboards)},
    {"quests", bits(S::Quests)},
    {"settings", bits(S::Settings, S::GameSettings)},
    {"gameMenu", bits(S::GameMenu)},
    {"gameRewardsArena", bits(S::GameRewards)},  // and only after an arena match
    {"skins", bits(S::Skins)},
    {"gameWorlds", bits(S::GameWorlds)},
    {"equip", bits(S::Equip)},
};
// Paired by index with the array bars in SetState; showBack also relies on "back" being the third
// row.
constexpr StateRow BarRows[] = {
    {"moneyButtons", bits(S::Lobby, S::BankSoft, S::BankHard, S::Quests, S::GameRewards, S::BankFreeItems, S::Weapons,
                          S::Skins, S::GameWorlds, S::Equip, S::BankEnergy, S::Bank)},
    {"playerLevel", bits(S::Lobby)},
    {"back", bits(S::BankSoft, S::BankHard, S::Leaderboards, S::Player, S::Quests, S::Settings, S::ConnectingToGame,
                  S::GameSettings, S::BankFreeItems, S::GameModes, S::Weapons, S::Skins, S::Info, S::BossFightMenu,
                  S::GameWorlds, S::Equip, S::BankEnergy, S::Bank)},
};
constexpr Mask LobbyCharacterStates = bits(S::Lobby, S::BankSoft, S::BankHard, S::GameRewards, S::BankFreeItems,
                                           S::Weapons, S::Skins, S::Equip, S::BankEnergy, S::Bank);
constexpr Mask TrophyRoadClosingStates = bits(S::BankSoft, S::BankHard, S::Bank);

// A list shorter than ScreenCount still compiles and leaves empty names at the end; a longer one
// does not.
constexpr std::array<std::string_view, UICore::ScreenCount> Names = {
    "loader",
    "battle",
    "lobby",
    "bank",
    "leaderboards",
    "quests",
    "settings",
    "moneyButtons",
    "back",
    "confirm",
    "gameMenu",
    "rewardPopup",
    "playerLevel",
    "skins",
    "noMoney",
    "rateUs",
    "dailyBonus",
    "openCase",
    "quit",
    "gdpr",
    "loadingAds",
    "exp",
    "choosePerk",
    "inputTutorial",
    "levelProgressEffect",
    "noMoneyHard",
    "gameWorlds",
    "gameRewardsArena",
    "lifeForAds",
    "nextArenaAlert",
    "confirmGameBonusAds",
    "generalOffer",
    "equip",
    "equipItem",
    "equipUpgrade",
    "perkInfo",
    "skinInfo",
    "noEnergy",
    "miner",
    "trophyRoad",
    "vip",
};

// The first descendant named `name` that carries a T, inactive ones included.
template <class T>
T* findScreen(const engine::GameObject& root, std::string_view name) {
  // Depth first, and the root itself is not tested. A destroyed object is skipped together with
  // everything below it.
  for (engine::Transform* child : root.transform().children()) {
    engine::GameObject& obj = child->gameObject();
    if (obj.isDestroyed()) continue;
    // A matching name without a T does not end the search; it goes on below that object and then
    // among its siblings.
    if (obj.name() == name)
      if (T* t = obj.getComponent<T>()) return t;
    if (T* t = findScreen<T>(obj, name)) return t;
  }
  return nullptr;
}

void showIf(UIBase* screen, bool show) {
  if (screen) screen->SetActive(show);
}

bool isOpen(const UIBase* screen) { return screen && screen->Active; }

}  // namespace

const std::array<std::string_view, UICore::ScreenCount>& UICore::ScreenNames() { return Names; }

bool UICore::ShowsInState(std::string_view screen, UIState s) {
  // The tables alone answer, so "gameRewardsArena" is reported for GameRewards in any game mode,
  // although SetState also asks for Arena. A screen without a row, such as a popup, gives false.
  for (const StateRow& row : MainRows)
    if (row.screen == screen) return (row.states & bit(s)) != 0;
  for (const StateRow& row : BarRows)
    if (row.screen == screen) return (row.states & bit(s)) != 0;
  return false;
}

bool UICore::LobbyCharacterInState(UIState s) { return (LobbyCharacterStates & bit(s)) != 0; }

void UICore::InitReferences() {
  // The UI object has to outlive scene changes, such as the lobby load in BackAction; the request
  // is made only when it has no parent.
  if (auto* engine = engine::Engine::tryCurrent(); engine && !gameObject().parent())
    engine->dontDestroyOnLoad(gameObject());
  const engine::GameObject& root = gameObject();
  std::string missing;
  // T comes from the type of the slot, so a screen must match in both name and component type. A
  // screen that is not found sets its slot to null and adds its name to the single warning at the
  // end.
  auto resolve = [&]<class T>(T*& slot, std::string_view name) {
    slot = findScreen<T>(root, name);
    if (!slot) {
      if (!missing.empty()) missing += ", ";
      missing += name;
    }
  };
  resolve(loader, "loader");
  resolve(battle, "battle");
  resolve(lobby, "lobby");
  resolve(bank, "bank");
  resolve(leaderboards, "leaderboards");
  resolve(quests, "quests");
  resolve(settings, "settings");
  resolve(moneyButtons, "moneyButtons");
  resolve(back, "back");
  resolve(confirm, "confirm");
  resolve(gameMenu, "gameMenu");
  resolve(rewardPopup, "rewardPopup");
  resolve(playerLevel, "playerLevel");
  resolve(skins, "skins");
  resolve(noMoney, "noMoney");
  resolve(rateUs, "rateUs");
  resolve(dailyBonus, "dailyBonus");
  resolve(openCase, "openCase");
  resolve(quit, "quit");
  resolve(gdpr, "gdpr");
  resolve(loadingAds, "loadingAds");
  resolve(exp, "exp");
  resolve(choosePerk, "choosePerk");
  resolve(inputTutorial, "inputTutorial");
  resolve(levelProgressEffect, "levelProgressEffect");
  resolve(noMoneyHard, "noMoneyHard");
  resolve(gameWorlds, "gameWorlds");
  resolve(gameRewardsArena, "gameRewardsArena");
  resolve(lifeForAds, "lifeForAds");
  resolve(nextArenaAlert, "nextArenaAlert");
  resolve(confirmGameBonusAds, "confirmGameBonusAds");
  resolve(generalOffer, "generalOffer");
  resolve(equip, "equip");
  resolve(equipItem, "equipItem");
  resolve(equipUpgrade, "equipUpgrade");
  resolve(perkInfo, "perkInfo");
  resolve(skinInfo, "skinInfo");
  resolve(noEnergy, "noEnergy");
  resolve(miner, "miner");
  resolve(trophyRoad, "trophyRoad");
  resolve(vip, "vip");
  equipTutorial = root.getComponent<EquipTutorial>();
  if (!equipTutorial) equipTutorial = &gameObject().addComponent<EquipTutorial>();
  // Emptied first so that nothing from an earlier call stays in the list.
  stateScreens.clear();
  gameObject().getComponentsInChildren(stateScreens, true);
  if (!missing.empty()) engine::Log::warning("UICore: screens not found: " + missing);
}

void UICore::InitUIs() {
  std::vector<UIBase*> screens;
  gameObject().getComponentsInChildren(screens, true);
  for (UIBase* screen : screens) {
    // init() comes first so that Init() finds the screen's own components in place. It may have
    // run already and then returns at once; the base puts no such guard on Init(), so this loop is
    // meant to run once.
    screen->init();
    screen->Init();
  }
}

void UICore::SetState(UIState newState) {
  // Stored before any screen is switched, so code run by a Show or Hide below already reads the
  // new state.
  state = newState;
  // The rows of the state table with their screens, in table order.
  UIBase* const main[] = {loader,   battle,           lobby, bank,       leaderboards, quests, settings,
                          gameMenu, gameRewardsArena, skins, gameWorlds, equip};
  // Checks only the number of entries; a swapped pair would still compile and show the wrong
  // screens.
  static_assert(std::size(main) == std::size(MainRows));
  for (size_t i = 0; i < std::size(MainRows); ++i) {
    bool show = (MainRows[i].states & bit(state)) != 0;
    // If gameRewardsArena is null this also matches other null entries, which does no harm because
    // showIf skips them.
    if (main[i] == gameRewardsArena) show = show && GameCore::TargetGameMode == GameMode::Arena;
    showIf(main[i], show);
  }
  // The trophy road is closed here but not opened: entering BankSoft hides it, while entering
  // Quests leaves it as it was.
  if (trophyRoad && (TrophyRoadClosingStates & bit(state)) != 0) trophyRoad->Hide();
  // Both equipment popups depend on the Equip state, so a change to any other state takes them
  // down.
  if (equipUpgrade && state != UIState::Equip) equipUpgrade->Hide();
  if (equipItem && state != UIState::Equip) equipItem->Hide();
  UIBase* const bars[] = {moneyButtons, playerLevel, back};
  static_assert(std::size(bars) == std::size(BarRows));
  for (size_t i = 0; i < std::size(BarRows); ++i) showIf(bars[i], (BarRows[i].states & bit(state)) != 0);
  for (UIStateScreen* screen : stateScreens) screen->SetActive(screen->ShownIn(state));
  // Entering Lobby or Game asks for a memory clean-up on a collected runtime; here nothing is
  // left to collect.
  onStateChanged.raise(state);
  // Uses the member and not newState: if a listener changed the state again during the raise, the
  // hook gets the latest one.
  if (UIOutlets::SetActiveLobbyCharacter) UIOutlets::SetActiveLobbyCharacter(LobbyCharacterInState(state));
}

bool UICore::GameInputAvailable() const {
  // A popup that was not found counts as closed and does not block input.
  return !isOpen(loadingAds) && !isOpen(confirmGameBonusAds) && !isOpen(gameMenu);
}

bool UICore::showBack() const { return (BarRows[2].states & bit(state)) != 0; }

void UICore::BackAction() {
  // The rules below use these pointers unchecked, so a single absent screen turns the back action
  // off in every state.
  if (!settings || !bank || !quests || !leaderboards || !skins || !gameMenu || !quit || !equip || !equipUpgrade ||
      !gameWorlds)
    return;
  // An open settings screen closes first. In the two states the settings screen presents, closing
  // it alone would leave the state with no screen but the back button, so there the state's own
  // rule below goes back a step instead (which hides it as well).
  if (settings->Active && state != UIState::Settings && state != UIState::GameSettings) {
    settings->Hide();
    return;
  }
  // The screen is asked first. With the default UIBase::BackAction, a press in Quests while the
  // chest screen is open changes nothing here; otherwise the state becomes Lobby.
  const auto unlessConsumed = [this](UIBase* screen, UIState then) {
    if (!screen->BackAction()) SetState(then);
  };
  switch (state) {
    case UIState::Lobby:
      if (isOpen(quit))
        quit->Hide();
      else
        quit->Show();
      break;
    case UIState::Game:
      // Whatever popup is open closes first. Otherwise the menu opens as a popup and the state
      // stays Game, except on a first launch, which gets the quit popup instead.
      if (isOpen(gameMenu))
        gameMenu->Hide();
      else if (isOpen(quit))
        quit->Hide();
      else if (Core::FirstLaunch)
        quit->Show();
      else
        gameMenu->Show();
      break;
    case UIState::BankSoft:
    case UIState::BankHard:
    case UIState::BankFreeItems:
    case UIState::BankEnergy:
    case UIState::Bank:
      unlessConsumed(bank, UIState::Lobby);
      break;
    case UIState::Leaderboards:
      unlessConsumed(leaderboards, UIState::Lobby);
      break;
    case UIState::Quests:
      unlessConsumed(quests, UIState::Lobby);
      break;
    case UIState::Skins:
      unlessConsumed(skins, UIState::Lobby);
      break;
    case UIState::GameWorlds:
      unlessConsumed(gameWorlds, UIState::Lobby);
      break;
    case UIState::Equip:
      // The upgrade popup takes the press and the state stays Equip; a further press can then
      // leave for the lobby.
      if (equipUpgrade->Active)
        equipUpgrade->Hide();
      else
        unlessConsumed(equip, UIState::Lobby);
      break;
    case UIState::Settings:
      unlessConsumed(settings, UIState::Lobby);
      break;
    case UIState::GameSettings:
      // Goes one step back to the in-match menu, not to the lobby.
      unlessConsumed(settings, UIState::GameMenu);
      break;
    case UIState::ConnectingToGame:
      // Raised before the lobby load is requested. The Loading state covers the wait, and the
      // callback looks Core::UI up again because the UI may be gone by then.
      RoomConnection::ForceDisconnect = true;
      SetState(UIState::Loading);
      Core::LoadLobbyScene([] {
        if (Core::UI) Core::UI->SetState(UIState::Lobby);
      });
      break;
    default:
      break;
  }
}

void UICore::update() {
  // The back key counts once per press, on the frame it goes down.
  const bool down = engine::Input::GetKey("escape");
  if (down && !escapeWasDown_) BackAction();
  // Updated on every frame, outside the test above: a key held for ten frames acts on the first,
  // and its release arms the next press.
  escapeWasDown_ = down;
}

}  // namespace volley
