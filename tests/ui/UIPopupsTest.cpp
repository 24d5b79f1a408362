// The shared popups: confirmation answers, quitting, the shortage popups and the close button.
#include <string>

#include "UITestSupport.h"

namespace volley {
namespace {

class UIPopups : public UIRootTest {};

// Yes, No and a tap on the background are tried in turn, the background counting as No. The
// counters start from zero in every pass, so an answer that ran twice, or ran along with the other
// one, would show up as a wrong number.
TEST_F(UIPopups, AConfirmationRunsExactlyTheChosenAnswerOnce) {
  struct Case {
    const char* tapPath;
    int yes, no;
  };
  const Case cases[] = {{"confirm/panel/btnYes", 1, 0}, {"confirm/panel/btnNo", 0, 1}, {"confirm/background", 0, 1}};
  ui->SetState(UIState::Lobby);
  for (const Case& c : cases) {
    int yes = 0, no = 0;
    ui->confirm->Confirm(
        "Sure?", [&] { ++yes; }, [&] { ++no; });
    // The popup gets time to open before it is tapped.
    frames(0.3f);
    EXPECT_EQ(ui->confirm->messageField->text, "Sure?");
    {
      const engine::TapResult r = tap(c.tapPath);
      ASSERT_TRUE(r.ok) << r.message;
    }
    EXPECT_FALSE(ui->confirm->Active);
    // No frame runs between the two taps, so the popup must stop taking input as soon as it is
    // answered, not at the next update.
    const engine::TapResult again = tap(c.tapPath);
    EXPECT_FALSE(again.ok) << "a hidden popup takes no second answer";
    EXPECT_EQ(yes, c.yes) << c.tapPath;
    EXPECT_EQ(no, c.no) << c.tapPath;
  }
}

// The No answer comes first because the quit request has to be seen still unset before Yes raises
// it. Pressing back again then shows that a declined popup can be opened a second time.
TEST_F(UIPopups, QuitAsksAndOnlyYesEndsTheApplication) {
  ui->SetState(UIState::Lobby);
  ui->BackAction();
  frames(0.3f);
  ASSERT_TRUE(tap("quit/panel/btnNo").ok);
  EXPECT_FALSE(engine::Application::quitRequested());
  ui->BackAction();
  frames(0.3f);
  EXPECT_FALSE(tap("lobby/btnPlay").ok) << "the quit popup is modal";
  ASSERT_TRUE(tap("quit/panel/btnYes").ok);
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_FALSE(ui->quit->Active);
}

TEST_F(UIPopups, TheHardShortageShowsOneButtonSetAndLeadsToTheShop) {
  ui->SetState(UIState::Skins);
  for (int variant : {1, 2, 3}) {
    ui->noMoneyHard->Hide();
    ui->noMoneyHard->Show(variant);
    // Exactly one set may be active: for variant 2, sets 1 and 3 must be off, including set 1 left
    // over from the pass before.
    for (int i = 1; i <= 3; ++i)
      EXPECT_EQ(engine::WidgetTree::Find(root(), "noMoneyHard/panel/variant" + std::to_string(i))->activeSelf(),
                i == variant);
  }
  ui->noMoneyHard->Hide();
  // The capture has to exist before the call whose warning it is to catch.
  engine::LogCapture log;
  ui->noMoneyHard->Show(7);
  // An unknown number falls back to the first set, which is why the shop button tapped below is
  // the one under variant1.
  EXPECT_EQ(ui->noMoneyHard->variant, 1);
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "UINoMoneyHard: unknown variant 7"));
  frames(0.3f);
  ASSERT_TRUE(tap("noMoneyHard/panel/variant1/btnShop").ok);
  EXPECT_EQ(ui->state, UIState::BankHard);
  EXPECT_FALSE(ui->noMoneyHard->Active);
}

// Closing leaves the state as it was, while the shop button changes it to the soft currency shop.
// The popup is shown afresh for the second way out, as the first one hid it.
TEST_F(UIPopups, TheSoftShortageLeadsToTheShopOrCloses) {
  ui->SetState(UIState::Equip);
  ui->noMoney->Show();
  frames(0.3f);
  ASSERT_TRUE(tap("noMoney/panel/btnClose").ok);
  EXPECT_FALSE(ui->noMoney->Active) << "the close button hides the popup it sits in";
  EXPECT_EQ(ui->state, UIState::Equip);
  ui->noMoney->Show();
  frames(0.3f);
  ASSERT_TRUE(tap("noMoney/panel/btnShop").ok);
  EXPECT_EQ(ui->state, UIState::BankSoft);
}

// The confirmation and the settings both open over the menu without replacing its state. That is
// why the state still reads GameMenu after each of them is closed, and why Continue can lead
// straight back to the game.
TEST_F(UIPopups, TheGameMenuResumesOrAsksBeforeLeaving) {
  ui->SetState(UIState::Game);
  ASSERT_TRUE(tap("battle/btnMenu").ok);
  EXPECT_EQ(ui->state, UIState::GameMenu);
  frames(0.3f);
  ASSERT_TRUE(tap("gameMenu/panel/btnQuit").ok);
  frames(0.3f);
  EXPECT_EQ(ui->confirm->messageField->text, "leave_game_confirm") << "the key while no text table is loaded";
  ASSERT_TRUE(tap("confirm/panel/btnNo").ok);
  EXPECT_EQ(ui->state, UIState::GameMenu);
  ASSERT_TRUE(tap("gameMenu/panel/btnSettings").ok);
  EXPECT_TRUE(ui->settings->Active);
  frames(0.3f);
  {
    const engine::TapResult r = tap("settings/btnClose");
    ASSERT_TRUE(r.ok) << r.message;
  }
  EXPECT_FALSE(ui->settings->Active);
  EXPECT_EQ(ui->state, UIState::GameMenu);
  ASSERT_TRUE(tap("gameMenu/panel/btnContinue").ok);
  EXPECT_EQ(ui->state, UIState::Game);
}

TEST_F(UIPopups, LobbyButtonsLeadToTheirStates) {
  struct Case {
    const char* button;
    UIState state;
  };
  const Case cases[] = {
      {"btnPlay", UIState::GameWorlds},   {"btnLeaderboards", UIState::Leaderboards},
      {"btnQuests", UIState::Quests},     {"equipBtn", UIState::Equip},
      {"btnShop", UIState::Bank},         {"btnChangeHero", UIState::Skins},
      {"btnModes", UIState::GameModes},   {"btnFreeItems", UIState::BankFreeItems},
      {"btnSettings", UIState::Settings}, {"btnPlayer", UIState::Player},
      {"btnInfo", UIState::Info},
  };
  for (const Case& c : cases) {
    // Every pass goes back to the lobby first, since the button tapped before has led away from
    // it.
    ui->SetState(UIState::Lobby);
    frames(0.3f);
    ASSERT_TRUE(tap(std::string("lobby/") + c.button).ok) << c.button;
    EXPECT_EQ(ui->state, c.state) << c.button;
  }
  ui->SetState(UIState::Lobby);
  frames(0.3f);
  {
    // This button is kept out of the table because its state change is delayed: right after the
    // tap the lobby is still current, and within about 0.12 s the weapons have taken over.
    const engine::TapResult r = tap("lobby/btnWeapons");
    ASSERT_TRUE(r.ok) << r.message;
  }
  EXPECT_EQ(ui->state, UIState::Lobby) << "the close-ups wait a moment";
  frames(0.12f);
  EXPECT_EQ(ui->state, UIState::Weapons);
  ui->SetState(UIState::Lobby);
  frames(0.3f);
  ASSERT_TRUE(tap("lobby/btnTrophy").ok);
  // The popup's own flag is checked here, not the state, because the trophy road is no state
  // change.
  EXPECT_TRUE(ui->trophyRoad->Active) << "the trophy road opens over the lobby";
}

}  // namespace
}  // namespace volley
