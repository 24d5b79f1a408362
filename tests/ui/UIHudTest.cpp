// The in-match HUD over a real small arena: fighter labels, damage numbers, the kill feed and
// banners, the experience bar, and the perk choice with its queue.
#include <string>

#include "catalogues/PerkData.h"
#include "combat/FightTestSupport.h"
#include "combat/PerksProgress.h"
#include "platform/engine/WidgetTree.h"
#include "platform/engine/Widgets.h"
#include "ui/HitDamageUI.h"
#include "ui/KillsActionsUI.h"
#include "ui/PlayerDataUI.h"
#include "ui/UIAnimation.h"
#include "ui/UIChoosePerk.h"
#include "ui/UIGame.h"
#include "ui/UIRegistration.h"
#include "ui/UIText.h"

namespace volley {
namespace {

// Drives the in-match HUD and the perk choice over hand-built widgets, with real fighters from the
// fight fixture. SetUp builds two trees, the HUD under "battle" and the popup under "choosePerk";
// each is put together while inactive, switched on, and only then given Init. The tests then call
// the HUD's methods or raise a fighter's event, let game time run, and read the resulting widget
// state: text, colour, fill, opacity and activity. Many time checks come in pairs, one just before
// a change is due and one just after, so the run lengths belong together.
class UIHud : public testing::FightTest {
 protected:
  void SetUp() override {
    FightTest::SetUp();
    RegisterUIComponents();
    engine::Engine& e = engine();
    engine::GameObject& battle = e.createObject("battle");
    // The tree stays inactive until UIGame is on it, so Init and Show meet a complete set of named
    // children.
    battle.setActive(false);
    for (const char* name : {"labels", "damage", "feed", "killStreak", "expBar", "levelText", "vignette"})
      e.createObject(name, &battle);
    engine::WidgetTree::Find(battle, "damage")->addComponent<HitDamageUI>();
    engine::WidgetTree::Find(battle, "feed")->addComponent<KillsActionsUI>();
    engine::WidgetTree::Find(battle, "expBar")->addComponent<engine::Image>();
    engine::WidgetTree::Find(battle, "levelText")->addComponent<engine::Text>();
    engine::GameObject& banner = e.createObject("banner", engine::WidgetTree::Find(battle, "killStreak"));
    banner.addComponent<engine::CanvasGroup>();
    banner.addComponent<UIAnimation>();
    e.createObject("text", &banner).addComponent<engine::Text>();
    engine::GameObject& vignette = *engine::WidgetTree::Find(battle, "vignette");
    vignette.addComponent<engine::CanvasGroup>();
    vignette.addComponent<UIAnimation>();
    // The vignette starts switched off; a later test expects KillVignette to switch it on and the
    // flash to switch it off again.
    vignette.setActive(false);
    hud = &battle.addComponent<UIGame>();
    battle.setActive(true);
    hud->Init();
    hud->Show();

    engine::GameObject& popup = e.createObject("choosePerk");
    popup.setActive(false);
    engine::GameObject& panel = e.createObject("panel", &popup);
    // The cells are named by index, "cell0", "cell1" and so on, each with its own button, icon and
    // title.
    for (int i = 0; i < UIChoosePerk::Cells; ++i) {
      engine::GameObject& cell = e.createObject(("cell" + std::to_string(i)).c_str(), &panel);
      cell.addComponent<engine::Button>();
      e.createObject("icon", &cell).addComponent<engine::Image>();
      e.createObject("title", &cell).addComponent<engine::Text>();
    }
    // The popup follows the same order as the HUD: component added while inactive, then
    // activation, then Init. It is not shown here, so a test opens it with Show.
    choose = &popup.addComponent<UIChoosePerk>();
    popup.setActive(true);
    choose->Init();
  }

  // Both pointers refer to components that sit on the scene objects made in SetUp; the fixture
  // never deletes them.
  UIGame* hud = nullptr;
  UIChoosePerk* choose = nullptr;
};

TEST_F(UIHud, LabelsAreReusedAndTheRingGrowsWhenEveryLabelIsBusy) {
  Character& me = createPlayer();
  ASSERT_EQ(hud->labels.size(), static_cast<size_t>(UIGame::InitialLabels));
  std::vector<PlayerDataUI*> taken;
  // Each call takes a fresh label even though the fighter is the same, so this loop makes every
  // initial label busy.
  for (int i = 0; i < UIGame::InitialLabels; ++i) taken.push_back(hud->GetPlayerUI(me));
  EXPECT_EQ(taken.front(), hud->labels.front());
  // With no label free, the ring grows by one and the new label goes to the back, leaving the
  // earlier pointers valid.
  PlayerDataUI* extra = hud->GetPlayerUI(me);
  EXPECT_EQ(hud->labels.size(), static_cast<size_t>(UIGame::InitialLabels + 1));
  EXPECT_EQ(extra, hud->labels.back());
  // Only label 3 is free now, so the next request must find it in the middle of the ring and not
  // grow the ring again.
  taken[3]->Release();
  EXPECT_EQ(hud->GetPlayerUI(me), taken[3]) << "a freed label is the next one given";
}

TEST_F(UIHud, HealthTextColourAndSegments) {
  Character& me = createPlayer();
  PlayerDataUI& label = *hud->GetPlayerUI(me);
  struct Case {
    int64_t health, maxHealth;
    bool bot;
    const char* text;
    float segments;  // border fill × 1025 ÷ 100
  };
  // The segments follow the maximum, not the current health. A maximum of 300 gives 3 segments, a
  // fill of 300 / 1025; 2500 is cut to 1000 and gives 10. The last case has an empty bar and still
  // all 10 segments.
  const Case cases[] = {{250, 300, false, "250 / 300", 3.0f},
                        {1800, 2500, true, "1800 / 2500", 10.0f},  // the border counts at most 1000
                        {0, 1000, true, "0 / 1000", 10.0f}};
  for (const Case& c : cases) {
    label.SetHealth(c.health, c.maxHealth, c.bot);
    EXPECT_EQ(label.healthField->text, c.text);
    // The green or red fill is the plain ratio and has no cap: 1800 of 2500 is 0.72, while the
    // border of the same label is cut at 1000.
    EXPECT_FLOAT_EQ(label.healthFill->fillAmount, static_cast<float>(c.health) / static_cast<float>(c.maxHealth));
    EXPECT_EQ(label.healthFill->color.r > 0.8f, c.bot) << "red for a bot, green otherwise";
    EXPECT_NEAR(label.healthBordersImage->fillAmount * PlayerDataUI::BorderUnits / 100.0f, c.segments, 1e-4f);
  }
  EXPECT_NEAR(PlayerDataUI::BordersWidth(2500), 102.5f, 1e-4f);
}

TEST_F(UIHud, ALabelRidesAboveItsFighterAndFadesWhileItIsDead) {
  Character& me = createPlayer();
  Character& bot = createBot();
  PlayerDataUI& mine = *hud->GetPlayerUI(me);
  PlayerDataUI& theirs = *hud->GetPlayerUI(bot);
  // Taking a label does not put it on screen here, so the test activates both by hand before it
  // reads their places and opacity.
  for (PlayerDataUI* l : {&mine, &theirs}) l->gameObject().setActive(true);
  placeAt(me, {-5, 0, 0});
  placeAt(bot, {5, 0, 0});
  // The labels take their new places during a frame, so the rectangles are read only after one has
  // run.
  runFrames(1);
  const glm::vec2 canvas{1920, 1080};
  const engine::UIRect a = engine::WidgetTree::RectOf(mine.gameObject(), canvas);
  const engine::UIRect b = engine::WidgetTree::RectOf(theirs.gameObject(), canvas);
  // The fighters stand at x -5 and 5, so their labels must keep that order from left to right,
  // with both centres inside the canvas width.
  EXPECT_LT(a.center().x, b.center().x);
  EXPECT_GT(a.center().x, 0.0f);
  EXPECT_LT(b.center().x, canvas.x);
  EXPECT_FLOAT_EQ(engine::WidgetTree::Opacity(theirs.gameObject()), 1.0f);
  // The second argument is the one who dies. One frame later the label's opacity has gone from 1
  // to 0.
  kill(me, bot);
  runFrames(1);
  EXPECT_FLOAT_EQ(engine::WidgetTree::Opacity(theirs.gameObject()), 0.0f);
}

TEST_F(UIHud, AtMostTwentyDamageNumbersAndEachLastsTwoSeconds) {
  HitDamageUI& numbers = *hud->damage;
  // The amounts run from 10 upwards so that each item can be told apart, and only the first is
  // critical, which gives it the other colour.
  for (int i = 0; i < HitDamageUI::PoolSize; ++i) EXPECT_TRUE(numbers.ShowDamage(10 + i, i == 0, {0, 0, 0}));
  EXPECT_FALSE(numbers.ShowDamage(99, false, {0, 0, 0})) << "the 21st is not shown";
  EXPECT_EQ(numbers.items[0].text->text, "10");
  EXPECT_EQ(numbers.items[0].text->color, numbers.criticalDamageColor);
  EXPECT_EQ(numbers.items[1].text->color, numbers.damageColor);
  // The hit was at the origin, so the item's x and z are themselves the random offset, and each
  // must stay within Spread.
  const glm::vec3 p = numbers.items[0].worldPosition;
  EXPECT_LE(std::abs(p.x), HitDamageUI::Spread);
  EXPECT_LE(std::abs(p.z), HitDamageUI::Spread);
  // The two runs bracket the two seconds: at 1.9 s all numbers are still busy, at 2.1 s none is,
  // and the pool accepts a new one.
  runSeconds(1.9f);
  EXPECT_EQ(numbers.BusyCount(), HitDamageUI::PoolSize);
  runSeconds(0.2f);
  EXPECT_EQ(numbers.BusyCount(), 0);
  EXPECT_TRUE(numbers.ShowDamage(5, false, {0, 0, 0}));
}

TEST_F(UIHud, TheKillFeedPutsTheNewestLineOnTopAndStreaksCutLongNames) {
  KillsActionsUI& feed = *hud->feed;
  // One line more than the ring holds: killer0 to killer5 go into five places, so the sixth lands
  // at 5 % 5 = 0.
  for (int i = 0; i < KillsActionsUI::RingSize + 1; ++i) feed.Show("killer" + std::to_string(i), "victim", 3);
  // The index counts the lines shown and does not wrap, so it reads 6 here; Line(0) is the newest
  // and Line(1) the one before it.
  EXPECT_EQ(feed.currentItemIndex, KillsActionsUI::RingSize + 1);
  EXPECT_EQ(feed.Line(0), &feed.items[0]) << "the sixth kill reuses the oldest line";
  EXPECT_EQ(feed.Line(0)->killerName->text, "killer5");
  EXPECT_EQ(feed.Line(1)->killerName->text, "killer4");
  EXPECT_EQ(feed.Line(0)->weaponIcon->sprite, "weapon_icon_3") << "the catalogue's picture of the weapon";
  // Canvas y grows upwards, so the newer line on top has the larger y.
  EXPECT_GT(engine::WidgetTree::RectOf(*feed.Line(0)->obj, {1920, 1080}).min.y,
            engine::WidgetTree::RectOf(*feed.Line(1)->obj, {1920, 1080}).min.y);

  feed.ShowStreak("ABCDEFGHIJKLMNOPQRST", EffectType::DoubleKill);
  const KillsActionsUI::KillActionItemUI& line = *feed.Line(0);
  // A streak line uses the same kind of item as a kill, with the killer's name hidden and the
  // streak text shown in its place.
  EXPECT_FALSE(line.killerName->gameObject().activeSelf());
  EXPECT_TRUE(line.streakText->gameObject().activeSelf());
  // Without a text table the format is its key; the arguments show through the kill feed's own
  // parts: the name cut to 15 characters.
  EXPECT_EQ(CutCharacters("ABCDEFGHIJKLMNOPQRST", KillsActionsUI::StreakNameLength), "ABCDEFGHIJKLMNO");
  // Arguments are placed by number, not by order: {2}, the colour, comes first in the text. The
  // green part 0.5 becomes 80 in hexadecimal, which gives FF8000.
  EXPECT_EQ(FormatText("<color=#{2}>{0}</color> by {1}", {"Double kill!", "ABCDEFGHIJKLMNO", HtmlRGB({1, 0.5f, 0, 1})}),
            "<color=#FF8000>Double kill!</color> by ABCDEFGHIJKLMNO");
  runSeconds(KillsActionsUI::Lifetime + 0.1f);
  EXPECT_FLOAT_EQ(line.group->alpha, 0.0f) << "old lines fade out";
}

TEST_F(UIHud, TheStreakBannerTakesItsEffectsColourAndTheBarFollowsExperience) {
  hud->ShowEffect(EffectType::TripleKill);
  EXPECT_EQ(hud->killStreakText->color, Core::GameSettings->KillEffects.GetColor(EffectType::TripleKill));
  EXPECT_TRUE(hud->killStreakParent->activeSelf());
  // The banner pops, stays to be read and goes; a second effect brings it back from the start.
  engine::CanvasGroup& banner = *hud->killStreakParent->getComponent<engine::CanvasGroup>();
  runSeconds(1.0f);
  EXPECT_FLOAT_EQ(banner.alpha, 1.0f);
  // The second effect starts at 1 s. At 2 s the banner is still up because its time was counted
  // anew, and at 3 s, two seconds after the restart, it is gone.
  hud->ShowEffect(EffectType::Bullseye);
  runSeconds(1.0f);
  EXPECT_TRUE(hud->killStreakParent->activeSelf()) << "restarted, not ended by the first";
  runSeconds(1.0f);
  EXPECT_FALSE(hud->killStreakParent->activeSelf()) << "a finished banner leaves the screen";
  // The kill vignette is a flash, not a tint that stays.
  engine::GameObject& vignette = *engine::WidgetTree::Find(hud->gameObject(), "vignette");
  hud->KillVignette();
  // The flash is still on at 0.05 s and must be over by 0.65 s.
  runSeconds(0.05f);
  EXPECT_TRUE(vignette.activeSelf());
  runSeconds(0.6f);
  EXPECT_FALSE(vignette.activeSelf());
  Character& me = createPlayer();
  // The event is raised directly with 30 of 120 experience, so the bar must fill to 30 / 120 =
  // 0.25.
  me.onChangeExp.raise(30, 120, 2);
  EXPECT_FLOAT_EQ(hud->expBar->fillAmount, 0.25f);
}

TEST_F(UIHud, ALabelsLevelUpMarkerReadsItsTextAndGoes) {
  Character& me = createPlayer();
  PlayerDataUI& label = *hud->GetPlayerUI(me);
  label.gameObject().setActive(true);  // as its fighter's spawn shows it
  label.LevelUp();
  // An assertion that stops the test, since the next lines dereference the marker.
  ASSERT_NE(label.levelUpAnimation, nullptr);
  EXPECT_TRUE(label.levelUpAnimation->activeSelf());
  EXPECT_FALSE(label.levelUpText->text.empty()) << "the marker says what happened";
  // The marker is still up one second after the level-up and gone after two.
  runSeconds(1.0f);
  EXPECT_TRUE(label.levelUpAnimation->activeSelf());
  runSeconds(1.0f);
  EXPECT_FALSE(label.levelUpAnimation->activeSelf()) << "the marker does not stay over the fighter";
}

TEST_F(UIHud, ThePerkChoiceRollsIntoPlaceAndTakesOneUpgradePerTap) {
  Character& me = createPlayer();
  PerksProgress& progress = *me.perksProgress;
  choose->Show(progress, me);
  ASSERT_TRUE(choose->Active);
  // The offers are already drawn when Show returns; the rolling only delays their display and the
  // choice.
  ASSERT_NE(choose->perksData[0], nullptr);
  choose->Choose(0);
  EXPECT_TRUE(choose->Active) << "no choice while the cells roll";
  // The extra millisecond puts the clock just past the fifth step, when the first cell has its
  // title and the third is still rolling.
  runSeconds(UIChoosePerk::StepSeconds * 5 + 0.001f);
  EXPECT_TRUE(choose->cells[0].title->gameObject().activeSelf()) << "the first cell settles at step 5";
  EXPECT_FALSE(choose->cells[2].title->gameObject().activeSelf());
  // Four more steps make nine in all, with a small margin, after which every cell is settled and a
  // choice is accepted.
  runSeconds(UIChoosePerk::StepSeconds * 4 + 0.02f);
  ASSERT_TRUE(choose->isGenerated);
  EXPECT_EQ(choose->cells[2].icon->sprite, choose->perksData[2]->icon);
  // The perk and its level are noted before the tap, so the comparison does not depend on what the
  // closed popup still holds.
  const PerkType picked = choose->perksData[1]->type;
  const int before = progress.GetPerkLevel(picked);
  choose->Choose(1);
  EXPECT_EQ(progress.GetPerkLevel(picked), before + 1);
  EXPECT_FALSE(choose->Active);
  choose->Choose(1);
  EXPECT_EQ(progress.GetPerkLevel(picked), before + 1) << "a closed choice takes no second tap";
}

TEST_F(UIHud, ASecondLevelUpWaitsAndOpensAMomentAfterTheFirstChoiceUnlessTheFighterDied) {
  for (bool diesMeanwhile : {false, true}) {
    Character& me = createPlayer();
    // The first round ends with the second choice open, so it is closed before the next round
    // begins with a new player.
    choose->Hide();
    choose->Show(*me.perksProgress, me);
    // A Show while the popup is open does not replace the offer; it adds one to upgradesOrder.
    choose->Show(*me.perksProgress, me);
    EXPECT_EQ(choose->upgradesOrder, 1);
    // Long enough for the roll to finish, since a tap during it would be ignored and the popup
    // would stay open.
    runSeconds(0.4f);
    choose->Choose(0);
    EXPECT_FALSE(choose->Active);
    EXPECT_EQ(choose->upgradesOrder, 1) << "owed until it opens";
    if (diesMeanwhile) {
      // The player dies after the first choice but before the queued one opens, which is the
      // moment this round is about.
      kill(createBot(), me);
      ASSERT_TRUE(me.isDead());
    }
    // Two steps of 0.06 s bracket the 0.1 s delay: at 0.06 s the popup is still closed, at 0.12 s
    // it is open if the fighter lives.
    runSeconds(0.06f);
    EXPECT_FALSE(choose->Active);
    runSeconds(0.06f);
    EXPECT_EQ(choose->Active, !diesMeanwhile) << (diesMeanwhile ? "dead: no second choice" : "opens 0.1 s later");
    // Opening takes the owed upgrade off the count, 1 to 0; for a dead fighter nothing opens and
    // the count stays at 1.
    EXPECT_EQ(choose->upgradesOrder, diesMeanwhile ? 1 : 0);
  }
}

}  // namespace
}  // namespace volley
