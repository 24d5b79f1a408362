// UICore: the interface root: every screen, the current state, the state machine and the back rule.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "ui/UIState.h"

namespace volley {

class UIBase;
class UIBack;
class UIMoneyButtons;
class UIPopupConfirm;
class UIPopupQuit;
class UINoMoney;
class UINoMoneyHard;
class UILobby;
class UIGameMenu;
class UIInputTutorial;
class EquipTutorial;
class UIStateScreen;
class UIGame;
class UIChoosePerk;
class UIPlayerLevel;
class UIPerkInfo;

// One long-lived object (kept across scene loads) with every screen below it. Screens are found
// once, by object name (the reference's own name: "loader", "battle", …) among the root's
// descendants, inactive ones included; a screen that later work fills is a plain UIBase until
// then. A missing screen is never an error: the back rule then does nothing and the state rule
// passes over it.
class UICore : public engine::Component {
 public:
  // --- screens, in reference order
  UIBase* loader = nullptr;
  UIGame* battle = nullptr;
  UILobby* lobby = nullptr;
  UIBase* bank = nullptr;
  UIBase* leaderboards = nullptr;
  UIBase* quests = nullptr;
  UIBase* settings = nullptr;
  UIMoneyButtons* moneyButtons = nullptr;
  UIBack* back = nullptr;
  UIPopupConfirm* confirm = nullptr;
  UIGameMenu* gameMenu = nullptr;
  UIBase* rewardPopup = nullptr;
  UIPlayerLevel* playerLevel = nullptr;
  UIBase* skins = nullptr;
  UINoMoney* noMoney = nullptr;
  UIBase* rateUs = nullptr;
  UIBase* dailyBonus = nullptr;
  UIBase* openCase = nullptr;
  UIPopupQuit* quit = nullptr;
  UIBase* gdpr = nullptr;
  UIBase* loadingAds = nullptr;
  UIBase* exp = nullptr;
  UIChoosePerk* choosePerk = nullptr;
  UIInputTutorial* inputTutorial = nullptr;
  UIBase* levelProgressEffect = nullptr;
  UINoMoneyHard* noMoneyHard = nullptr;
  UIBase* gameWorlds = nullptr;
  UIBase* gameRewardsArena = nullptr;
  UIBase* lifeForAds = nullptr;
  UIBase* nextArenaAlert = nullptr;
  UIBase* confirmGameBonusAds = nullptr;
  UIBase* generalOffer = nullptr;
  UIBase* equip = nullptr;
  UIBase* equipItem = nullptr;
  UIBase* equipUpgrade = nullptr;
  UIPerkInfo* perkInfo = nullptr;
  UIBase* skinInfo = nullptr;
  UIBase* noEnergy = nullptr;
  UIBase* miner = nullptr;
  UIBase* trophyRoad = nullptr;
  UIBase* vip = nullptr;
  // A component of the root itself.
  EquipTutorial* equipTutorial = nullptr;
  // The screens of the states the table leaves without one, found with the references.
  std::vector<UIStateScreen*> stateScreens;

  static constexpr size_t ScreenCount = 41;
  // The object names of the screens, in reference order.
  static const std::array<std::string_view, ScreenCount>& ScreenNames();

  UIState state = UIState::Loading;
  engine::Event<UIState> onStateChanged;

  // Keeps the root across scene loads and resolves every screen reference (start-up).
  void InitReferences();
  // Init() on every UIBase below the root, inactive ones included, in hierarchy order (start-up).
  void InitUIs();
  void PreLobbyInit() {}
  // Shows exactly the main screens of `state` and hides the others, raises onStateChanged and
  // switches the lobby's 3D fighter. Setting the same state again runs the whole rule again.
  void SetState(UIState newState);
  // False while the advertisement loading popup, the game-bonus advertisement confirmation or
  // the game menu is open.
  bool GameInputAvailable() const;
  // The back button belongs to the current state.
  bool showBack() const;
  // The back rule, run by the back button and by the platform's back key (escape).
  void BackAction();

  // The states whose screens a row of the state table shows (a bit per state), for tests and
  // the layout check.
  static bool ShowsInState(std::string_view screen, UIState s);
  // The states in which the lobby's 3D fighter stands.
  static bool LobbyCharacterInState(UIState s);

  void update() override;

 private:
  bool escapeWasDown_ = false;
};

}  // namespace volley
