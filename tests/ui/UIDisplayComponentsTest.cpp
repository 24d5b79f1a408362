// The small display components: the tab scroll, the flip-book, the shop turntable, facing the
// camera, and the input tutorial's panels and marks.
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "UITestSupport.h"
#include "core/GlobalEvents.h"
#include "match/InGameLeaderboard.h"
#include "match/InGameLeaderboardItem.h"
#include "platform/engine/Camera.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/TempFolder.h"
#include "ui/ImageSpriteAnimation.h"
#include "ui/LookAtCamera.h"
#include "ui/ScrollButton.h"
#include "ui/WeaponShopRotation.h"

namespace volley {
namespace {

// Builds the small display components in bare objects, or takes them from the loaded interface,
// runs frames by hand and reads the visible result back from widgets and transforms. Components
// that need settings are made on a switched-off object and switched on once their fields are
// filled. The tab helper leaves its list and both tabs in the fixture's pointers, so a test must
// call it before using them. The tutorial test also closes and reopens a preferences file to stand
// for a new launch.
class UIDisplay : public UIRootTest {
 protected:
  // A screen with a horizontal list and two tabs scrolling it to 0.1 and 0.9.
  void buildTabs() {
    engine::GameObject& s = engine_->createObject("tabsScreen", &root());
    s.setActive(false);
    auto& base = s.addComponent<UIBase>();
    base.hideOnStart = false;
    engine::GameObject& list = engine_->createObject("list", &s);
    scroll = &list.addComponent<engine::ScrollRect>();
    engine::GameObject& tabs = engine_->createObject("tabs", &s);
    for (float at : {0.1f, 0.9f}) {
      engine::GameObject& b = engine_->createObject("tab", &tabs);
      b.addComponent<engine::Button>();
      engine::GameObject& label = engine_->createObject("label", &b);
      label.addComponent<engine::Text>();
      auto& sb = b.addComponent<ScrollButton>();
      sb.scrollPath = "list";
      sb.position = at;
      (at < 0.5f ? near : far) = &sb;
    }
    // Switched on only when the list, both tabs, their labels and their settings exist, because
    // each tab must find the list by its path and know its sibling tabs from the start.
    s.setActive(true);
  }
  // Borrowed pointers to components on engine objects, null until buildTabs() has run.
  engine::ScrollRect* scroll = nullptr;
  ScrollButton* near = nullptr;
  ScrollButton* far = nullptr;
};

TEST_F(UIDisplay, AnIOMatchShowsTheLiveTableOfFiveAndThePlayersRowOnlyWhenOutsideThem) {
  GameCore::TargetGameMode = GameMode::IO;
  Core::FirstLaunch = false;
  ui->SetState(UIState::Game);
  engine::GameObject* table = engine::WidgetTree::Find(root(), "battle/leaderboard");
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(table->activeInHierarchy());
  auto* board = table->getComponent<InGameLeaderboard>();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->items.size(), 5u);
  ASSERT_NE(board->playerItem, nullptr);
  auto* playerRow = board->playerItem->gameObject().getComponent<engine::CanvasGroup>();
  ASSERT_NE(playerRow, nullptr);
  // The row is hidden by its CanvasGroup's alpha, so the flag and the alpha are checked together:
  // either could drift from the other.
  EXPECT_FALSE(board->playerItem->IsShown());
  EXPECT_FLOAT_EQ(playerRow->alpha, 0.0f) << "not shown before the player is known to be outside the five";
  board->playerItem->Show();
  EXPECT_FLOAT_EQ(playerRow->alpha, 1.0f);
  board->playerItem->Hide();
  EXPECT_FLOAT_EQ(playerRow->alpha, 0.0f);
}

TEST_F(UIDisplay, ATabScrollsItsListFastFromAfarSlowlyNearAndLandsOnItsPlace) {
  buildTabs();
  ASSERT_EQ(near->scroll, scroll);
  ASSERT_EQ(near->allbtns.size(), 2u);
  scroll->setHorizontalNormalizedPosition(0.1f);
  frames(0.02f);
  EXPECT_EQ(near->textField->color, glm::vec4(1.0f, 0.95f, 0.05f, 1.0f)) << "the visible section's tab is lit";
  EXPECT_EQ(far->textField->color, glm::vec4(1.0f));

  // The list stands at 0.1 and this tab's place is 0.9, which gives the distance d = 0.8 for the
  // first step: 0.1 + 0.08 = 0.18.
  far->gameObject().getComponent<engine::Button>()->click();
  EXPECT_TRUE(far->isActive);
  frames(0.02f);  // d = 0.8: k = 0.8, one step of 5 × 0.02 × 0.8
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.18f, 1e-5f);
  // Clicked while the other tab is still travelling. If both stayed active, they would pull the
  // list in opposite directions.
  near->gameObject().getComponent<engine::Button>()->click();
  EXPECT_FALSE(far->isActive) << "one tab leads at a time";
  // Placed by hand so that the distance to 0.1 is short. The step is then 5 × 0.02 × 0.2 = 0.02,
  // from 0.25 to 0.23; with k equal to the distance 0.15 it would be only 0.015.
  scroll->setHorizontalNormalizedPosition(0.25f);
  frames(0.02f);  // d = -0.15: k = 0.2
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.23f, 1e-5f);
  // At 5 × 0.2 = 1 per second the list needs less than 0.1 s to come within 0.05 of its place, so
  // a whole second leaves ample room.
  frames(1.0f);
  EXPECT_FALSE(near->isActive) << "settled within 0.05";
  EXPECT_LT(std::abs(scroll->horizontalNormalizedPosition() - 0.1f), ScrollButton::Settled);
}

TEST_F(UIDisplay, AFlipBookShowsTheNextSpriteEveryFrameOfItsRate) {
  engine::GameObject& o = engine_->createObject("flip");
  o.setActive(false);
  auto& img = o.addComponent<engine::Image>();
  auto& flip = o.addComponent<ImageSpriteAnimation>();
  flip.maskSprites = {"a", "b", "c"};
  flip.fps = 10.0f;
  // The delay is read before a frame has run, so it has to be worked out from the rate on
  // activation: 1 / 10 = 0.1 s. Setting fps after this line would come too late for it.
  o.setActive(true);
  EXPECT_FLOAT_EQ(flip.delay, 0.1f);
  std::string seen;
  // Twenty frames of 0.05 s make one second, about two frames to a sprite. Only changes are
  // recorded, with a dash for the empty image before the first flip. The sequence goes on with "b"
  // because the index advances before a sprite is shown, and "a" comes round after "c".
  for (int i = 0; i < 20; ++i) {
    engine_->runFrame(0.05f);
    if (seen.empty() || seen.back() != img.sprite[0]) seen += img.sprite.empty() ? '-' : img.sprite[0];
  }
  EXPECT_EQ(seen.substr(0, 6), "-bcabc");

  engine::GameObject& still = engine_->createObject("still");
  still.setActive(false);
  still.addComponent<engine::Image>().sprite = "x";
  auto& none = still.addComponent<ImageSpriteAnimation>();
  none.maskSprites = {"a"};
  // A rate of 0 has no usable delay, since 1 / 0 is not a time. The image must keep its own sprite
  // even though the flip-book has one to show.
  none.fps = 0.0f;
  still.setActive(true);
  frames(0.5f);
  EXPECT_EQ(still.getComponent<engine::Image>()->sprite, "x") << "no rate, no flipping";
}

TEST_F(UIDisplay, TheShopTurntableTurns110DegreesASecond) {
  engine::GameObject& o = engine_->createObject("weapon");
  o.addComponent<WeaponShopRotation>();
  frames(1.0f);
  EXPECT_NEAR(o.transform().localEulerAngles().y, 110.0f, 0.05f);
}

TEST_F(UIDisplay, ALabelFacesTheMainCameraAfterEveryFrame) {
  GlobalEvents* hub = &engine_->createObject("hub").addComponent<GlobalEvents>();
  (void)hub;
  // An untagged camera made first, so a label that simply took the first camera found would face
  // the wrong way and fail.
  engine::GameObject& other = engine_->createObject("otherCamera");
  other.addComponent<engine::Camera>();
  engine::GameObject& cam = engine_->createObject("mainCamera");
  cam.setTag("MainCamera");
  cam.transform().setEulerAngles({60.0f, 30.0f, 0.0f});
  cam.addComponent<engine::Camera>();
  engine::GameObject& label = engine_->createObject("label");
  label.addComponent<LookAtCamera>();
  engine_->runFrame(0.02f);
  // The label turns against the camera's viewing direction, not towards its position, so it stays
  // parallel to the screen wherever it stands. A dot product of 1 between unit vectors means the
  // same direction.
  const glm::vec3 expected = -cam.transform().forward();
  EXPECT_NEAR(glm::dot(label.transform().forward(), expected), 1.0f, 1e-4f);
}

TEST_F(UIDisplay, TutorialPanelsShowOneAtATimeAndMarksSurviveARestart) {
  storage::TempFolder folder;
  // A real file is needed here: marks kept in memory would be gone after Close() and could not
  // show that they survive.
  const std::string db = folder.path + "/prefs.sqlite";
  ASSERT_TRUE(storage::PlayerPrefs::Open(db));
  UIInputTutorial& t = *ui->inputTutorial;
  t.ShowFireStep();
  EXPECT_TRUE(t.Active);
  EXPECT_FLOAT_EQ(t.step1->alpha, 0.0f);
  EXPECT_FLOAT_EQ(t.step2->alpha, 1.0f);
  EXPECT_FLOAT_EQ(t.step3->alpha, 0.0f);
  EXPECT_FALSE(UIInputTutorial::MoveStepComplete());
  UIInputTutorial::SetMoveStepComplete();
  UIInputTutorial::SetFireStepComplete();
  storage::PlayerPrefs::Close();
  ASSERT_TRUE(storage::PlayerPrefs::Open(db));  // the next launch
  EXPECT_TRUE(UIInputTutorial::MoveStepComplete());
  EXPECT_TRUE(UIInputTutorial::FireStepComplete());
  // The step that was never marked stays open, which shows that the marks are stored separately.
  EXPECT_FALSE(UIInputTutorial::KillStepComplete());
  // Closed before the temporary folder goes out of scope, so the database is not open when its
  // folder is destroyed.
  storage::PlayerPrefs::Close();
}

}  // namespace
}  // namespace volley
