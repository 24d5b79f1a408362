// Achievements: counting reports, unlocking once, and keeping both in the backend's database.
#include "meta/AchManager.h"

#include <gtest/gtest.h>

#include "meta/ProgressTestSupport.h"
#include "platform/storage/TemporaryFolder.h"

namespace volley::testing {
namespace {

TEST_F(ProgressTest, AchievementsUnlockOnceAtTheirTargetAndSurviveARestart) {
  storage::TemporaryFolder folder("ach");
  const std::string db = folder / "backend.sqlite";
  {
    // The block stands for the first run of the game. The manager created after it shares only the
    // database file, so what it knows must have been read from there.
    AchManager& ach = *Core::CreateInstance<AchManager>();
    ach.Init(services::CreateEmbeddedAchievements(db));
    EXPECT_EQ(ach.UnlockedCount(), 0);
    ach.AddKill();
    EXPECT_TRUE(ach.IsUnlocked("ach_first_kill"));
    // With the kill above this makes 151, past the target of 100. The counter goes on after the
    // unlock.
    for (int i = 0; i < 150; ++i) ach.AddKill();
    ach.DoubleKill();
    ach.DoubleKill();
    ach.AddMoney(-50);  // a negative amount counts nothing
    ach.AddMoney(9999);
    EXPECT_FALSE(ach.IsUnlocked("ach_money_10000"));
    ach.AddThrow();  // in memory until the match ends
    ach.AddGame();
    // First kill, 100 kills and double kill; the second double kill adds no further unlock.
    EXPECT_EQ(ach.UnlockedCount(), 3);
  }
  AchManager& again = *Core::CreateInstance<AchManager>();
  again.Init(services::CreateEmbeddedAchievements(db));
  EXPECT_EQ(again.Value(AchManager::Counter::Kills), 151);
  EXPECT_EQ(again.Value(AchManager::Counter::Throws), 1);
  EXPECT_EQ(again.Value(AchManager::Counter::Money), 9999);
  std::vector<std::string> ids;
  for (const auto& a : again.Unlocked()) ids.push_back(a.id);
  // The list comes back in id order, not in the order of unlocking, where the first kill would
  // lead.
  EXPECT_EQ(ids, (std::vector<std::string>{"ach_double_kill", "ach_first_kill", "ach_kills_100"}));
  // 9999 + 1 reaches the target exactly, which is enough.
  again.AddMoney(1);
  EXPECT_TRUE(again.IsUnlocked("ach_money_10000"));
}

TEST_F(ProgressTest, AnAchievementStoreThatCannotBeOpenedFallsBackToMemory) {
  AchManager& ach = *Core::CreateInstance<AchManager>();
  // The folder does not exist, so no database can be created there.
  ach.Init(services::CreateEmbeddedAchievements("/nonexistent-folder/x/backend.sqlite"));
  ach.AddKill();
  EXPECT_TRUE(ach.IsUnlocked("ach_first_kill"));
  EXPECT_EQ(ach.Unlocked().size(), 1u);
}

}  // namespace
}  // namespace volley::testing
