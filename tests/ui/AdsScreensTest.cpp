// The advertising popups over their logic: the waiting popup, the second-life popup and the
// island bonus popup, on a small hand-built layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/WidgetTree.h"
#include "platform/engine/Widgets.h"
#include "services/RewardedAdsRequest.h"
#include "services/ServicesTestSupport.h"
#include "ui/UIAdsLoading.h"
#include "ui/UIConfirmGameBonusAds.h"
#include "ui/UICore.h"
#include "ui/UILifeForAds.h"

namespace volley::testing {
namespace {

// Drives the advertising popups by clicking their buttons and running frames, with the real ads
// manager over the embedded provider. SetUp brings the ads to a loaded state and registers the
// waiting popup with Core::UI; each test then builds its own screen from a list of child names.
// Results are read from the widgets, from the recorded analytics events and from the callbacks'
// answers.
class AdsScreensTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    events = publishAnalytics();
    ads = &publishAds();
    initialiseAndLoad(*ads);
    // Drops what start-up and loading sent, so events->front() is the first event of the test
    // itself.
    events->clear();
    Core::UI = &make<UICore>("UI");
    loading = &screen<UIAdsLoading>("loadingAds", {"btnClose"});
    Core::UI->loadingAds = loading;
  }

  // A screen with "panel" and the named children; "btn…" get a button, "picture…" and "noMoney"
  // nothing, the rest a text.
  template <class T>
  T& screen(const char* name, std::vector<std::string> children) {
    engine::GameObject& obj = engine().createObject(name);
    engine::GameObject& panel = engine().createObject("panel", &obj);
    for (const std::string& c : children) {
      engine::GameObject& child = engine().createObject(c, &panel);
      // rfind with position 0 can match only at the start, which makes it a prefix test.
      if (c.rfind("btn", 0) == 0)
        child.addComponent<engine::Button>();
      else if (c.rfind("picture", 0) != 0 && c != "noMoney")
        child.addComponent<engine::Text>();
    }
    // The component is added after its children, so they are already in place when Init runs.
    T& s = obj.addComponent<T>();
    s.Init();
    return s;
  }
  static engine::Button& button(UIBase& s, const char* path) {
    // The path starts below the screen's own object, hence "panel/...", and must name a child that
    // carries a button, because the result is dereferenced unchecked.
    return *engine::WidgetTree::Find(s.gameObject(), path)->getComponent<engine::Button>();
  }
  static const std::string& text(UIBase& s, const char* path) {
    return engine::WidgetTree::Find(s.gameObject(), path)->getComponent<engine::Text>()->text;
  }
  static bool shown(UIBase& s, const char* path) {
    return engine::WidgetTree::Find(s.gameObject(), path)->activeSelf();
  }

  std::shared_ptr<std::vector<RecordingSink::Sent>> events;
  AdsManager* ads = nullptr;
  UIAdsLoading* loading = nullptr;
  // Keeps every answer, so comparing it with a one-element list also proves that the callback ran
  // just once.
  std::vector<bool> answers;
};

TEST_F(AdsScreensTest, TheSecondLifePopupRevivesAfterAWatchedVideoAndHides) {
  auto& life = screen<UILifeForAds>("lifeForAds", {"btnAds", "btnHard", "btnClose", "timer", "price", "noMoney"});
  life.ShowWithAnswer(LifeForAdsOffer::PopupType::Ads, 1, [this](bool revive) { answers.push_back(revive); });
  EXPECT_TRUE(life.Active);
  EXPECT_TRUE(shown(life, "panel/btnAds"));
  EXPECT_FALSE(shown(life, "panel/btnHard"));
  EXPECT_EQ(text(life, "panel/timer"), "5");
  // The price text is filled in for a video offer too; only its visibility differs.
  EXPECT_EQ(text(life, "panel/price"), "10");
  EXPECT_FALSE(shown(life, "panel/price")) << "a video offer shows no price";
  runSeconds(2.0f);
  // The countdown began at 5, and two seconds have passed.
  EXPECT_EQ(text(life, "panel/timer"), "3");
  button(life, "panel/btnAds").click();
  EXPECT_TRUE(ads->IsShowing());
  EXPECT_EQ(events->front().text("placement"), "respawn_for_ads");
  // Long enough for the video to play to its end; the answer and the hiding of the popup are
  // checked after it.
  runSeconds(5.5f);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE(life.Active);
}

TEST_F(AdsScreensTest, WithoutTheMoneyTheHardButtonIsShownButRefusesAndSaysSo) {
  auto& life = screen<UILifeForAds>("lifeForAds", {"btnAds", "btnHard", "btnClose", "timer", "price", "noMoney"});
  life.ShowWithAnswer(LifeForAdsOffer::PopupType::HardMoney, 0, [this](bool revive) { answers.push_back(revive); });
  EXPECT_TRUE(shown(life, "panel/btnHard"));
  EXPECT_TRUE(shown(life, "panel/price"));
  EXPECT_FALSE(button(life, "panel/btnHard").interactable);
  EXPECT_TRUE(shown(life, "panel/noMoney"));
  // With the hard button disabled, closing is the way out here, and it must answer false rather
  // than leave the caller without an answer.
  button(life, "panel/btnClose").click();
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FALSE(life.Active);
}

TEST_F(AdsScreensTest, TheWaitingPopupShowsWhileNoVideoIsReadyAndItsCloseButtonGivesUp) {
  // Set before the loaded video is used up, so the load that follows it fails and no video is
  // ready when the popup is asked for.
  provider->SetFill(services::AdsFill::FailLoads);
  ads->ShowRewarded({}, {}, AdsPlacement::rewarded, "free_energy");  // takes the loaded video
  runSeconds(5.5f);
  events->clear();
  int paid = 0;
  loading->ShowAds(AdsPlacement::rewarded, "free_energy", [&] { ++paid; }, {});
  EXPECT_TRUE(loading->Active);
  button(*loading, "panel/btnClose").click();
  EXPECT_FALSE(loading->Active);
  // Giving up is reported under the same event name as a start, and only the result "canceled"
  // tells them apart. The reward callback must not run.
  EXPECT_EQ(events->back().name, "video_ads_started");
  EXPECT_EQ(events->back().text("result"), "canceled");
  EXPECT_EQ(paid, 0);
}

TEST_F(AdsScreensTest, TheBonusPopupShowsItsTypesMessageAndPictureAndItsButtonAsksForTheVideo) {
  auto& bonus = screen<UIConfirmGameBonusAds>("confirmGameBonusAds",
                                              {"message", "btnAds", "btnClose", "pictureDamage", "pictureMaxHealth"});
  int success = 0;
  bonus.Show([&] { ++success; }, {}, GameBonusAdsOffer::PopupType::Damage);
  EXPECT_TRUE(bonus.Active);
  EXPECT_EQ(text(bonus, "panel/message"), "bonus_damage");  // the key, with no localization loaded
  EXPECT_TRUE(shown(bonus, "panel/pictureDamage"));
  EXPECT_FALSE(shown(bonus, "panel/pictureMaxHealth"));
  button(bonus, "panel/btnAds").click();
  // The popup hides on the click itself, while the success callback is checked only after the
  // video has had its time.
  EXPECT_FALSE(bonus.Active);
  // The placement follows the popup's type: Damage is reported as arena_damage.
  EXPECT_EQ(events->front().text("placement"), "arena_damage");
  runSeconds(5.5f);
  EXPECT_EQ(success, 1);
}

}  // namespace
}  // namespace volley::testing
