// The back rule in every state, the back button's delay and the back key.
#include <string>
#include <vector>

#include "UITestSupport.h"

namespace volley {
namespace {

// Runs the back action from each state and checks the state it leads to and which screens are open
// or closed afterwards. Each row of the tables is one case: run hides the screens, enters the
// state, opens an extra screen if the row names one, goes back once and compares. The later tests
// cover what a row cannot express, namely the first launch, a join in progress, a missing screen,
// the delay of the back button and a key held over several frames.
struct BackCase {
  UIState state;
  const char* openFirst;  // a screen opened over the state before the back ("" for none)
  UIState after;
  const char* openAfter;  // a screen open afterwards ("" for none)
  const char* closedAfter;
};

class UIBackRule : public UIRootTest {
 protected:
  void run(const BackCase& c) {
    // All cases of a table share one interface, and an overlay left open by an earlier row would
    // be closed by this row's back in place of the step under test.
    for (engine::Transform* child : root().transform().children())  // each case starts with nothing open
      if (auto* s = child->gameObject().getComponent<UIBase>()) s->Hide();
    ui->SetState(c.state);
    // Opened after the state is set, because a change of state shows and hides screens itself.
    if (*c.openFirst) screen(c.openFirst)->Show();
    ui->BackAction();
    const std::string where = std::string(UIStateName(c.state)) + " with '" + c.openFirst + "' open";
    EXPECT_EQ(ui->state, c.after) << where << ": got " << UIStateName(ui->state);
    if (*c.openAfter) {
      EXPECT_TRUE(open(c.openAfter)) << where << ": " << c.openAfter;
    }
    if (*c.closedAfter) {
      EXPECT_FALSE(open(c.closedAfter)) << where << ": " << c.closedAfter;
    }
  }
};

TEST_F(UIBackRule, EveryStateWithNothingOpen) {
  using S = UIState;
  // Three outcomes appear here: most menus return to the lobby, the lobby and the match open a
  // screen over themselves and keep their state, and states such as Player or Weapons stay as they
  // are. GameSettings steps back to GameMenu, not to the lobby.
  const BackCase cases[] = {
      {S::Loading, "", S::Loading, "", "quit"},
      {S::Lobby, "", S::Lobby, "quit", ""},
      {S::Game, "", S::Game, "gameMenu", "quit"},
      {S::BankSoft, "", S::Lobby, "lobby", "bank"},
      {S::BankHard, "", S::Lobby, "lobby", "bank"},
      {S::Leaderboards, "", S::Lobby, "lobby", "leaderboards"},
      {S::Player, "", S::Player, "player", ""},
      {S::Quests, "", S::Lobby, "lobby", "quests"},
      {S::Settings, "", S::Lobby, "lobby", "settings"},
      {S::Disconnected, "", S::Disconnected, "disconnected", ""},
      {S::GameRewards, "", S::GameRewards, "", "quit"},
      {S::GameSettings, "", S::GameMenu, "gameMenu", "settings"},
      {S::GameMenu, "", S::GameMenu, "gameMenu", ""},
      {S::BankFreeItems, "", S::Lobby, "lobby", "bank"},
      {S::GameModes, "", S::GameModes, "gameModes", ""},
      {S::Weapons, "", S::Weapons, "weapons", ""},
      {S::Skins, "", S::Lobby, "lobby", "skins"},
      {S::Info, "", S::Info, "info", ""},
      {S::BossFightMenu, "", S::BossFightMenu, "bossFightMenu", ""},
      {S::GameWorlds, "", S::Lobby, "lobby", "gameWorlds"},
      {S::Equip, "", S::Lobby, "lobby", "equip"},
      {S::BankEnergy, "", S::Lobby, "lobby", "bank"},
      {S::Bank, "", S::Lobby, "lobby", "bank"},
  };
  for (const BackCase& c : cases) run(c);
}

TEST_F(UIBackRule, WhatIsOpenOverTheStateClosesFirst) {
  using S = UIState;
  // The state is the same before and after in each row: one back uses itself up on the overlay and
  // does not also leave the state. The two chest rows name no closed screen, as they only check
  // that the state and its screen remain.
  const BackCase cases[] = {
      {S::Lobby, "quit", S::Lobby, "lobby", "quit"},
      {S::Lobby, "settings", S::Lobby, "lobby", "settings"},  // the currency bar's settings overlay
      {S::Game, "gameMenu", S::Game, "battle", "gameMenu"},
      {S::Game, "quit", S::Game, "battle", "quit"},
      {S::Equip, "equipUpgrade", S::Equip, "equip", "equipUpgrade"},  // only the upgrade screen closes
      {S::Bank, "openCase", S::Bank, "bank", ""},                     // an open chest keeps the shop
      {S::Quests, "openCase", S::Quests, "quests", ""},
      {S::GameMenu, "settings", S::GameMenu, "gameMenu", "settings"},
  };
  for (const BackCase& c : cases) run(c);
}

TEST_F(UIBackRule, OnTheFirstLaunchBackInAMatchAsksToQuit) {
  // Without this flag the same back opens the game menu, as the Game row of the first table shows.
  Core::FirstLaunch = true;
  ui->SetState(UIState::Game);
  ui->BackAction();
  EXPECT_TRUE(ui->quit->Active);
  EXPECT_FALSE(ui->gameMenu->Active);
}

TEST_F(UIBackRule, BackWhileConnectingDropsTheJoinAndHeadsForTheLobby) {
  ui->SetState(UIState::ConnectingToGame);
  EXPECT_TRUE(open("connecting"));
  ui->BackAction();
  EXPECT_TRUE(RoomConnection::ForceDisconnect);
  EXPECT_EQ(ui->state, UIState::Loading);
  EXPECT_TRUE(open("loader"));
}

TEST_F(UIBackRule, AMissingScreenTurnsTheRuleOff) {
  ui->SetState(UIState::Lobby);
  // The lobby's back normally opens the quit screen and has no use for gameWorlds, so quit staying
  // closed shows that one missing reference stops the whole rule.
  ui->gameWorlds = nullptr;
  ui->BackAction();
  EXPECT_FALSE(ui->quit->Active);
}

TEST_F(UIBackRule, TwoTapsOnTheBackButtonWithinItsDelayGoBackOnce) {
  ui->SetState(UIState::Settings);
  ui->settings->Show();
  ui->SetState(UIState::GameSettings);  // two steps from the match: GameSettings → GameMenu → (nothing)
  ASSERT_TRUE(tap("back/btnBack").ok);
  // After 0.06 s the back is still waiting, while the last check of this test finds it done after
  // 0.12 s, so the delay has to lie between the two.
  frames(0.06f);
  EXPECT_EQ(ui->state, UIState::GameSettings) << "the back waits for its delay";
  ASSERT_TRUE(tap("back/btnBack").ok) << "a second tap is taken but ignored";
  frames(0.1f);
  EXPECT_EQ(ui->state, UIState::GameMenu);
  EXPECT_FALSE(ui->back->pending);

  ui->SetState(UIState::Quests);
  ASSERT_TRUE(tap("back/btnBack").ok);
  frames(0.12f);
  EXPECT_EQ(ui->state, UIState::Lobby) << "free again after the delay";
}

TEST_F(UIBackRule, TheEscapeKeyRunsTheRuleOncePerPress) {
  ui->SetState(UIState::Lobby);
  engine::Input::SetKey("escape", true);
  // Back opens the quit screen and a further back closes it, so running the rule on each held
  // frame would make it flicker between the two.
  frames(0.1f);  // held over several frames
  EXPECT_TRUE(ui->quit->Active);
  engine::Input::SetKey("escape", false);
  // The release has to last for some frames, so that the next key down is seen as a new press.
  frames(0.04f);
  engine::Input::SetKey("escape", true);
  frames(0.02f);
  EXPECT_FALSE(ui->quit->Active);
}

}  // namespace
}  // namespace volley
