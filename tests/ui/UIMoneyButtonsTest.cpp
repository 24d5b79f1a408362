// The currency bar: which buttons each state shows, its values and its buttons.
#include <string>

#include "UITestSupport.h"
#include "catalogues/GameSettings.h"
#include "platform/engine/ParticleSystem.h"
#include "profile/PlayerData.h"
#include "ui/UIAnimation.h"

namespace volley {
namespace {

// The settings and the profile are members of the fixture, and Core holds plain pointers to them.
// They are set before the interface starts, so the bar's first refresh already reads 1500, and
// cleared again before the members go away.
class UIMoneyBar : public UIRootTest {
 protected:
  void BeforeStart() override {
    Core::GameSettings = &settings;
    Core::Player = &player;
    player.NewBalance().setSoftMoney(1500);
  }
  void SetUp() override {
    UIRootTest::SetUp();
    // Sounds are gathered in one string with a separator, so a single comparison checks their
    // names, order and number: two rewards in a row would read "Reward;Reward;".
    UIOutlets::PlayInterfaceSound = [this](std::string_view s) { sounds += std::string(s) + ";"; };
  }
  void TearDown() override {
    // The interface is torn down first, while Core still points at a live profile and settings.
    UIRootTest::TearDown();
    Core::Player = nullptr;
    Core::GameSettings = nullptr;
  }
  // Reads the button's own flag, whatever its parents' state, and needs the button to exist in the
  // layout, since the result of the search is used directly.
  bool shown(const char* button) {
    return engine::WidgetTree::Find(root(), std::string("moneyButtons/") + button)->activeSelf();
  }

  GameSettings settings;
  PlayerData player;
  UIMoneyButtons* bar() { return ui->moneyButtons; }
  std::string sounds;
};

TEST_F(UIMoneyBar, ButtonsPerState) {
  using S = UIState;
  struct Case {
    S state;
    // The energy column applies with energy enabled; with it disabled the button is expected
    // hidden in every state. The results screen, for example, shows soft, settings and energy in
    // the second pass but just soft and settings in the first.
    bool softAndSettings, hard, energyWhenEnabled;
  };
  const Case cases[] = {
      {S::Lobby, true, true, true},    {S::BankSoft, true, true, true},     {S::BankHard, true, true, true},
      {S::Quests, true, false, false}, {S::GameRewards, true, false, true}, {S::BankFreeItems, true, false, false},
      {S::Weapons, true, true, false}, {S::Skins, true, true, false},       {S::GameWorlds, false, false, true},
      {S::Equip, true, true, false},   {S::BankEnergy, true, true, true},   {S::Bank, true, false, false},
  };
  for (bool energy : {false, true}) {
    settings.Energy.EnableEnergy = energy;
    for (const Case& c : cases) {
      ui->SetState(c.state);
      // The button checks below look at their own flags and would not notice a hidden bar, so the
      // bar itself is checked first.
      ASSERT_TRUE(bar()->Active) << UIStateName(c.state);
      const std::string where = std::string(UIStateName(c.state)) + (energy ? " (energy on)" : "");
      EXPECT_EQ(shown("btnSoft"), c.softAndSettings) << where;
      EXPECT_EQ(shown("btnSettings"), c.softAndSettings) << where;
      EXPECT_EQ(shown("btnHard"), c.hard) << where;
      EXPECT_EQ(shown("btnEnergy"), energy && c.energyWhenEnabled) << where;
    }
  }
}

TEST_F(UIMoneyBar, ValuesRefreshAndOnlyALaterSoftChangeCelebrates) {
  EXPECT_EQ(bar()->softField->text, "1 500");
  EXPECT_EQ(bar()->hardField->text, "0");
  EXPECT_EQ(bar()->coins->emittedCount(), 0) << "the first refresh only writes";
  EXPECT_EQ(sounds, "");

  player.NewBalance().setHardMoney(7);
  // A change event alone is not enough for a celebration: this one refreshes the hard field while
  // the soft amount is the same as before, and no coins may come out.
  player.OnChanged.raise();
  EXPECT_EQ(bar()->hardField->text, "7");
  EXPECT_EQ(bar()->coins->emittedCount(), 0) << "hard currency does not burst coins";

  player.NewBalance().setSoftMoney(1234567);
  player.OnChanged.raise();
  EXPECT_EQ(bar()->softField->text, "1 234 567");
  EXPECT_EQ(bar()->coins->emittedCount(), UIMoneyButtons::CoinBurst);
  EXPECT_EQ(bar()->anim->lastClip(), "OnMoneyChanged");
  // One entry in the whole record also proves that the first refresh and the hard currency change
  // were silent.
  EXPECT_EQ(sounds, "Reward;");
}

TEST_F(UIMoneyBar, ShopButtonsAreIgnoredOnTheResultsScreenAndDuringTheTutorial) {
  ui->SetState(UIState::GameRewards);
  // The handlers are called directly instead of by taps, so the refusal has to come from their own
  // checks and not from a button that is hidden or covered.
  bar()->OnSoft();
  bar()->OnHard();
  EXPECT_EQ(ui->state, UIState::GameRewards);
  bar()->OnEnergy();
  EXPECT_EQ(ui->state, UIState::GameRewards);
  EXPECT_TRUE(ui->noEnergy->Active) << "energy on the results screen explains instead";

  ui->SetState(UIState::Lobby);
  // The flag is set by hand, without the tutorial's own steps, so no overlay is needed for the
  // buttons to be ignored.
  ui->equipTutorial->IsActive = true;
  for (auto press :
       {&UIMoneyButtons::OnSoft, &UIMoneyButtons::OnHard, &UIMoneyButtons::OnEnergy, &UIMoneyButtons::OnSettings})
    (bar()->*press)();
  EXPECT_EQ(ui->state, UIState::Lobby);
  EXPECT_FALSE(ui->settings->Active);

  // With the flag cleared, real taps go through. The hard button can be tapped from the soft shop
  // because the bar shows it in that state too.
  ui->equipTutorial->IsActive = false;
  ASSERT_TRUE(tap("moneyButtons/btnSoft").ok);
  EXPECT_EQ(ui->state, UIState::BankSoft);
  ASSERT_TRUE(tap("moneyButtons/btnHard").ok);
  EXPECT_EQ(ui->state, UIState::BankHard);
  ASSERT_TRUE(tap("moneyButtons/btnSettings").ok);
  EXPECT_TRUE(ui->settings->Active) << "settings open over the state";
  EXPECT_EQ(ui->state, UIState::BankHard);
}

// 65 seconds split into 1 minute and 5 seconds, each padded to two digits. Negative time reads as
// zero, and minutes are not carried into hours: 6000 / 60 gives 100, which simply takes a third
// digit.
TEST_F(UIMoneyBar, TheEnergyTimerReadsMinutesAndSeconds) {
  EXPECT_EQ(UIMoneyButtons::TimerText(0), "00:00");
  EXPECT_EQ(UIMoneyButtons::TimerText(65), "01:05");
  EXPECT_EQ(UIMoneyButtons::TimerText(-3), "00:00");
  EXPECT_EQ(UIMoneyButtons::TimerText(6000), "100:00");
}

}  // namespace
}  // namespace volley
