// The skins screen on the shipped layout: its order and scroll, buying for soft and hard
// currency and past the level lock, choosing, the preview on the lobby fighter, the perks.
#include <string>
#include <vector>

#include "EquipScreensTestSupport.h"
#include "catalogues/PerkData.h"
#include "ui/UIPerkInfo.h"
#include "ui/UISkinInfo.h"
#include "ui/UISkins.h"
#include "ui/UIWidgets.h"

namespace volley::testing {
namespace {

// Catalogue order: 1 free (owned), 4 soft 500 from level 2, 2 hard 30 from level 3, 3 offer
// only, 5 soft 900 from level 5 with a perk. All q1, so 5 hard buys any of them at once.
class UISkinsScreen : public EquipUITest {
 protected:
  // The base method builds the catalogue, and this one then sets prices and perks in it, so the
  // base has to run first.
  void BeforeStart() override {
    EquipUITest::BeforeStart();
    GameData& g = catalogue->gameData;
    auto price = [&g](int32_t id, int32_t value) {
      for (SkinData& s : g.Skins)
        if (s.id == id) s.price.priceValue = value;
    };
    price(4, 500);
    price(2, 30);
    price(5, 900);
    // The last skin of the catalogue is skin 5.
    g.Skins.back().perks = {SkinPerk{PerkType::Damage, 2}};
    PerkData damage;
    damage.id = 7;
    damage.type = PerkType::Damage;
    damage.title = "perk_damage";
    damage.upgrades = {1.1f, 1.2f, 1.3f};
    g.Perks.Perks = {damage};
    // Run again after the list was replaced, so that the perks are looked up in the new one.
    g.Perks.Init();
    // The index holds pointers into Skins, so the list must not be changed in size after this.
    for (const SkinData& s : g.Skins) g.skinsById[s.id] = &s;
  }
  UISkins& skins() { return *dynamic_cast<UISkins*>(ui->skins); }
  void openSkins() {
    ui->SetState(UIState::Skins);
    frames(0.3f);
  }
  // order holds positions in items, not skin ids, so each is translated before the tests compare.
  std::vector<int32_t> listOrder() {
    std::vector<int32_t> ids;
    for (size_t k : skins().order) ids.push_back(skins().items[k].itemId);
    return ids;
  }
  bool shown(const std::string& path) {
    engine::GameObject* o = engine::WidgetTree::Find(root(), path);
    return o && engine::WidgetTree::IsShown(*o);
  }
  // A failed assert ends this helper but not the test that called it, so the checks after it still
  // run.
  void choose(int32_t id) { ASSERT_TRUE(tap("skins/list/content/skin" + std::to_string(id)).ok); }
};

TEST_F(UISkinsScreen, HardAndOfferSkinsStandFirstThenOwnedAndTheWornOneIsInView) {
  player.UnlockSkin(5, "test");
  player.ChooseSkin(5);  // the last of the catalogue
  openSkins();
  // 2 sells for hard currency and 3 comes with an offer, so they lead. The owned 1 and 5 follow,
  // and the unowned soft skin 4 is last.
  EXPECT_EQ(listOrder(), (std::vector<int32_t>{2, 3, 1, 5, 4}));
  EXPECT_EQ(skins().chosenSkinId, 5);
  EXPECT_TRUE(shown("skins/list/content/skin5")) << "the worn skin is scrolled into view";
  // Skin 5 is at index 3 of five, and the last index, 4, stands for the end of the list: 3 / 4 =
  // 0.75.
  EXPECT_FLOAT_EQ(skins().ScrollPositionOf(5), 3.0f / 4.0f);
  EXPECT_TRUE(shown("skins/info/perks/perk0"));
  EXPECT_FALSE(shown("skins/info/perks/perk1"));
  EXPECT_FALSE(shown("skins/info/noPerks"));
  ASSERT_TRUE(tap("skins/info/perks/perk0").ok);
  EXPECT_TRUE(ui->perkInfo->Active);
}

TEST_F(UISkinsScreen, ASoftSkinIsBoughtOnceWornAtOnceAndAShortBalanceShowsItsPopup) {
  player.NewBalance().setLevel(3);
  player.NewBalance().sm = 700;
  player.NewBalance().hm = 10;
  openSkins();
  choose(4);
  EXPECT_TRUE(shown("skins/info/buy/btnBuy"));
  EXPECT_EQ(WidgetAt<engine::Text>(root(), "skins/info/buy/btnBuy/price")->text, "500");
  EXPECT_EQ(player.NewBalance().CurrentSkin(), 1) << "an unowned skin is only previewed";
  // spawned records the fighters put in the lobby; the latest one wears the skin that is being
  // previewed.
  ASSERT_TRUE(spawned.size() > 0);
  EXPECT_EQ(spawned.back().skin, 4);
  ASSERT_TRUE(tap("skins/info/buy/btnBuy").ok);
  // The buy button is gone by now, so the handler is called directly. 700 − 500 = 200 must stay as
  // it is.
  skins().OnBuy();  // a second tap: already owned
  EXPECT_EQ(player.NewBalance().sm, 200);
  EXPECT_TRUE(player.HasSkin(4));
  EXPECT_EQ(player.NewBalance().CurrentSkin(), 4);
  EXPECT_FALSE(shown("skins/info/buy"));
  // Short of the price: the soft popup for a soft price, the hard one for a hard price.
  player.NewBalance().setLevel(5);
  // 900 coins against the 200 that are left; the level is high enough now, so the balance is the
  // obstacle.
  choose(5);
  ASSERT_TRUE(tap("skins/info/buy/btnBuy").ok);
  frames(0.3f);
  EXPECT_TRUE(ui->noMoney->Active);
  EXPECT_FALSE(player.HasSkin(5));
  ui->noMoney->Hide();
  // 30 crystals against 10, so this time the crystal popup has to come.
  choose(2);
  ASSERT_TRUE(tap("skins/info/buy/btnBuy").ok);
  frames(0.3f);
  EXPECT_TRUE(ui->noMoneyHard->Active);
  EXPECT_EQ(player.NewBalance().hm, 10);
}

TEST_F(UISkinsScreen, ALevelLockedSkinSellsOnlyForItsHardPriceAndAnOfferSkinNotAtAll) {
  player.NewBalance().hm = 9;
  player.NewBalance().sm = 5000;
  openSkins();
  choose(5);
  EXPECT_FALSE(shown("skins/info/buy"));
  EXPECT_TRUE(shown("skins/info/lock/btnBuyNow"));
  // The lock is at level 5 and the text says 6: the stored level counts from zero, the shown one
  // from one.
  EXPECT_EQ(WidgetAt<engine::Text>(root(), "skins/info/lock/level")->text, "Level 6");
  EXPECT_EQ(WidgetAt<engine::Text>(root(), "skins/info/lock/btnBuyNow/price")->text, "5");
  // 5000 coins would cover the 900, so it is the level that has to stop this purchase.
  skins().OnBuy();
  EXPECT_FALSE(player.HasSkin(5)) << "the lock holds for the coin price";
  ASSERT_TRUE(tap("skins/info/lock/btnBuyNow").ok);
  // 9 − 5 = 4 crystals, and the coins are untouched: buying past the lock replaces the coin price
  // and does not add to it.
  EXPECT_EQ(player.NewBalance().hm, 4);
  EXPECT_EQ(player.NewBalance().sm, 5000);
  EXPECT_TRUE(player.HasSkin(5));
  EXPECT_EQ(player.NewBalance().CurrentSkin(), 5);
  choose(3);
  EXPECT_FALSE(shown("skins/info/buy"));
  EXPECT_FALSE(shown("skins/info/lock"));
  // An offer skin has no buttons here, so both handlers are called directly; neither may grant or
  // charge.
  skins().OnBuy();
  skins().OnBuyNow();
  EXPECT_FALSE(player.HasSkin(3));
  EXPECT_EQ(player.NewBalance().hm, 4);
}

TEST_F(UISkinsScreen, ChoosingAnOwnedSkinWearsItAndClosingEndsAnyPreview) {
  player.UnlockSkin(4, "test");
  openSkins();
  choose(4);
  EXPECT_EQ(player.NewBalance().CurrentSkin(), 4);
  choose(2);  // previewed, not owned
  // Leaving the screen puts the worn skin back on the fighter, together with the current weapon.
  ui->SetState(UIState::Lobby);
  ASSERT_FALSE(spawned.empty());
  EXPECT_EQ(spawned.back().skin, 4) << "the lobby fighter wears the worn skin again";
  EXPECT_EQ(spawned.back().weapon, player.CurrentWeapon());
}

TEST_F(UISkinsScreen, FromTheEquipmentScreenBackReturnsThere) {
  ui->SetState(UIState::Equip);
  frames(0.3f);
  // Back goes to the screen the skins were opened from, so the test enters once from the equipment
  // and once from the lobby. The second round shows that the first origin is not kept.
  ASSERT_TRUE(tap("equip/hero/btnChangeHero").ok);
  EXPECT_EQ(ui->state, UIState::Skins);
  ui->BackAction();
  EXPECT_EQ(ui->state, UIState::Equip);
  ui->SetState(UIState::Lobby);
  ui->SetState(UIState::Skins);
  ui->BackAction();
  EXPECT_EQ(ui->state, UIState::Lobby);
}

TEST_F(UISkinsScreen, TheSkinCardShowsOneSkinsNameQualityAndPerks) {
  auto& card = *dynamic_cast<UISkinInfo*>(ui->skinInfo);
  // The card takes just an id: skin 5 is not owned here and the skins screen was never opened.
  card.Show(5);
  frames(0.3f);
  EXPECT_EQ(WidgetAt<engine::Text>(root(), "skinInfo/panel/name")->text, "Chef");
  EXPECT_EQ(WidgetAt<engine::Text>(root(), "skinInfo/panel/quality")->text, "Common");
  EXPECT_TRUE(shown("skinInfo/panel/perks/perk0"));
  EXPECT_FALSE(shown("skinInfo/panel/noPerks"));
}

}  // namespace
}  // namespace volley::testing
