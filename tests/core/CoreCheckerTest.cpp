// CoreChecker: a later scene opened without start-up sends the app back to "First".
#include <gtest/gtest.h>

#include "core/Core.h"
#include "core/CoreTestSupport.h"

namespace volley::testing {
namespace {

using CoreCheckerGuard = CoreTest;

TEST_F(CoreCheckerGuard, ALaterSceneOpenedDirectlyRunsStartUpFromFirst) {
  storage::PlayerPrefs::SetInt("fs", 1);
  ASSERT_TRUE(engine().scenes().LoadSceneNow("Level2"));
  // Loading the scene alone creates no Core; the redirect needs the frame that follows.
  EXPECT_EQ(Core::Instance, nullptr);
  runFrames(1);
  EXPECT_EQ(activeScene(), "First") << "at once, on the next frame";
  EXPECT_NE(Core::Instance, nullptr);
  // Start-up then carries on to the lobby and does not return to Level2.
  EXPECT_TRUE(runUntil([this] { return activeScene() == "Lobby"; }, 10.0));
}

TEST_F(CoreCheckerGuard, AfterStartUpTheScenesStayPut) {
  startToLobby();
  Core::LoadGameScene("World1_Arena0", nullptr);
  ASSERT_TRUE(runUntil([this] { return activeScene() == "World1_Arena0"; }, 2.0));
  // Gives a wrong redirect 30 frames to show itself.
  runFrames(30);
  EXPECT_EQ(activeScene(), "World1_Arena0");
  // The floor proves that the scene's objects are still there, not just its name.
  EXPECT_NE(engine().find("Floor"), nullptr);
}

}  // namespace
}  // namespace volley::testing
