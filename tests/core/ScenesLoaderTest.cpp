// Scene loading and the choice of the match scene.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "catalogues/ArenaData.h"
#include "core/Core.h"
#include "core/CoreTestSupport.h"
#include "core/ScenesLoader.h"
#include "match/GameCore.h"

namespace volley::testing {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// Drives a ScenesLoader directly to check which match scene it picks and when a scene load reports
// back. Each test starts in Level1 with an inactive Core registered as Core::Instance.
// Core::FirstLaunch is static and decides whether the random level is fixed or drawn, so the tests
// that depend on it set it themselves.
class Loader : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // A Core that never runs start-up, so that the scenes' CoreChecker sees a registry and stays.
    engine::GameObject& coreObject = engine().createObject("Core");
    // Has to precede addComponent below, so that Core arrives on an object that is already
    // inactive.
    coreObject.setActive(false);
    engine().dontDestroyOnLoad(coreObject);
    Core::Instance = &coreObject.addComponent<Core>();
    // Loaded after Core::Instance is set, because the scene's CoreChecker looks for it.
    ASSERT_TRUE(engine().scenes().LoadSceneNow("Level1"));
    loader = &engine().createObject("ScenesLoader").addComponent<ScenesLoader>();
    // The loader must outlive the scene it replaces, or it could not finish the load.
    engine().dontDestroyOnLoad(loader->gameObject());
  }
  ScenesLoader* loader = nullptr;
};

TEST_F(Loader, OnTheFirstLaunchTheRandomLevelIsAlwaysLevel1) {
  Core::FirstLaunch = true;
  for (int i = 0; i < 50; ++i) ASSERT_EQ(loader->GetRandomLevel(), "Level1");
}

TEST_F(Loader, AfterwardsTheRandomLevelComesFromTheRotationAndNeverIsLevel3) {
  Core::FirstLaunch = false;
  LogCapture log;
  std::map<std::string, int> drawn;
  for (int i = 0; i < 400; ++i) {
    const std::string name = loader->GetRandomLevel();
    ASSERT_TRUE(log.contains(LogLevel::Info, "Random level " + name));
    ++drawn[name];
  }
  EXPECT_EQ(drawn.count("Level3"), 0u);
  // Four names over 400 draws average 100 each if drawn evenly, so 50 leaves wide room for chance.
  for (const char* name : ScenesLoader::GameLevels) EXPECT_GT(drawn[name], 50) << name;
  EXPECT_EQ(drawn.size(), 4u);
}

TEST_F(Loader, TheArenaLevelIsTheFirstSceneOfTheArenaOrLoggedAndDrawn) {
  const std::vector<std::string> scenes = {"World1_Arena1", "Level1"};
  EXPECT_EQ(loader->GetArenaLevel(&scenes), "World1_Arena1");

  Core::FirstLaunch = true;
  const std::vector<std::string> none;
  // A null list and an empty one take the same fallback; FirstLaunch makes its draw predictable.
  for (const std::vector<std::string>* broken : {static_cast<const std::vector<std::string>*>(nullptr), &none}) {
    // A fresh capture for each case, so the first error cannot satisfy the second check.
    LogCapture log;
    EXPECT_EQ(loader->GetArenaLevel(broken), "Level1");
    EXPECT_TRUE(log.contains(LogLevel::Error, "GetArenaLevel")) << (broken ? "no scenes" : "no arena");
  }
}

TEST_F(Loader, TheCallbackRunsOnceWhenTheNewSceneIsActive) {
  int calls = 0;
  std::string sceneAtCallback;
  loader->LoadScene("Level2", [&] {
    ++calls;
    sceneAtCallback = engine().scenes().activeSceneName();
  });
  EXPECT_EQ(calls, 0) << "never inside the call";
  runFrames(5);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(sceneAtCallback, "Level2");
}

TEST_F(Loader, AMissingSceneNeverCallsBackAndKeepsTheOldScene) {
  LogCapture log;
  bool called = false;
  loader->LoadScene("NoSuchScene", [&] { called = true; });
  runFrames(10);
  EXPECT_FALSE(called);
  EXPECT_EQ(activeScene(), "Level1");
  EXPECT_GT(log.count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace volley::testing
