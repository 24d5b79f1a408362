// The state machine over the shipped layout: which screens each state shows, its further rules,
// its event and the lobby fighter.
#include <set>
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "ui/UIStateScreen.h"

namespace volley {
namespace {

// Walks the interface through its states and compares the open screens with a table written out by
// hand, where each row lists the states in which one screen is open. Screens governed by other
// rules, such as the trophy road and the item screens, are left out of the table and have a test
// of their own. The remaining tests cover the state event, the outlet that puts the lobby fighter
// on stage, the blocking of game input and the reading of state names. States are set one after
// another on the same interface, so closing the previous state's screens is tested too.
struct Row {
  const char* screen;
  std::set<std::string> states;
};

// The state table as the game's design gives it (gameRewardsArena also needs an arena match).
const std::vector<Row>& Table() {
  static const std::vector<Row> rows = {
      {"loader", {"Loading"}},
      {"battle", {"Game", "GameMenu"}},
      {"lobby", {"Lobby"}},
      {"bank", {"BankSoft", "BankHard", "BankFreeItems", "BankEnergy", "Bank"}},
      {"leaderboards", {"Leaderboards"}},
      {"quests", {"Quests"}},
      {"settings", {"Settings", "GameSettings"}},
      {"gameMenu", {"GameMenu"}},
      {"gameRewardsArena", {"GameRewards"}},
      {"skins", {"Skins"}},
      {"gameWorlds", {"GameWorlds"}},
      {"equip", {"Equip"}},
      {"moneyButtons",
       {"Lobby", "BankSoft", "BankHard", "Quests", "GameRewards", "BankFreeItems", "Weapons", "Skins", "GameWorlds",
        "Equip", "BankEnergy", "Bank"}},
      {"playerLevel", {"Lobby"}},
      {"back",
       {"BankSoft", "BankHard", "Leaderboards", "Player", "Quests", "Settings", "ConnectingToGame", "GameSettings",
        "BankFreeItems", "GameModes", "Weapons", "Skins", "Info", "BossFightMenu", "GameWorlds", "Equip", "BankEnergy",
        "Bank"}},
  };
  return rows;
}

class UICoreState : public UIRootTest {};

TEST_F(UICoreState, EveryReferenceIsResolvedFromTheShippedLayout) {
  // These names come from the interface class itself, so a screen added to its list but absent
  // from the layout fails here.
  for (std::string_view name : UICore::ScreenNames()) EXPECT_NE(screen(name), nullptr) << name;
  EXPECT_NE(ui->equipTutorial, nullptr);
  EXPECT_EQ(ui->state, UIState::Loading);
}

TEST_F(UICoreState, EachStateShowsExactlyTheScreensOfTheTable) {
  for (GameMode mode : {GameMode::IO, GameMode::Arena}) {
    // Set before the states are walked, because the choice of the arena reward screen depends on
    // the mode at the time the state is set.
    GameCore::TargetGameMode = mode;
    for (int i = 0; i < UIStateCount; ++i) {
      const auto s = static_cast<UIState>(i);
      ui->SetState(s);
      const std::string name(UIStateName(s));
      for (const Row& row : Table()) {
        bool expected = row.states.count(name) > 0;
        // This row alone depends on the mode: in IO the GameRewards state must leave the arena
        // screen closed.
        if (std::string(row.screen) == "gameRewardsArena") expected = expected && mode == GameMode::Arena;
        EXPECT_EQ(open(row.screen), expected)
            << row.screen << " in " << name << " (mode " << static_cast<int>(mode) << ")";
      }
    }
  }
}

TEST_F(UICoreState, EveryStatePresentsAScreenBesidesTheBars) {
  // The bars accompany many states, so a state that opened nothing but them would look empty; they
  // are not counted as its screen.
  const std::set<std::string> bars = {"moneyButtons", "playerLevel", "back"};
  for (GameMode mode : {GameMode::IO, GameMode::Arena}) {
    GameCore::TargetGameMode = mode;
    for (int i = 0; i < UIStateCount; ++i) {
      ui->SetState(static_cast<UIState>(i));
      std::vector<std::string> shown;
      // Looks at the direct children of the root and not at the table's names, so a screen that
      // the table does not mention is counted as well.
      for (engine::Transform* child : root().transform().children())
        if (auto* s = child->gameObject().getComponent<UIBase>(); s && s->Active && !bars.count(s->gameObject().name()))
          shown.push_back(s->gameObject().name());
      // One screen presents each state; the pause menu opens over the match HUD.
      const size_t expected = static_cast<UIState>(i) == UIState::GameMenu ? 2u : 1u;
      EXPECT_EQ(shown.size(), expected) << UIStateName(static_cast<UIState>(i)) << ": "
                                        << testing::PrintToString(shown);
    }
  }
}

TEST_F(UICoreState, FurtherRulesCloseTheTrophyRoadInTheShopsAndTheItemScreensOutsideEquip) {
  ui->SetState(UIState::Lobby);
  // Opened by hand, as no state opens it. Quests leaves it open and the three shop states in the
  // loop close it, while BankFreeItems, a bank state too, does not.
  ui->trophyRoad->Show();
  ui->SetState(UIState::Quests);
  EXPECT_TRUE(ui->trophyRoad->Active) << "other states keep its visibility";
  for (UIState shop : {UIState::BankSoft, UIState::BankHard, UIState::Bank}) {
    // The previous pass closed it, so it has to be opened again for each shop to be tested on its
    // own.
    ui->trophyRoad->Show();
    ui->SetState(shop);
    EXPECT_FALSE(ui->trophyRoad->Active) << UIStateName(shop);
  }
  ui->trophyRoad->Show();
  ui->SetState(UIState::BankFreeItems);
  EXPECT_TRUE(ui->trophyRoad->Active);

  ui->SetState(UIState::Equip);
  ui->equipItem->Show();
  ui->equipUpgrade->Show();
  // Setting Equip a second time must not close the item screens that lie over it; only another
  // state does.
  ui->SetState(UIState::Equip);
  EXPECT_TRUE(ui->equipItem->Active);
  EXPECT_TRUE(ui->equipUpgrade->Active);
  ui->SetState(UIState::Lobby);
  EXPECT_FALSE(ui->equipItem->Active);
  EXPECT_FALSE(ui->equipUpgrade->Active);
}

TEST_F(UICoreState, SettingTheSameStateTwiceRaisesTheEventTwiceAndDoesNotShowAgain) {
  std::vector<UIState> seen;
  ui->onStateChanged.add(this, [&](UIState s) { seen.push_back(s); });
  int lobbyShows = 0;
  ui->lobby->onShow.add(this, [&] { ++lobbyShows; });
  ui->SetState(UIState::Lobby);
  ui->SetState(UIState::Lobby);
  EXPECT_EQ(seen, (std::vector<UIState>{UIState::Lobby, UIState::Lobby}));
  // The event is raised on each call, but the lobby is already open on the second one and its show
  // is not repeated.
  EXPECT_EQ(lobbyShows, 1);
  EXPECT_TRUE(open("lobby"));
}

TEST_F(UICoreState, TheLobbyFighterStandsOnlyInTheLobbyAndShopLikeStates) {
  std::vector<bool> calls;
  // The outlet is replaced by a recorder, so no lobby scene is needed and the last recorded value
  // is the one in force after each state.
  UIOutlets::SetActiveLobbyCharacter = [&](bool on) { calls.push_back(on); };
  const std::set<UIState> standing = {
      UIState::Lobby,   UIState::BankSoft, UIState::BankHard, UIState::GameRewards, UIState::BankFreeItems,
      UIState::Weapons, UIState::Skins,    UIState::Equip,    UIState::BankEnergy,  UIState::Bank};
  for (int i = 0; i < UIStateCount; ++i) {
    const auto s = static_cast<UIState>(i);
    ui->SetState(s);
    // This must be fatal, since reading the last element of an empty vector is undefined.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), standing.count(s) > 0) << UIStateName(s);
  }
}

TEST_F(UICoreState, GameInputIsBlockedByTheAdPopupsAndTheGameMenu) {
  ui->SetState(UIState::Game);
  EXPECT_TRUE(ui->GameInputAvailable());
  // Each blocker is hidden again before the next, so each is shown to block input by itself. The
  // cast gives the braced list a single element type.
  for (UIBase* blocker : {ui->loadingAds, ui->confirmGameBonusAds, static_cast<UIBase*>(ui->gameMenu)}) {
    blocker->Show();
    EXPECT_FALSE(ui->GameInputAvailable()) << blocker->gameObject().name();
    blocker->Hide();
  }
  // The counterexample: this popup leaves the input available while it is open.
  ui->lifeForAds->Show();
  EXPECT_TRUE(ui->GameInputAvailable());
}

TEST_F(UICoreState, StateNamesReadBackAndUnknownNamesAreRefused) {
  for (int i = 0; i < UIStateCount; ++i) {
    UIState s{};
    ASSERT_TRUE(ParseUIState(UIStateName(static_cast<UIState>(i)), s));
    // Reading the name back must give the same index, which also fails if two states share a name.
    EXPECT_EQ(static_cast<int>(s), i);
  }
  UIState untouched = UIState::Bank;
  // Names are matched with their case, so "lobby" is not "Lobby", and a refused name leaves the
  // caller's variable as it was.
  EXPECT_FALSE(ParseUIState("lobby", untouched));
  EXPECT_EQ(untouched, UIState::Bank);
}

}  // namespace
}  // namespace volley
