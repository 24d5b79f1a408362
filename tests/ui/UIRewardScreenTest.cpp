// The shared reward popup on the shipped layout: each reward in its fields, the newest waiting
// reward next, and a popup closed any other way that opens afresh on the next reward.
#include "UITestSupport.h"
#include "catalogues/Reward.h"
#include "ui/UIRewardScreen.h"
#include "ui/UIWidgets.h"

namespace volley {
namespace {

class UIRewardScreenTest : public UIRootTest {
 protected:
  UIRewardScreen& popup() { return *dynamic_cast<UIRewardScreen*>(ui->rewardPopup); }
  bool shown(const std::string& path) {
    engine::GameObject* o = engine::WidgetTree::Find(root(), "rewardPopup/panel/" + path);
    return o && engine::WidgetTree::IsShown(*o);
  }
  static Reward reward(RewardType type, int32_t number) {
    Reward r;
    r.type = type;
    r.number = number;
    return r;
  }
};

TEST_F(UIRewardScreenTest, RewardsShowOneAfterAnotherNewestWaitingFirst) {
  ASSERT_NE(dynamic_cast<UIRewardScreen*>(ui->rewardPopup), nullptr);
  popup().ShowReward(reward(RewardType::MoneySoft, 1200));
  popup().ShowReward(reward(RewardType::Key1, 1));
  popup().ShowReward(reward(RewardType::MoneyHard, 30));
  frames(0.4f);
  ASSERT_TRUE(open("rewardPopup"));
  EXPECT_TRUE(shown("number"));
  EXPECT_EQ(WidgetAt<engine::Text>(root(), "rewardPopup/panel/number")->text, "1 200");
  EXPECT_FALSE(shown("keyTip"));
  ASSERT_TRUE(tap("rewardPopup/panel/btnClose").ok);
  EXPECT_EQ(WidgetAt<engine::Text>(root(), "rewardPopup/panel/number")->text, "30") << "the newest waiting one";
  ASSERT_TRUE(tap("rewardPopup/panel/btnClose").ok);
  EXPECT_TRUE(shown("keyTip"));
  EXPECT_FALSE(shown("number"));
  ASSERT_TRUE(tap("rewardPopup/panel/btnClose").ok);
  EXPECT_FALSE(open("rewardPopup"));
}

TEST_F(UIRewardScreenTest, APopupClosedByOtherMeansDropsItsQueueAndOpensOnTheNextReward) {
  popup().ShowReward(reward(RewardType::MoneySoft, 5));
  popup().ShowReward(reward(RewardType::MoneySoft, 6));
  popup().Hide();  // the back key, a state change
  EXPECT_FALSE(open("rewardPopup"));
  EXPECT_TRUE(popup().popup.rewardsToShow.empty());
  popup().ShowReward(reward(RewardType::Key2, 1));
  frames(0.4f);
  EXPECT_TRUE(open("rewardPopup"));
  EXPECT_TRUE(shown("keyTip"));
}

}  // namespace
}  // namespace volley
