// Tests of the UI icon look-ups.
#include "catalogues/UIIcons.h"

#include <gtest/gtest.h>

#include "platform/engine/Log.h"

namespace volley {
namespace {

// Fills a UIIcons by hand and checks its look-ups by quest, world, quality and reward type. The
// quest and world lists contain duplicates on purpose, so the tests can show that the first entry
// wins. Something without a picture gives an empty name.
UIIcons icons() {
  UIIcons i;
  i.SoftMoneySmall = "soft";
  i.HardMoneySmall = "hard";
  i.Key1Icon = "key1";
  i.Key2Icon = "key2";
  i.q1Bg = "bg1";
  i.q5Bg = "bg5";
  i.QuestIcons = {{QuestType::q_make_n_kills, "kills"},
                  {QuestType::q_run_n_meters, "run"},
                  {QuestType::q_make_n_kills, "kills again"}};
  i.WorldsIcons = {{2, "w2"}, {1, "w1"}, {2, "w2 again"}};
  return i;
}

TEST(UIIconsTest, QuestIconsByTypeKeepTheFirstOfADuplicate) {
  UIIcons i = icons();
  // The capture has to be in place before Init, which indexes the quest icons and reports the
  // duplicate; 2 is the enum value of q_make_n_kills.
  engine::LogCapture log;
  i.Init();
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Quest icon listed twice 2"));
  EXPECT_EQ(i.GetQuestIcon(QuestType::q_make_n_kills), "kills");
  EXPECT_EQ(i.GetQuestIcon(QuestType::q_run_n_meters), "run");
  EXPECT_EQ(i.GetQuestIcon(QuestType::q_make_n_hits), "");
}

TEST(UIIconsTest, WorldMoneyAndQualityPictures) {
  // Init is not called here: these look-ups read the fields and the world list directly.
  const UIIcons i = icons();
  EXPECT_EQ(i.GetWorldIcon(2), "w2");
  EXPECT_EQ(i.GetWorldIcon(3), "");
  EXPECT_EQ(i.GetBackgroundByQuality(Quality::q1), "bg1");
  EXPECT_EQ(i.GetBackgroundByQuality(Quality::q5), "bg5");
  EXPECT_EQ(i.GetBackgroundByQuality(static_cast<Quality>(5)), "");
  // The last two reward types have no money picture, and the empty result is the expected answer
  // for them.
  const std::pair<RewardType, const char*> money[] = {
      {RewardType::MoneySoft, "soft"}, {RewardType::MoneyHard, "hard"},    {RewardType::Key1, "key1"},
      {RewardType::Key2, "key2"},      {RewardType::MoneySoftByLevel, ""}, {RewardType::Energy, ""}};
  for (auto [type, icon] : money) EXPECT_EQ(i.GetMoneyIcon(type), icon) << static_cast<int>(type);
}

}  // namespace
}  // namespace volley
