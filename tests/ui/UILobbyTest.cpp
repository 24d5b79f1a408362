// The lobby on the shipped layout: its automatic popup, the pointing hands, the markers, the right
// panel, the match start's guard and the equipment tutorial's lobby steps.
#include <string>

#include "LobbyTestSupport.h"
#include "catalogues/ArenaData.h"
#include "ui/EquipTutorial.h"
#include "ui/UIOutlets.h"

namespace volley {
namespace {

using UILobbyOpening = LobbyTest;

// Each case leaves for the quests and comes back, so the lobby is entered anew with the case's
// level. The offer query counts its calls, which tells two refusals apart: below level two the
// lobby never gets as far as asking, while at level two it asks once and a shown offer takes the
// popup's place.
TEST_F(UILobbyOpening, TheAutomaticPopupWaitsForLevelTwoAndGivesWayToAnOffer) {
  struct Case {
    int level;
    bool offerShows;
    bool dailyBonus;
  };
  for (const Case c : {Case{0, false, false}, Case{1, false, false}, Case{2, false, true}, Case{2, true, false}}) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.offerShows ? " with an offer" : ""));
    balance().setLevel(c.level);
    bonus->checksNumber = 0;  // every case is the run's first check
    int offersAsked = 0;
    // The query holds references to this pass's locals, so it has to be set again in every pass,
    // before the lobby opens and calls it.
    UILobby::queries.showOfferFirstTime = [&] {
      ++offersAsked;
      return c.offerShows;
    };
    ui->SetState(UIState::Quests);
    ui->SetState(UIState::Lobby);
    EXPECT_FALSE(open("dailyBonus")) << "not before the next frame";
    frames(0.1f);
    EXPECT_EQ(open("dailyBonus"), c.dailyBonus);
    // For levels 0 and 1 the count stays 0; for both level 2 cases it is 1, whether or not the
    // offer shows.
    EXPECT_EQ(offersAsked, c.level > 1 ? 1 : 0);
    // The third case leaves the popup open. Hidden here, it cannot be mistaken for one opened by
    // the fourth case, which expects none.
    bonus->Hide();
  }
}

TEST_F(UILobbyOpening, AHandPointsAtTheShopUpToTwoChestsThenAtTheQuestsAtMostFiveTimes) {
  UILobby::queries.questsHaveActions = [] { return true; };
  balance().setKey1(1);
  struct Case {
    int chestsOpened;
    bool shopHand;
  };
  // 2 is the last count that keeps the hand on the shop and 3 the first that moves it to the
  // quests, so the two cases pin the limit from both sides.
  for (const Case c : {Case{0, true}, Case{2, true}, Case{3, false}}) {
    SCOPED_TRACE(std::to_string(c.chestsOpened) + " chests opened");
    balance().Stats().setChest1Opened(c.chestsOpened);
    openLobby();
    EXPECT_TRUE(shown("lobby/btnQuests/attentionQuests"));
    EXPECT_EQ(shown("lobby/btnShop/shopTutorialHand"), c.shopHand);
    EXPECT_EQ(shown("lobby/btnQuests/missionsTutorialHand"), !c.shopHand) << "one hand at a time";
  }
  // The third chest's opening showed the quests hand once; four more, then never again.
  int shownTimes = 1;
  // The chest count is still 3 from the last case, so every opening here is a candidate for the
  // quests hand. With one showing already counted, four of the six openings bring the total to 5
  // and the last two must add nothing.
  for (int i = 0; i < 6; ++i) {
    openLobby();
    shownTimes += shown("lobby/btnQuests/missionsTutorialHand");
  }
  EXPECT_EQ(shownTimes, UILobby::MissionHandLimit);
  EXPECT_EQ(storage::PlayerPrefs::GetInt(UILobby::MissionHandKey), UILobby::MissionHandLimit);

  UILobby::queries.questsHaveActions = [] { return false; };
  // The stored count has reached its limit and would hide the hand by itself. Back at 0, the
  // missing quests marker is the one reason left for the hand to stay away.
  storage::PlayerPrefs::SetInt(UILobby::MissionHandKey, 0);
  openLobby();
  EXPECT_FALSE(shown("lobby/btnQuests/missionsTutorialHand")) << "no quests marker, no quests hand";
}

// The first opening clears the launch flag yet still hides the panel, so the buttons appear from
// the second opening on. The share button stays hidden in both.
TEST_F(UILobbyOpening, TheRightPanelWaitsForTheFirstLaunchToEndAndTheFollowUsButtonForItsReward) {
  Core::FirstLaunch = true;
  openLobby();
  EXPECT_FALSE(Core::FirstLaunch);
  for (const char* path : {"lobby/rightPanel/freeMoneyAds", "lobby/offerwallBtn", "lobby/rightPanel/instagramBtn",
                           "lobby/rightPanel/shareBtn"})
    EXPECT_FALSE(shown(path)) << path;
  openLobby();
  EXPECT_TRUE(shown("lobby/rightPanel/freeMoneyAds"));
  EXPECT_TRUE(shown("lobby/offerwallBtn"));
  EXPECT_TRUE(shown("lobby/rightPanel/instagramBtn"));
  EXPECT_FALSE(shown("lobby/rightPanel/shareBtn"));
  balance().setInstagram(true);
  openLobby();
  EXPECT_FALSE(shown("lobby/rightPanel/instagramBtn"));
}

// The lobby is opened once and never again: the markers have to follow the profile's change event.
// They are checked right after the event with no frame in between, so the refresh must happen
// inside the handler.
TEST_F(UILobbyOpening, TheShopAlertAndTrophyMarkerFollowEveryProfileChange) {
  bool trophyRewards = false;
  UILobby::queries.trophyHasRewards = [&] { return trophyRewards; };
  openLobby();
  EXPECT_FALSE(shown("lobby/btnShop/shopAlert"));
  balance().setKey2(1);
  trophyRewards = true;
  player.CallOnChanged(PlayerDataField::Balance);
  EXPECT_TRUE(shown("lobby/btnShop/shopAlert")) << "either kind of key";
  EXPECT_TRUE(shown("lobby/btnTrophy/trophyAttention"));
  balance().setKey2(0);
  trophyRewards = false;
  player.CallOnChanged(PlayerDataField::Balance);
  EXPECT_FALSE(shown("lobby/btnShop/shopAlert"));
  EXPECT_FALSE(shown("lobby/btnTrophy/trophyAttention"));
}

// The second start comes at once and the third after 0.1 s with other arguments; neither may pass.
// About 0.25 s after the first start the button is usable again, with a single match counted.
TEST_F(UILobbyOpening, PlayTappedTwiceWithinTheGuardStartsOneMatch) {
  openLobby();
  UILobby& lobby = *ui->lobby;
  lobby.StartTheGame();
  EXPECT_FALSE(button("lobby/btnPlay").interactable);
  lobby.StartTheGame();
  frames(0.1f);
  lobby.StartTheGame(false, true);
  frames(0.15f);
  EXPECT_EQ(matchesStarted(), 1);
  EXPECT_TRUE(button("lobby/btnPlay").interactable);
  // A double tap on a world of the list meets the same guard (the world list's tests).
}

using EquipTutorialLobby = LobbyTest;

TEST_F(EquipTutorialLobby, AfterAnArenaTheShopIsTheOnlyWayOnUntilTheFirstChestIsOpened) {
  // Level 3 is past the popup's level gate, so the popup's absence further down is owed to the
  // tutorial and not to a low level. The key is what lets the tutorial start.
  balance().setLevel(3);
  balance().setKey1(1);
  // Going home from the arena results: the lobby opens, then the results call the tutorial.
  ui->SetState(UIState::GameRewards);
  ui->SetState(UIState::Lobby);
  ASSERT_TRUE(UIOutlets::EquipTutorialAfterGameResult) << "the arena results reach the tutorial";
  UIOutlets::EquipTutorialAfterGameResult();
  EXPECT_TRUE(ui->equipTutorial->IsActive);
  frames(0.1f);
  EXPECT_FALSE(open("dailyBonus")) << "no popup while the tutorial runs";
  EXPECT_TRUE(shown("lobby/tutorialOverlay"));
  EXPECT_TRUE(shown("lobby/tutorialOverlay/hintShop"));
  EXPECT_TRUE(shown("lobby/btnShop/shopTutorialHand"));
  // The tap result is refused when something else lies over the button, so this checks the
  // overlay's reach and not just that it is visible.
  EXPECT_FALSE(tap("lobby/btnQuests").ok) << "the overlay covers the rest of the lobby";
  ASSERT_TRUE(tap("lobby/btnShop").ok);
  EXPECT_EQ(ui->state, UIState::Bank);

  // Back without opening the chest: the shop step again, not cleared by the lobby's opening.
  ui->BackAction();
  EXPECT_EQ(ui->state, UIState::Lobby);
  EXPECT_TRUE(shown("lobby/tutorialOverlay"));
  EXPECT_TRUE(shown("lobby/btnShop/shopTutorialHand"));
  EXPECT_TRUE(ui->equipTutorial->IsActive);

  // The chest opened in the shop: back in the lobby the equipment button is lit instead.
  frames(0.5f);  // the lobby's show animation
  ASSERT_TRUE(tap("lobby/btnShop").ok);
  // Key gone and chest counted are the two changes that tell the tutorial the chest was opened.
  // With the key gone but the count still 0, it would end instead of moving on to the equipment.
  balance().setKey1(0);
  balance().Stats().setChest1Opened(1);
  ui->BackAction();
  EXPECT_TRUE(shown("lobby/tutorialOverlay/hintEquip"));
  EXPECT_TRUE(shown("lobby/equipBtn/equipTutorialHand"));
  EXPECT_FALSE(shown("lobby/btnShop/shopTutorialHand"));
  // Once the show animation is over, the refused tap on the shop can be put down to the overlay.
  frames(0.5f);
  EXPECT_FALSE(tap("lobby/btnShop").ok) << "the shop is behind the overlay now";
  ASSERT_TRUE(tap("lobby/equipBtn").ok);
  EXPECT_EQ(ui->state, UIState::Equip);
}

TEST_F(EquipTutorialLobby, NeedsAKeyAndNoChestAndEndsWhenTheKeyIsGoneWithoutAChest) {
  openLobby();
  ui->equipTutorial->TriggerLobbyAfterGameResult();
  EXPECT_FALSE(ui->equipTutorial->IsActive) << "no key";
  balance().setKey1(1);
  balance().Stats().setChest1Opened(1);
  ui->equipTutorial->TriggerLobbyAfterGameResult();
  EXPECT_FALSE(ui->equipTutorial->IsActive) << "a chest was opened before";

  // The key from the second attempt is still there, so taking the chest count back to 0 is all it
  // needs to start.
  balance().Stats().setChest1Opened(0);
  ui->equipTutorial->TriggerLobbyAfterGameResult();
  ASSERT_TRUE(ui->equipTutorial->IsActive);
  ASSERT_TRUE(tap("lobby/btnShop").ok);
  balance().setKey1(0);  // spent elsewhere, no chest opened
  ui->BackAction();
  EXPECT_FALSE(ui->equipTutorial->IsActive) << "the path cannot go on, so it ends";
  // A fresh opening shows that the tutorial stays ended and does not bring its overlay back.
  openLobby();
  EXPECT_FALSE(shown("lobby/tutorialOverlay"));
}

}  // namespace
}  // namespace volley
