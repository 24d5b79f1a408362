// The shop: its sections by state, the first chest in the equipment tutorial, the chest screen's
// reveal, the offers and their purchase through the test store, and the lobby's offer popup.
#include <memory>
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "catalogues/Catalogues.h"
#include "catalogues/GameData.h"
#include "catalogues/GameSettings.h"
#include "core/TimeManager.h"
#include "meta/Offer.h"
#include "meta/StoreManager.h"
#include "platform/services/StoreEmbedded.h"
#include "platform/storage/PlayerPrefs.h"
#include "profile/PlayerData.h"
#include "ui/OfferButton.h"
#include "ui/OffersContainer.h"
#include "ui/UIBank.h"
#include "ui/UIGeneralOffer.h"
#include "ui/UILobby.h"
#include "ui/UIOpenCase.h"
#include "ui/UIWidgets.h"

namespace volley {
namespace {

// The shipped catalogues and layout; a returning player at level 0 with no currency.
class UIShop : public UIRootTest {
 protected:
  // The catalogues are loaded first, because the chests are set up from the weapon and equipment
  // data they hold. If loading fails, the assert leaves this method at once with the loader's
  // message.
  void BeforeStart() override {
    storage::PlayerPrefs::OpenInMemory();
    TimeManager::SetClockForTests([] { return DateTime::FromCivil(2026, 3, 1, 12); });
    std::string error;
    ASSERT_TRUE(LoadCatalogues(&error)) << error;
    Core::GameSettings->Chests.Init(Core::WeaponsData, &Core::GameData->Equip);
    player.SetDefaults();
    player.Init();
    Core::Player = &player;
  }
  void SetUp() override {
    UIRootTest::SetUp();
    // The manager works on the fixture's own test store, and the static Instance is a plain
    // pointer to it that TearDown has to clear.
    manager = std::make_unique<StoreManager>(store);
    StoreManager::Instance = manager.get();
    // The lobby's offer popup, as the composition root wires it.
    UILobby::queries.showOfferFirstTime = [this] { return ui->lobby->TriggerOfferPopup(); };
  }
  // The store pointer and the lobby queries, one of which captures this fixture, are cleared
  // before the interface goes. The player and the catalogues stay until after the base teardown,
  // so the interface has them to the end.
  void TearDown() override {
    StoreManager::Instance = nullptr;
    UILobby::queries = {};
    UIRootTest::TearDown();
    Core::Player = nullptr;
    UnloadCatalogues();
    TimeManager::SetClockForTests({});
    storage::PlayerPrefs::Close();
  }
  UIBank& bank() { return *dynamic_cast<UIBank*>(ui->bank); }
  UIOpenCase& chest() { return *dynamic_cast<UIOpenCase*>(ui->openCase); }
  // False for a path that finds nothing, for a hidden widget and for a shop section scrolled out
  // of view. Where that difference matters, a test reads activeSelf instead.
  bool shown(const std::string& path) {
    engine::GameObject* o = engine::WidgetTree::Find(root(), path);
    return o && engine::WidgetTree::IsShown(*o);
  }
  float scroll() { return bank().scrollRect->horizontalNormalizedPosition(); }
  PlayerBalanceNew& balance() { return player.NewBalance(); }
  // Switches the tutorial directly, without playing up to it.
  void tutorial(bool on) { ui->equipTutorial->IsActive = on; }

  PlayerData player;
  // The test store asks through the game's confirmation popup, as the composition root wires it.
  services::EmbeddedStore store{[this](const std::string&, std::function<void(bool)> answer) {
    // The popup is looked up when a purchase asks, not when the fixture is built, so this member
    // may be initialised before the interface exists. A purchase stays open until yes or no is
    // tapped, which passes true or false to the store.
    ui->confirm->Confirm(
        "test purchase?", [answer] { answer(true); }, [answer] { answer(false); });
  }};
  // Declared after the store, so it is destroyed before the store it was built on.
  std::unique_ptr<StoreManager> manager;
};

constexpr const char* Chest1 = "bank/scroll/content/chests/chest1";

TEST_F(UIShop, TheShopOpensAtTheSectionOfTheStateThatOpenedIt) {
  // Each row names one section that must be in view at its scroll position and one that must not,
  // so a right number over a wrong layout still fails.
  const struct {
    UIState state;
    float position;
    const char* inView;
    const char* outOfView;
  } cases[] = {
      {UIState::Bank, 0.0f, "chests", "energy"},
      {UIState::BankHard, 0.7f, "gems", "chests"},
      {UIState::BankSoft, 1.0f, "coins", "chests"},
      {UIState::BankEnergy, 1.0f, "energy", "free"},
  };
  for (const auto& c : cases) {
    ui->SetState(UIState::Lobby);
    frames(0.2f);
    // Moved to a position that no row expects. Otherwise the energy row would pass without any
    // scrolling, since the coins row before it also ends at 1.0.
    bank().scrollRect->setHorizontalNormalizedPosition(0.4f);
    ui->SetState(c.state);
    frames(0.2f);
    const std::string where = std::string(UIStateName(c.state));
    EXPECT_FLOAT_EQ(scroll(), c.position) << where;
    EXPECT_TRUE(shown(std::string("bank/scroll/content/") + c.inView)) << where;
    EXPECT_FALSE(shown(std::string("bank/scroll/content/") + c.outOfView)) << where;
  }
  // The free items keep the position when they open the shop; their tab scrolls to them.
  ui->SetState(UIState::Lobby);
  frames(0.2f);
  ui->SetState(UIState::BankFreeItems);
  frames(0.2f);
  // 1.0 is where the last row of the table left the shop, so opening it for the free items moved
  // nothing.
  EXPECT_FLOAT_EQ(scroll(), 1.0f);
  ASSERT_TRUE(tap("bank/chrome/btnGems").ok);
  frames(0.2f);
  EXPECT_FLOAT_EQ(scroll(), 0.7f) << "a tab moves the open shop";
  ASSERT_TRUE(tap("bank/chrome/btnFree").ok);
  frames(0.2f);
  EXPECT_TRUE(shown("bank/scroll/content/free/btnOfferwall"));
}

TEST_F(UIShop, TheEquipmentTutorialLeadsFromTheShopToTheFirstChestAndOnToTheLobby) {
  // The key pays for the first chest; a tutorial without one would end instead of leading there.
  balance().k1 = 1;
  tutorial(true);
  ui->SetState(UIState::Bank);
  frames(0.1f);
  EXPECT_TRUE(shown("bank/scroll/content/chests/tutorialOverlay"));
  EXPECT_TRUE(shown(std::string(Chest1) + "/hand"));
  // The ways out of the shop are hidden while the overlay is up, and they return once the chest
  // has been tapped.
  EXPECT_FALSE(ui->back->Active);
  EXPECT_FALSE(ui->moneyButtons->Active);
  EXPECT_FALSE(tap("bank/chrome/btnHome").ok) << "only the chest can be tapped";
  EXPECT_FALSE(tap("bank/scroll/content/chests/chest2").ok);

  ASSERT_TRUE(tap(Chest1).ok);
  // Time for the chest screen to open before its buttons are tapped.
  frames(0.3f);
  EXPECT_FALSE(shown("bank/scroll/content/chests/tutorialOverlay"));
  EXPECT_TRUE(ui->back->Active);
  EXPECT_TRUE(ui->moneyButtons->Active);
  ASSERT_TRUE(chest().Active);
  EXPECT_FALSE(shown("openCase/panel/btnClose")) << "the first chest of the tutorial cannot be closed unopened";
  ASSERT_TRUE(tap("openCase/panel/btnOpen").ok);
  ASSERT_TRUE(tap("openCase/panel/btnOk").ok);
  EXPECT_EQ(balance().Stats().Chest1Opened(), 1);

  const char* equipHand = "lobby/equipBtn/equipTutorialHand";
  // Opening the chest does not bring up the hand yet; that happens on leaving the shop for the
  // lobby.
  EXPECT_FALSE(shown(equipHand));
  ui->SetState(UIState::Lobby);
  frames(0.5f);  // the lobby fades in
  EXPECT_TRUE(shown(equipHand)) << "leaving the shop continues the tutorial, on to the equipment";
  tutorial(false);
  // The same way through the shop once more, now with the tutorial off, to show that the hand
  // depends on it and does not simply stay.
  ui->SetState(UIState::Bank);
  ui->SetState(UIState::Lobby);
  frames(0.5f);
  EXPECT_FALSE(shown(equipHand)) << "not without it";
}

TEST_F(UIShop, WithoutTheTutorialTheHandPointsAtTheChestForTheFirstThreeChests) {
  // The hand needs a key and fewer than three opened chests: with 1 key it shows at 2 opened and
  // is gone at 3, and without a key it is missing even at 0.
  const struct {
    int64_t keys, opened;
    bool hand;
  } cases[] = {{1, 0, true}, {1, 2, true}, {1, 3, false}, {0, 0, false}};
  for (const auto& c : cases) {
    balance().k1 = c.keys;
    balance().Stats().setChest1Opened(c.opened);
    ui->SetState(UIState::Bank);
    frames(0.1f);
    EXPECT_EQ(shown(std::string(Chest1) + "/hand"), c.hand) << c.keys << " keys, " << c.opened << " opened";
    EXPECT_FALSE(shown("bank/scroll/content/chests/tutorialOverlay"));
    // A key is used before crystals: with at least one key the chest shows the key price, with
    // none the crystal price.
    EXPECT_EQ(shown(std::string(Chest1) + "/priceKey"), c.keys > 0);
    EXPECT_EQ(shown(std::string(Chest1) + "/priceHard"), c.keys == 0);
    // Back to the lobby, so that the next row opens the shop afresh with its own numbers.
    ui->SetState(UIState::Lobby);
  }
}

TEST_F(UIShop, AChestPaysAndGrantsOnceWhateverThePlayerDoesAfterTheOpen) {
  ui->SetState(UIState::Bank);
  frames(0.1f);
  // No key and too few crystals: the shortage popup, nothing spent, the chest stays closed.
  balance().hm = 10;
  // The chest costs 40 crystals and the player has 10.
  ASSERT_TRUE(tap(Chest1).ok);
  frames(0.3f);  // the popup's show animation
  ASSERT_TRUE(tap("openCase/panel/btnOpen").ok);
  EXPECT_TRUE(ui->noMoneyHard->Active);
  EXPECT_EQ(ui->noMoneyHard->variant, 2);
  EXPECT_EQ(balance().hm, 10);
  EXPECT_FALSE(chest().chest.opened);
  ui->noMoneyHard->Hide();
  ASSERT_TRUE(tap("openCase/panel/btnClose").ok);
  EXPECT_FALSE(chest().Active);

  // With crystals: opened, then the screen goes away in the middle of the reveal.
  balance().hm = 100;
  // Counted beforehand, so the check below does not depend on what a new player starts with.
  const size_t items = player.Equipment->itemsData->size();
  ASSERT_TRUE(tap(Chest1).ok);
  frames(0.3f);
  const engine::TapResult opened = tap("openCase/panel/btnOpen");
  ASSERT_TRUE(opened.ok) << opened.message;
  // 100 − 40 = 60: the price is taken at the open, before the reveal ends. The same 60 after the
  // back key shows that closing does not charge again.
  EXPECT_EQ(balance().hm, 60);
  EXPECT_FALSE(tap("openCase/panel/btnOpen").ok) << "the open button is gone";
  ui->BackAction();  // the back key after the open acts as OK
  EXPECT_FALSE(chest().Active);
  // One more item and one more opened chest, although the reveal was cut short: skipping it
  // neither loses the item nor grants it twice.
  EXPECT_EQ(player.Equipment->itemsData->size(), items + 1);
  EXPECT_EQ(balance().hm, 60);
  EXPECT_EQ(balance().Stats().Chest1Opened(), 1);
  EXPECT_EQ(ui->state, UIState::Bank) << "the back key closed the chest, not the shop";
}

TEST_F(UIShop, AnOfferIsBoughtAsATestPurchaseOnceAndThenShowsNoMore) {
  balance().setLevel(2);  // offer 1: skin 12, weapon 9 and 100 crystals, from level 2
  ui->SetState(UIState::Bank);
  frames(0.2f);
  // The offers are outside the view where the shop opens, so the test scrolls to them before it
  // taps.
  bank().scrollRect->setHorizontalNormalizedPosition(0.7f);
  frames(0.1f);
  ASSERT_TRUE(shown("bank/scroll/content/offers/offer0"));
  // Filled although it first awoke after its offer was given (the shop was hidden then).
  EXPECT_EQ(WidgetAt<engine::Text>(root(), "bank/scroll/content/offers/offer0/reward3Field")->text, "100");
  EXPECT_TRUE(shown("bank/scroll/content/offers/offer0/reward1/icon"));
  ASSERT_TRUE(tap("bank/scroll/content/offers/offer0").ok);
  frames(0.3f);
  auto& popup = *dynamic_cast<UIGeneralOffer*>(ui->generalOffer);
  ASSERT_TRUE(popup.Active);
  EXPECT_EQ(popup.offerId, 1);
  EXPECT_EQ(popup.previewSkin, 12);
  EXPECT_TRUE(shown("generalOffer/panel/skinInfoBtn"));
  EXPECT_FALSE(shown("generalOffer/panel/equipOfferImage"));

  ASSERT_TRUE(tap("generalOffer/panel/btnBuy").ok);
  ASSERT_TRUE(ui->confirm->Active);
  frames(0.3f);
  // The no reaches the store as a refused purchase: nothing is granted and the offer stays open
  // for the second try.
  ASSERT_TRUE(tap("confirm/panel/btnNo").ok);
  EXPECT_EQ(balance().hm, 0);
  EXPECT_TRUE(popup.Active);
  ASSERT_TRUE(tap("generalOffer/panel/btnBuy").ok);
  frames(0.3f);
  ASSERT_TRUE(tap("confirm/panel/btnYes").ok);
  // The crystals of the offer; the balance was 0 until now.
  EXPECT_EQ(balance().hm, 100);
  EXPECT_TRUE(player.HasSkin(12));
  EXPECT_FALSE(popup.Active) << "closed once granted";
  EXPECT_TRUE(Offer::IsTaken(1));
  // Leaving and coming back makes the shop choose its offers again, now that offer 1 is taken.
  ui->SetState(UIState::Lobby);
  ui->SetState(UIState::Bank);
  frames(0.2f);
  // shown() would also be false for an offer that is merely scrolled out of view. activeSelf tells
  // that the button itself is switched off.
  EXPECT_FALSE(engine::WidgetTree::Find(root(), "bank/scroll/content/offers/offer0")->activeSelf());
}

TEST_F(UIShop, TheLobbyPopsUpAnOfferPastLevelOneAndOutsideTheTutorial) {
  // The first row fails on the level and the second on the tutorial. The row that does pop up
  // comes last, because a popup keeps the following visits quiet for 120 s.
  const struct {
    int32_t level;
    bool tutorial;
    bool popup;
  } cases[] = {{1, false, false}, {2, true, false}, {2, false, true}};
  for (const auto& c : cases) {
    balance().setLevel(c.level);
    balance().k1 = c.tutorial ? 1 : 0;  // a tutorial without a key to open the first chest ends
    tutorial(c.tutorial);
    ui->SetState(UIState::Lobby);
    frames(0.1f);
    EXPECT_EQ(ui->generalOffer->Active, c.popup) << "level " << c.level << (c.tutorial ? " in the tutorial" : "");
    ui->generalOffer->Hide();
    // Leaves the lobby, so that the next row enters it anew.
    ui->SetState(UIState::Bank);
  }
  // The next visit within 120 s of play pops up nothing.
  ui->SetState(UIState::Lobby);
  frames(0.1f);
  EXPECT_FALSE(ui->generalOffer->Active);
}

TEST_F(UIShop, OnlyAnItemAboveTheThirdQualityAsksForARatingAtOk) {
  std::vector<std::string> prompts;
  // Records the reasons in place of asking, so the test sees each request whatever the prompt's
  // own rules would say.
  UIOutlets::TriggerRatePrompt = [&](const std::string& reason) { prompts.push_back(reason); };
  balance().Stats().setChest1Opened(3);  // past the fixed first chests
  ChestData& table = Core::GameSettings->Chests.chests[0];
  for (Quality q : {Quality::q3, Quality::q4}) {
    // With one quality in the table the draw has one possible result.
    table.chances = {{q, 1}};
    // Shown as a chest opened for an ad, so this player without keys or crystals can open it.
    chest().Show(MoneyType::Key1, ChestOpenType::Ads, Price{MoneyType::Hard, 40});
    frames(0.3f);
    ASSERT_TRUE(tap("openCase/panel/btnOpen").ok);
    ASSERT_TRUE(tap("openCase/panel/btnOk").ok);
  }
  // Two chests were confirmed but there is one request: q3 asks for nothing and q4 does.
  EXPECT_EQ(prompts, std::vector<std::string>{"open_case"});
}

TEST(UIOpenCaseStrip, ACellCrossesTheStripOnceATurnAndWrapsAtItsEnds) {
  // A strip 700 wide turned in 4 s: x = start + timer / 4 × 700 − 350, wrapped into ±350.
  const struct {
    float start, timer, x;
  } cases[] = {{0, 0, -350}, {0, 2, 0}, {0, 3.99f, 348.25f}, {300, 2, 300}, {300, 3, -225}, {-350, 0, 0}};
  // Start 300 at 3 s gives 300 + 525 − 350 = 475, which is past 350, so a full width comes off:
  // −225. Start −350 at 0 s gives −700, which wraps the other way to 0.
  for (const auto& c : cases)
    EXPECT_NEAR(UIOpenCase::CellPosition(c.start, c.timer, 4.0f, 700.0f), c.x, 0.01f) << c.start << " at " << c.timer;
  // A turn of zero length returns the start position instead of dividing by it.
  EXPECT_FLOAT_EQ(UIOpenCase::CellPosition(5.0f, 1.0f, 0.0f, 700.0f), 5.0f) << "no turn without a length";
}

TEST_F(UIShop, TheLobbyStripTurnsOnlyWhenMoreThanOneOfferCanBeShown) {
  auto* strip = WidgetAt<OffersContainer>(root(), "lobby/offersContainer");
  ASSERT_NE(strip, nullptr);
  // The ids of the buttons that are switched on, in strip order; the strip is expected to have at
  // most one on at a time.
  const auto visible = [&] {
    std::vector<int32_t> ids;
    for (OfferButton* b : strip->allOffers)
      if (b->gameObject().activeSelf()) ids.push_back(b->offerId);
    return ids;
  };
  balance().setLevel(0);  // none: offer 1 needs level 2
  ui->SetState(UIState::Lobby);
  frames(0.1f);
  EXPECT_TRUE(visible().empty());
  EXPECT_FALSE(shown("lobby/offersContainer/nextOfferBtn"));

  balance().setLevel(2);  // offer 1 alone
  // By way of the shop, so that the lobby is entered again and chooses its offers for the new
  // level.
  ui->SetState(UIState::Bank);
  ui->SetState(UIState::Lobby);
  frames(0.1f);
  ui->generalOffer->Hide();  // the lobby's popup of it
  EXPECT_EQ(visible(), std::vector<int32_t>{1});
  EXPECT_FALSE(strip->hasMultipleOffers);
  // Longer than the 10 s turn, so a strip that turned with a single offer would have had time to
  // do so.
  frames(11.0f);
  EXPECT_EQ(visible(), std::vector<int32_t>{1}) << "one offer does not turn";

  balance().setLevel(5);  // offers 1 and 5 (the VIP pass)
  // The level changed while the lobby was open; the step makes the strip look at its offers again.
  strip->ShowNext(+1);
  EXPECT_TRUE(strip->hasMultipleOffers);
  EXPECT_TRUE(shown("lobby/offersContainer/nextOfferBtn"));
  // Either of the two offers may come first, so the test remembers which one it was and compares
  // with it later.
  const std::vector<int32_t> first = visible();
  ASSERT_EQ(first.size(), 1u);
  frames(10.5f);
  const std::vector<int32_t> second = visible();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_NE(second, first) << "two offers turn every 10 s";
  const engine::TapResult next = tap("lobby/offersContainer/nextOfferBtn");
  ASSERT_TRUE(next.ok) << next.message;
  // With two offers, the step after the second comes back round to the first.
  EXPECT_EQ(visible(), first);
}

}  // namespace
}  // namespace volley
