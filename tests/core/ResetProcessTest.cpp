// The profile reset: keys and file deleted, settings kept, start-up run again with one registry.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/Core.h"
#include "core/CoreTestSupport.h"
#include "core/GlobalEvents.h"
#include "core/ResetProcess.h"
#include "core/ScenesLoader.h"
#include "platform/engine/Resources.h"
#include "platform/storage/Files.h"

namespace volley::testing {
namespace {

using storage::PlayerPrefs;

// Objects a scene file builds, children included.
size_t ObjectsInSceneFile(const std::string& scene) {
  const auto text = engine::Resources::LoadText("Scenes/" + scene);
  if (!text) return 0;
  const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  size_t count = 0;
  auto walk = [&count](const nlohmann::json& list, auto& self) -> void {
    if (!list.is_array()) return;
    for (const auto& obj : list) {
      ++count;
      if (obj.is_object() && obj.contains("children")) self(obj["children"], self);
    }
  };
  if (doc.is_object() && doc.contains("objects")) walk(doc["objects"], walk);
  return count;
}

class ProfileReset : public CoreTest {
 protected:
  bool runToScene(const std::string& scene, double maxSeconds = 10.0) {
    return runUntil([&] { return activeScene() == scene; }, maxSeconds);
  }
};

TEST_F(ProfileReset, TheResetWipesProgressKeepsSettingsAndReplaysTheFirstLaunch) {
  startToLobby();
  const size_t objectsInLobby = engine().objectCount();
  // The save throttle and the long-lived services that follow the frame.
  const size_t frameSubscribers = GlobalEvents::onUpdateDelta.count();
  Core* oldCore = Core::Instance;
  engine::Ref<Core> oldCoreRef = oldCore->gameObject().getComponentRef<Core>();
  ASSERT_NE(oldCore, nullptr);

  const std::string profile = storage::DataFolder::Combine(ResetProcess::ProfileFileName);
  ASSERT_TRUE(storage::WriteAllBytesAtomic(profile, "profile"));
  PlayerPrefs::SetInt("pp", 1);
  PlayerPrefs::SetString("changedFields", "[5]");
  PlayerPrefs::SetInt("FPS60", 0);
  PlayerPrefs::SetInt("Sound", 0);

  Core::Loader->LoadScene(ScenesLoader::ResetScene, nullptr);
  ASSERT_TRUE(runToScene("Reset", 1.0));
  runFrames(1);
  EXPECT_FALSE(PlayerPrefs::HasKey("fs"));
  EXPECT_FALSE(PlayerPrefs::HasKey("pp"));
  EXPECT_FALSE(storage::FileExists(profile));
  EXPECT_EQ(PlayerPrefs::GetString("changedFields"), "[5]");
  EXPECT_EQ(PlayerPrefs::GetInt("FPS60", 1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("Sound", 1), 0);

  const double resetAt = engine().time();
  ASSERT_TRUE(runToScene("First", 5.0));
  EXPECT_GE(engine().time() - resetAt, 1.9) << "a second, the backend wait, another second";
  EXPECT_LE(engine().time() - resetAt, 2.2);

  // Start-up runs again from its beginning; without "fs" it is a first launch again.
  ASSERT_TRUE(runToScene("Level1"));
  EXPECT_TRUE(Core::FirstLaunch);
  EXPECT_FALSE(oldCoreRef) << "the previous Core object and its services are gone";
  EXPECT_NE(Core::Instance, oldCore);
  EXPECT_EQ(engine().findObjectOfType<Core>(), Core::Instance);
  EXPECT_EQ(Core::Loader->gameObject().parent(), &Core::Instance->gameObject());
  EXPECT_EQ(GlobalEvents::onUpdateDelta.count(), frameSubscribers)
      << "one save throttle and one set of services subscribed";
  // Counted on the frame the match scene opens, before the room is joined and the match adds
  // its fighter and bonus points.
  EXPECT_EQ(engine().objectCount(), objectsInLobby - ObjectsInSceneFile("Lobby") + ObjectsInSceneFile("Level1"))
      << "the lobby's objects are replaced by the match scene's; nothing else is left over";
}

}  // namespace
}  // namespace volley::testing
