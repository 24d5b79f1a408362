// The Boss Fight mode: a common match with no end of its own, and its menu's play button.
#include <gtest/gtest.h>

#include "combat/FightTestSupport.h"
#include "match/GameModeBossFight.h"

namespace volley::testing {
namespace {

class BossFightModeTest : public FightTest {
 protected:
  GameMode mode() const override { return GameMode::BossFight; }
};

TEST_F(BossFightModeTest, KillingEveryBotDoesNotEndTheMatch) {
  ASSERT_NE(dynamic_cast<GameModeBossFight*>(GameCore::Match.Mode.get()), nullptr);
  EXPECT_FALSE(GameCore::Match.Mode->Ring().has_value());
  Character& me = createPlayer();
  Character& bot = createBot();
  runFrames(1);
  kill(me, bot);
  runSeconds(10.0f);
  EXPECT_FALSE(RoomConnection::GameEnded);
  EXPECT_FALSE(me.isVictory);
  EXPECT_EQ(GameCore::StatsOf(me.viewID)->BattleRoyalePlace, 0);
  EXPECT_TRUE(bot.isDead());
}

}  // namespace
}  // namespace volley::testing
