// The mode chooser and the boss fight's menu on the shipped layout: each mode's start, the Battle
// Royale lock and the online choice kept on the device.
#include <string>

#include "UITestSupport.h"
#include "catalogues/GameData.h"
#include "platform/storage/PlayerPrefs.h"
#include "profile/PlayerData.h"
#include "ui/UIGameModes.h"
#include "ui/UIWidgets.h"

namespace volley {
namespace {

// Drives the mode chooser and the boss fight's menu through taps and state changes, then checks
// the target mode, the interface state and the number of matches started. The fixture owns the
// catalogue and the profile, and Core only points at them, so they are set before the interface
// starts and cleared after it is torn down. Match starts are counted from captured log lines, and
// the online choice lives in an in-memory preferences store.
class UIModes : public UIRootTest {
 protected:
  void BeforeStart() override {
    storage::PlayerPrefs::OpenInMemory();
    data.Gameplay.battleRoyaleModeUnlockLevel = 3;
    Core::GameData = &data;
    Core::Player = &player;
  }
  void SetUp() override {
    UIRootTest::SetUp();
    // Capturing begins after the interface is up, so start-up messages are not among the entries
    // counted.
    log = std::make_unique<engine::LogCapture>();
  }
  void TearDown() override {
    log.reset();
    // The interface goes first, while the profile, the catalogue and the preferences it may still
    // use are in place.
    UIRootTest::TearDown();
    GameCore::ResetForTests();
    Core::Player = nullptr;
    Core::GameData = nullptr;
    storage::PlayerPrefs::Close();
  }
  void openModes() {
    ui->SetState(UIState::GameModes);
    frames(0.3f);
  }
  int matchesStarted() const {
    int n = 0;
    // Each matching entry adds 1. The count depends on this exact log text, so rewording the
    // message would make the tests read 0 starts.
    for (const engine::LogEntry& e : log->entries()) n += e.text.find("Enter waitAndStartGame") != std::string::npos;
    return n;
  }
  // The path must name an existing button, because the result is dereferenced at once.
  engine::Button& button(const std::string& path) { return *WidgetAt<engine::Button>(root(), path); }

  GameData data;
  PlayerData player;
  std::unique_ptr<engine::LogCapture> log;
};

TEST_F(UIModes, EachModeStartsOncePerOpeningWithItsTargetMode) {
  player.NewBalance().setLevel(3);
  struct Case {
    const char* button;
    GameMode mode;
  };
  for (const Case c : {Case{"btnIO", GameMode::IO}, Case{"btnBattleRoyale", GameMode::BattleRoyale}}) {
    SCOPED_TRACE(c.button);
    log->clear();
    // Reset to a mode that neither case uses, so a value left from the previous round cannot
    // satisfy the check below.
    GameCore::TargetGameMode = GameMode::Arena;
    openModes();
    ASSERT_TRUE(tap(std::string("gameModes/") + c.button).ok);
    // Clicks the button directly instead of through tap(), so the second press arrives even if the
    // screen no longer accepts touches. The start must still be counted once.
    button(std::string("gameModes/") + c.button).click();  // a double tap
    frames(0.5f);
    EXPECT_EQ(GameCore::TargetGameMode, c.mode);
    EXPECT_EQ(matchesStarted(), 1);
    ui->SetState(UIState::Lobby);
  }
  openModes();
  ASSERT_TRUE(tap("gameModes/btnBossFight").ok);
  EXPECT_EQ(ui->state, UIState::BossFightMenu);
  EXPECT_TRUE(open("bossFightMenu"));
  log->clear();
  frames(0.3f);
  ASSERT_TRUE(tap("bossFightMenu/btnPlay").ok);
  button("bossFightMenu/btnPlay").click();
  frames(0.5f);
  EXPECT_EQ(GameCore::TargetGameMode, GameMode::BossFight);
  EXPECT_EQ(matchesStarted(), 1);
  ui->SetState(UIState::GameModes);
  frames(0.3f);
  ASSERT_TRUE(tap("gameModes/btnCampaign").ok);
  EXPECT_EQ(ui->state, UIState::GameWorlds);
}

TEST_F(UIModes, BattleRoyaleIsLockedBelowItsLevelAndSaysWhichLevelOpensIt) {
  // One below the unlock level of 3. Levels are stored from zero and shown one higher, so the
  // lock's text names level 4.
  player.NewBalance().setLevel(2);
  openModes();
  EXPECT_FALSE(button("gameModes/btnBattleRoyale").interactable);
  EXPECT_TRUE(engine::WidgetTree::Find(root(), "gameModes/btnBattleRoyale/lock")->activeSelf());
  // No localization service here: the key stands for its text.
  EXPECT_EQ(WidgetAt<engine::Text>(root(), "gameModes/btnBattleRoyale/lock/text")->text, "game_result_level 4");
  EXPECT_FALSE(tap("gameModes/btnBattleRoyale").ok);
  // The level rises while the lobby is showing, so the lock has to be worked out again at the next
  // opening.
  ui->SetState(UIState::Lobby);
  player.NewBalance().setLevel(3);
  openModes();
  EXPECT_TRUE(button("gameModes/btnBattleRoyale").interactable);
  EXPECT_FALSE(engine::WidgetTree::Find(root(), "gameModes/btnBattleRoyale/lock")->activeSelf());
}

TEST_F(UIModes, TheOnlineChoiceIsStoredAndComesBackOnTheNextOpening) {
  openModes();
  auto* toggle = WidgetAt<engine::Toggle>(root(), "gameModes/onlineToggle");
  ASSERT_NE(toggle, nullptr);
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(engine::WidgetTree::Find(root(), "gameModes/onlineToggle/on")->activeSelf());
  ASSERT_TRUE(tap("gameModes/onlineToggle").ok);
  EXPECT_EQ(storage::PlayerPrefs::GetInt(UIGameModes::OnlineKey), 1);
  EXPECT_TRUE(engine::WidgetTree::Find(root(), "gameModes/onlineToggle/on")->activeSelf());
  ui->SetState(UIState::Lobby);
  // Changed in the store while the screen is closed: the toggle was left on, so reading off
  // afterwards proves that opening takes the stored value and not the widget's old state.
  storage::PlayerPrefs::SetInt(UIGameModes::OnlineKey, 0);
  openModes();
  EXPECT_FALSE(toggle->isOn());
  ASSERT_TRUE(tap("gameModes/onlineToggle").ok);
  ASSERT_TRUE(tap("gameModes/btnIO").ok);
  frames(0.5f);
  // The choice must also travel with the match request, both in Core and in the lobby's memory of
  // the last one.
  EXPECT_TRUE(Core::IsLastRequestedGameOnline);
  EXPECT_TRUE(ui->lobby->lastIsOnline);
}

}  // namespace
}  // namespace volley
