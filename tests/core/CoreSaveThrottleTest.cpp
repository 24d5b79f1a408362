// The save throttle: bursts coalesce, matches hold saves back, a change during a save is served.
#include <gtest/gtest.h>

#include <vector>

#include "core/Core.h"
#include "core/CoreTestSupport.h"
#include "match/GameCore.h"

namespace volley::testing {
namespace {

class SaveThrottle : public StartedCoreTest {
 protected:
  void SetUp() override {
    StartedCoreTest::SetUp();
    // Saves are observed here; a save ends when the test says so (finishSave), as a cloud save would.
    Core::SaveAction = [this] { saveTimes.push_back(engine().time()); };
  }
  // What the account service does when its save has ended.
  static void finishSave() {
    Core::savePlayerDataInProgress = false;
    Core::savePlayerDataRequest = false;
  }
  void change() { Core::Instance->onPlayerDataChanged(); }

  std::vector<double> saveTimes;
};

TEST_F(SaveThrottle, TenChangesWithinATenthOfASecondMakeOneSaveAQuarterSecondAfterTheLast) {
  double lastChange = 0;
  for (int i = 0; i < 10; ++i) {
    change();
    lastChange = engine().time();
    runFrames(1, 0.01f);
  }
  runFrames(100, 0.01f);
  ASSERT_EQ(saveTimes.size(), 1u);
  EXPECT_GE(saveTimes[0] - lastChange, 0.24);
  EXPECT_LE(saveTimes[0] - lastChange, 0.27);
  EXPECT_TRUE(Core::savePlayerDataInProgress);
  EXPECT_FALSE(Core::savePlayerDataRequest);
}

TEST_F(SaveThrottle, AChangeDuringAMatchIsSavedOnTheFirstFrameAfterTheMatchIsGone) {
  GameCore::IsHere = true;
  change();
  runFrames(120);
  EXPECT_TRUE(saveTimes.empty()) << "never saves while a match scene runs";
  GameCore::IsHere = false;
  runFrames(1);
  EXPECT_EQ(saveTimes.size(), 1u);
}

TEST_F(SaveThrottle, AChangeWhileASaveIsInProgressIsServedAfterThatSaveEnds) {
  change();
  runFrames(30);
  ASSERT_EQ(saveTimes.size(), 1u);
  change();
  runFrames(60);
  EXPECT_EQ(saveTimes.size(), 1u) << "one save at a time";
  finishSave();
  const double ended = engine().time();
  runFrames(30);
  ASSERT_EQ(saveTimes.size(), 2u);
  EXPECT_GE(saveTimes[1] - ended, 0.24);
  EXPECT_LE(saveTimes[1] - ended, 0.27);
}

TEST_F(SaveThrottle, WithoutAnAccountServiceTheDefaultSaveEndsAtOnce) {
  Core::SaveAction = nullptr;
  change();
  runFrames(30);
  EXPECT_FALSE(Core::savePlayerDataInProgress);
  EXPECT_FALSE(Core::savePlayerDataRequest);
  change();
  EXPECT_TRUE(Core::savePlayerDataRequest) << "later changes still request saves";
}

}  // namespace
}  // namespace volley::testing
