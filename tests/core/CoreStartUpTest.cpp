// The start-up sequence driven through real frames, from the scene "First" to its last scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/GameStartUpServices.h"
#include "core/Core.h"
#include "core/CoreTestSupport.h"
#include "core/GlobalEvents.h"
#include "core/LocalSettings.h"
#include "core/ScenesLoader.h"
#include "core/TimeManager.h"
#include "match/GameCore.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/Widgets.h"
#include "services/Localization.h"

namespace volley::testing {
namespace {

using engine::LogCapture;

// Builds on CoreTest rather than StartedCoreTest, so each test decides what is stored before the
// scene "First" loads and start-up begins.
class StartUp : public CoreTest {
 protected:
  // Runs until `scene` is active, noting every scene that was active after some frame.
  bool runToScene(const std::string& scene, double maxSeconds = 10.0) {
    // The scene is noted before it is compared, so the set also holds the target. A scene that
    // comes and goes within a single frame is not seen, since the check runs after each frame.
    return runUntil(
        [&] {
          scenesSeen.insert(activeScene());
          return activeScene() == scene;
        },
        maxSeconds);
  }
  std::set<std::string> scenesSeen;
};

// The in-memory store opens without "fs", which makes this a first launch; no key has to be
// removed.
TEST_F(StartUp, FreshDeviceGoesStraightToTheGuidedMatchInLevel1Offline) {
  LogCapture log;
  startFromFirst();
  ASSERT_TRUE(runToScene("Level1"));

  EXPECT_EQ(scenesSeen.count("Lobby"), 0u) << "the first launch never shows the lobby";
  EXPECT_TRUE(Core::FirstLaunch);
  EXPECT_EQ(GameCore::TargetGameMode, GameMode::IO);
  EXPECT_FALSE(Core::IsLastRequestedGameOnline);
  EXPECT_TRUE(Core::connectedBackend) << "the embedded backend logs in; only the match is offline";
  EXPECT_TRUE(log.contains(engine::LogLevel::Info, "Enter waitAndStartGame isOnline=False"));
  EXPECT_TRUE(storage::PlayerPrefs::HasKey("fs")) << "stored at once, so the next launch is not a first one";
}

// A broken package stops start-up before the guided game: the first-launch mark must wait for
// the repaired package, or the player would never get that game.
TEST_F(StartUp, ABrokenPackageOnTheFirstLaunchDoesNotSpendIt) {
  // The package is damaged in a copy inside the test's own data folder, which goes at tear-down,
  // so the shipped assets stay whole for other tests.
  const std::filesystem::path assets = std::filesystem::path(dataDir_) / "assets";
  std::filesystem::copy(std::string(VOLLEY_TEST_FIXTURES) + "/../../assets", assets,
                        std::filesystem::copy_options::recursive);
  // The unnamed stream closes at the end of this statement, so the broken text is on disk before
  // start-up reads it.
  std::ofstream(assets / "Data" / "GameData.json", std::ios::trunc) << "{ broken";
  // Must come before startFromFirst, or start-up would read the shipped assets. SetUp points the
  // next test back at them.
  engine::Resources::setAssetsDir(assets.string());
  startFromFirst();
  // There is no scene to wait for when start-up stops, so a fixed half second of frames is run
  // instead.
  runFrames(30);
  EXPECT_FALSE(Core::StartUpError.empty());
  EXPECT_TRUE(Core::FirstLaunch);
  EXPECT_FALSE(storage::PlayerPrefs::HasKey("fs"));
}

TEST_F(StartUp, SecondLaunchOpensTheLobbyWithTheRegistryFilled) {
  // With "fs" stored the launch counts as a later one, which leads to the lobby instead of the
  // guided match.
  storage::PlayerPrefs::SetInt("fs", 1);
  startFromFirst();
  ASSERT_TRUE(runToScene("Lobby"));
  runFrames(2);

  EXPECT_FALSE(Core::FirstLaunch);
  EXPECT_EQ(scenesSeen.count("Level1"), 0u);
  ASSERT_NE(Core::Instance, nullptr);
  EXPECT_TRUE(Core::Instance->gameObject().isPersistent());
  ASSERT_NE(Core::Loader, nullptr);
  // The loader hangs below Core's persistent object, so it stays alive across the scene changes it
  // carries out.
  EXPECT_EQ(Core::Loader->gameObject().parent(), &Core::Instance->gameObject());
  ASSERT_NE(Core::Localization, nullptr);
  EXPECT_EQ(Core::Localization->gameObject().name(), "Localization");
  EXPECT_NE(Core::LocalSettings, nullptr);
  ASSERT_NE(Core::Time, nullptr);
  EXPECT_TRUE(Core::Time->Initialized) << "initialised after the login, whatever its outcome";
  EXPECT_NE(engine().findObjectOfType<GlobalEvents>(), nullptr);
  EXPECT_EQ(engine().findObjectOfType<Core>(), Core::Instance);
  EXPECT_TRUE(engine::Application::screenNeverSleeps());
  EXPECT_FALSE(engine::Application::runInBackground());
  EXPECT_FALSE(engine::Application::autoSyncTransforms());

  engine::GameObject* label = engine().find("ApplicationVersion");
  ASSERT_NE(label, nullptr);
  ASSERT_NE(label->getComponent<engine::Text>(), nullptr);
  EXPECT_EQ(label->getComponent<engine::Text>()->text, "Version " + engine::Application::version());
}

// Checks two things: the order in which the step labels first appear, and that within the B and C
// chains each step comes on a later frame than the one before.
TEST_F(StartUp, StepsRunInTheirOrderEachPreloadStepOnAFrameOfItsOwn) {
  LogCapture log;
  storage::PlayerPrefs::SetInt("fs", 1);
  startFromFirst();
  std::map<std::string, int64_t> frameOf;
  // Kept outside the lambda so that each log entry is read once and gets the number of the frame
  // after which it first showed up.
  size_t seen = 0;
  ASSERT_TRUE(runUntil(
      [&] {
        for (; seen < log.entries().size(); ++seen) {
          const std::string& text = log.entries()[seen].text;
          // The prefix is 10 characters long, so the label runs from index 10 to the next space:
          // "Start-up: B1 ..." gives "B1". emplace keeps the first frame if a label is logged
          // again.
          if (text.rfind("Start-up: ", 0) == 0)
            frameOf.emplace(text.substr(10, text.find(' ', 10) - 10), engine::Time::frameCount());
        }
        return activeScene() == "Lobby";
      },
      10.0));

  // The order of this list is the rule under test; a step added to start-up goes unnoticed until
  // its label is put here.
  const std::vector<std::string> expected = {"A1",  "A2",  "A3",  "A4",         "A5", "A6", "B.1", "B.2", "B.3",
                                             "B1",  "B2",  "B3",  "B4",         "B5", "B6", "B7",  "B8",  "B9",
                                             "B10", "B11", "B12", "waitForAds", "C1", "C2", "C3",  "C4",  "C5",
                                             "C6",  "C7",  "C8",  "D",          "E",  "F"};
  std::vector<std::string> got;
  for (const std::string& line : startUpSteps(log)) {
    const std::string label = line.substr(0, line.find(' '));
    // Labels not in the list are passed over and repeats dropped, so got holds first appearances
    // only and can be compared with the list as a whole.
    if (std::find(expected.begin(), expected.end(), label) != expected.end() &&
        std::find(got.begin(), got.end(), label) == got.end())
      got.push_back(label);
  }
  EXPECT_EQ(got, expected);

  for (const char* chain : {"B", "C"}) {
    // The chains end at B12 and C8. The A steps, the dotted B.1 to B.3 and D to F are checked for
    // order only and may share frames.
    const int last = chain[0] == 'B' ? 12 : 8;
    for (int i = 2; i <= last; ++i) {
      const std::string previous = chain + std::to_string(i - 1), current = chain + std::to_string(i);
      // Checked before the lookups below, because operator[] on the map would quietly insert frame
      // 0 for a missing label.
      ASSERT_TRUE(frameOf.count(previous) && frameOf.count(current)) << current;
      EXPECT_GT(frameOf[current], frameOf[previous]) << current << " shares a frame with " << previous;
    }
  }
}

TEST_F(StartUp, WithoutAdvertisingTheLobbyOpensAboutFourSecondsAfterTheAdsWaitBegins) {
  LogCapture log;
  // An advertising service that does not come up in time.
  GameStartUpServices::AdsProviderOptions.initializeDelaySeconds = 1000.0f;
  storage::PlayerPrefs::SetInt("fs", 1);
  startFromFirst();
  double waitBegan = -1, waitEnded = -1, lobbyAt = -1;
  ASSERT_TRUE(runUntil(
      [&] {
        const double now = engine().time();
        // The log only grows, so contains() stays true on later frames; the test for a negative
        // value keeps the first time instead of moving it on with each frame.
        if (waitBegan < 0 && log.contains(engine::LogLevel::Info, "Start-up: waitForAds")) waitBegan = now;
        if (waitEnded < 0 && log.contains(engine::LogLevel::Info, "going on without it")) waitEnded = now;
        if (activeScene() == "Lobby") lobbyAt = now;
        return lobbyAt >= 0;
      },
      10.0));
  ASSERT_GE(waitBegan, 0);
  ASSERT_GE(waitEnded, 0);
  EXPECT_GT(waitEnded - waitBegan, 4.0) << "waits until the counter exceeds 4 s";
  // At 60 frames per second the 0.1 s allowed above 4 s is about six frames.
  EXPECT_LT(waitEnded - waitBegan, 4.1) << "a little over 4 s, not more";
  EXPECT_GT(lobbyAt - waitBegan, 4.0);
  // Leaves about 0.6 s, counted from the start of the wait, for the remaining steps and the
  // loading of the lobby.
  EXPECT_LT(lobbyAt - waitBegan, 4.6);
}

TEST_F(StartUp, TheAttributionObjectWaitsSwitchedOffUntilConsentIsCollected) {
  storage::PlayerPrefs::SetInt("fs", 1);
  // A Core made by hand, as a scene would make it with the setting "attributionObject".
  engine::GameObject& coreObject = engine().createObject("Core");
  // Switched off before Core is added, so that attributionObjectName is already set when the
  // component comes to life with setActive(true) below.
  coreObject.setActive(false);
  engine::GameObject& attribution = engine().createObject("Attribution", &coreObject);
  Core& core = coreObject.addComponent<Core>();
  core.attributionObjectName = "Attribution";
  coreObject.setActive(true);

  // No frame has run yet, so the attribution object was switched off within the setActive(true)
  // call itself.
  EXPECT_FALSE(attribution.activeSelf());
  EXPECT_FALSE(core.gdprChecked);
  ASSERT_TRUE(runUntil([&] { return core.gdprChecked; }, 2.0));
  // The engine is new and its clock starts with this test, so its time is also the time since Core
  // was switched on.
  EXPECT_GE(engine().time(), 0.25) << "consent comes after the first 0.25 s";
  // gdprChecked may turn true at the end of a frame, so the object is given one more frame to be
  // switched on.
  runFrames(1);
  EXPECT_TRUE(attribution.activeSelf());
  EXPECT_TRUE(runUntil([this] { return activeScene() == "Lobby"; }, 10.0));
}

}  // namespace
}  // namespace volley::testing
