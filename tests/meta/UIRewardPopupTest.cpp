// The reward popup's logic: newest waiting reward first, and the fields each reward type fills.
#include "meta/UIRewardPopup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/RewardActions.h"
#include "meta/RewardTestSupport.h"
#include "services/Localization.h"

namespace volley::testing {
namespace {

using T = RewardType;

// Drives a reward popup through showing, queueing and hiding, and compares its view with the
// fields expected for a range of reward types. Show opens a closed popup at once; while it is
// open, further rewards wait in rewardsToShow, and Hide brings up the last one added or, with none
// left, closes the popup. The fixture counts the opening sound and records rate prompts through
// the popup's hooks, so a test can tell opening and closing from a mere change of reward. SetUp
// points the global Core::Localization at a fixture member, and TearDown clears it before the base
// TearDown runs.
class RewardPopupTest : public RewardTest {
 protected:
  void SetUp() override {
    RewardTest::SetUp();
    Core::Localization = &localization;  // no table: every key reads as itself
    popup.PlayShowSound = [this] { ++sounds; };
    popup.TriggerRatePrompt = [this](const std::string& reason) { prompts.push_back(reason); };
  }
  void TearDown() override {
    Core::Localization = nullptr;
    RewardTest::TearDown();
  }

  Localization localization;
  UIRewardPopup popup;
  int sounds = 0;
  std::vector<std::string> prompts;
};

TEST_F(RewardPopupTest, RewardsShownWhileOpenWaitAndComeNewestFirst) {
  popup.Show(reward(T::MoneySoft, 1));
  EXPECT_TRUE(popup.IsOpen());
  EXPECT_EQ(popup.view().number, "1");
  popup.Show(reward(T::MoneySoft, 2));
  popup.Show(reward(T::MoneySoft, 3));
  EXPECT_EQ(popup.view().number, "1") << "the open popup keeps its reward";
  // Only 2 and 3 wait here; reward 1 is on display and does not count as waiting.
  EXPECT_EQ(popup.rewardsToShow.size(), 2u);
  EXPECT_EQ(sounds, 1);

  std::vector<std::string> order;
  // The first Hide brings up 3 and the second 2; the third finds nothing waiting, closes the popup
  // and fires the prompt. The inner check keeps the view of the closed popup out of the order.
  while (popup.IsOpen()) {
    popup.Hide();
    if (popup.IsOpen()) order.push_back(popup.view().number);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"3", "2"}));
  EXPECT_EQ(prompts, std::vector<std::string>{"after_reward"}) << "once, when it closes";
  EXPECT_EQ(sounds, 1) << "the sound plays when it opens, not between rewards";
}

TEST_F(RewardPopupTest, TakeReachesThePopupThroughTheRewardOutlet) {
  ProfileOutlets::ShowReward = [this](const Reward& r) { popup.Show(r); };
  // MoneyHard opens the popup, so Key1 has to wait and appears only after Hide.
  RewardActions::Take(reward(T::MoneyHard, 5), true, "free_hard");
  RewardActions::Take(reward(T::Key1, 1), true, "level_up_key");
  EXPECT_EQ(popup.view().shownType, T::MoneyHard);
  popup.Hide();
  EXPECT_EQ(popup.view().shownType, T::Key1);
}

TEST_F(RewardPopupTest, EachTypeShowsItsFields) {
  // The MoneySoftByLevel row depends on this level: its amount of 300 is expected as "1 500".
  player->NewBalance().lv = 8;
  struct Case {
    Reward reward;
    RewardPopupView expected;
  };
  const auto view = [](std::string image, bool imageShown, std::string number, std::string moneyIcon, std::string name,
                       bool keyTip = false, std::string league = "", bool leagueShown = false) {
    RewardPopupView v;
    v.open = true;
    v.image = std::move(image);
    v.imageShown = imageShown;
    // The empty check must come before the move on the next line, which may leave the string
    // empty. The same order holds for the name below.
    v.numberShown = !number.empty();
    v.number = std::move(number);
    v.moneyIcon = std::move(moneyIcon);
    v.itemNameShown = !name.empty();
    v.itemName = std::move(name);
    v.keyTipShown = keyTip;
    v.leagueIcon = std::move(league);
    v.leagueIconShown = leagueShown;
    return v;
  };
  const Case cases[] = {
      {reward(T::MoneySoft, 1234567), view("soft_b", true, "1 234 567", "soft_s", "")},
      {reward(T::MoneyHard, 25), view("hard_b", true, "25", "hard_s", "")},
      {reward(T::MoneySoftByLevel, 300), view("soft_b", true, "1 500", "soft_s", "")},
      {reward(T::Energy, 10), view("energy", true, "10", "energy", "")},
      {reward(T::SkinUnlock, 0, 3), view("skin_3", true, "", "", "skin_name_3")},
      {reward(T::WeaponUnlock, 0, 5), view("icon_sword", true, "", "", "equip_weapon_name_5")},
      {reward(T::Key1, 4), view("key1", true, "", "", "", true)},
      {reward(T::Key2, 4), view("key2", true, "", "", "", true)},
      {reward(T::NewWorldUnlocked, 0, 2), view("world_2", true, "", "", "world_2_title")},
      {reward(T::LeagueUnlock, 0, 1), view("", false, "", "", "silver_league_name", false, "league_1", true)},
      {reward(T::LeagueUnlock, 0, 7), view("", false, "", "", "", false, "", true)},
      {reward(T::EquipItem, 1, 3), view("ring_3", true, "", "", "equip_ring_name_3")},
      {reward(T::EquipItem, 2, 1), view("armor_1", true, "", "", "equip_armor_name_1")},
      {reward(T::MedKit), view("medkit", false, "", "", "")},
      {reward(T::Vip), view("", false, "", "", "")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.reward.type));
    // A new popup for each case, because a second Show on an open one would only queue the reward
    // and leave the old view in place.
    UIRewardPopup fresh;
    fresh.Show(c.reward);
    RewardPopupView expected = c.expected;
    // The view helper does not set shownType, so it is filled in from the reward itself.
    expected.shownType = c.reward.type;
    const RewardPopupView& got = fresh.view();
    EXPECT_EQ(got.open, expected.open);
    EXPECT_EQ(got.image, expected.image);
    EXPECT_EQ(got.imageShown, expected.imageShown);
    EXPECT_EQ(got.number, expected.number);
    EXPECT_EQ(got.numberShown, expected.numberShown);
    EXPECT_EQ(got.moneyIcon, expected.moneyIcon);
    EXPECT_EQ(got.itemName, expected.itemName);
    // The helper derives itemNameShown from a non-empty name, which does not fit leagues: league 7
    // has no name, yet its name field is still expected to be shown.
    EXPECT_EQ(got.itemNameShown, expected.itemNameShown || c.reward.type == T::LeagueUnlock);
    EXPECT_EQ(got.keyTipShown, expected.keyTipShown);
    EXPECT_EQ(got.leagueIcon, expected.leagueIcon);
    EXPECT_EQ(got.leagueIconShown, expected.leagueIconShown);
    EXPECT_EQ(got.shownType, expected.shownType);
  }
}

TEST_F(RewardPopupTest, AReplacedRewardLeavesNothingOfThePreviousOneShown) {
  popup.Show(reward(T::Key1, 1));
  popup.Show(reward(T::LeagueUnlock, 0, 0));
  // Hide swaps Key1 for the waiting league without closing, so the key tip must be switched off by
  // the swap itself.
  popup.Hide();
  EXPECT_FALSE(popup.view().keyTipShown);
  EXPECT_TRUE(popup.view().leagueIconShown);
  popup.Show(reward(T::MoneySoft, 3));  // waits on the open popup
  popup.Hide();
  EXPECT_FALSE(popup.view().leagueIconShown);
  EXPECT_TRUE(popup.view().numberShown);
}

}  // namespace
}  // namespace volley::testing
