// The screen base: show animations and their timing, instant shows, canvas screens, events.
#include "UITestSupport.h"
#include "ui/UIAnimation.h"

namespace volley {
namespace {

// Checks how a screen appears and disappears: its scale and fade at chosen moments, its show and
// hide events, and the kind that switches a canvas in place of its object. The tests take screens
// of the shipped layout, or build one, call Show and Hide or change the state, then run frames for
// an exact time and read the transform and the fade group.
class UIBaseShow : public UIRootTest {
 protected:
  float alpha(UIBase& s) { return s.cnvGroup->alpha; }
  float scale(UIBase& s) { return s.transform().localScale().x; }
};

TEST_F(UIBaseShow, ThePopupAnimationGrowsOvershootsAndSettles) {
  UIBase& popup = *ui->rewardPopup;
  ASSERT_EQ(popup.animType, UIBase::AnimationType::Popup);
  popup.Show();
  EXPECT_FLOAT_EQ(scale(popup), 0.7f);
  EXPECT_FLOAT_EQ(alpha(popup), 0.0f);
  EXPECT_TRUE(popup.cnvGroup->interactable) << "taps are taken while it grows";
  struct Key {
    float at, scale, alpha;
  };
  // Scale and alpha both rise evenly over the first 0.18 s. At 0.1 s that is 0.1 / 0.18 = 0.5556
  // of the way, so the scale is 0.7 + 0.5556 × 0.36 = 0.9; it then falls back from 1.06 to 1.
  const Key keys[] = {{0.1f, 0.9f, 0.5556f}, {0.18f, 1.06f, 1.0f}, {0.24f, 1.024f, 1.0f}, {0.3f, 1.0f, 1.0f}};
  float t = 0.0f;
  for (const Key& k : keys) {
    // Key times count from the show, so only the difference from the previous key is run.
    frames(k.at - t);
    t = k.at;
    EXPECT_NEAR(scale(popup), k.scale, 2e-3f) << "at " << k.at;
    EXPECT_NEAR(alpha(popup), k.alpha, 2e-3f) << "at " << k.at;
  }
  EXPECT_FALSE(popup.anim->isPlaying());
}

TEST_F(UIBaseShow, TheSimpleAnimationFadesInOverAFifthOfASecond) {
  ui->SetState(UIState::Lobby);
  UIBase& bank = *ui->bank;
  ui->SetState(UIState::Bank);
  EXPECT_FLOAT_EQ(alpha(bank), 0.0f);
  frames(0.1f);
  // The fade is linear: 0.1 s of 0.2 s gives half.
  EXPECT_NEAR(alpha(bank), 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(scale(bank), 1.0f);
  frames(0.1f);
  EXPECT_FLOAT_EQ(alpha(bank), 1.0f);
}

TEST_F(UIBaseShow, AnInstantScreenIsWholeAtOnceAndAShownScreenIsNotShownAgain) {
  UIBase& back = *ui->back;
  ASSERT_TRUE(back.instaShow);
  int shows = 0, hides = 0;
  back.onShow.add(this, [&] { ++shows; });
  back.onHide.add(this, [&] { ++hides; });
  back.Show();
  back.Show();
  EXPECT_FLOAT_EQ(alpha(back), 1.0f);
  EXPECT_FLOAT_EQ(scale(back), 1.0f);
  EXPECT_EQ(shows, 1);
  back.Hide();
  back.Hide();
  EXPECT_EQ(hides, 1);
  EXPECT_FALSE(back.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(alpha(back), 0.0f) << "switching off clears the fade group";
}

TEST_F(UIBaseShow, HiddenMidwayAPopupStartsOverOnItsNextShow) {
  UIBase& popup = *ui->exp;
  popup.Show();
  frames(0.1f);
  // Hidden at 0.1 s, when the scale is about 0.9; the next show has to begin at 0.7 again and take
  // its full 0.3 s.
  popup.Hide();
  popup.Show();
  EXPECT_FLOAT_EQ(scale(popup), 0.7f);
  frames(0.3f);
  EXPECT_FLOAT_EQ(scale(popup), 1.0f);
  EXPECT_FLOAT_EQ(alpha(popup), 1.0f);
}

TEST_F(UIBaseShow, ACanvasScreenSwitchesItsCanvasAndKeepsItsObject) {
  engine::GameObject& obj = engine_->createObject("canvasScreen", &root());
  obj.setActive(false);  // set up as a scene file would, before it wakes
  auto& s = obj.addComponent<UIBase>();
  s.animType = UIBase::AnimationType::CanvasEnable;
  s.instaShow = true;
  obj.setActive(true);
  ASSERT_NE(s.cnv, nullptr);
  EXPECT_FALSE(s.cnv->enabled());
  // The object stays active while the screen is hidden, so for this kind activeSelf does not tell
  // whether it can be seen; the canvas does.
  EXPECT_TRUE(obj.activeSelf());
  EXPECT_FALSE(engine::WidgetTree::IsShown(obj));
  s.Show();
  EXPECT_TRUE(s.cnv->enabled());
  EXPECT_TRUE(engine::WidgetTree::IsShown(obj));
}

TEST_F(UIBaseShow, NamedClipsThatAreNoTweenAreOnlyRecorded) {
  UIAnimation& a = *ui->moneyButtons->anim;
  const glm::vec3 before = a.transform().localScale();
  a.Play("OnMoneyChanged");
  EXPECT_FALSE(a.isPlaying());
  // The name is kept although nothing plays, so a caller can still tell which clip was asked for
  // last.
  EXPECT_EQ(a.lastClip(), "OnMoneyChanged");
  EXPECT_EQ(a.transform().localScale(), before);
}

}  // namespace
}  // namespace volley
