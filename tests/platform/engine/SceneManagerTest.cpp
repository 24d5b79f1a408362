// Scene loading: building from files, replacing the current scene, and damaged or missing files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Params.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/storage/TempFolder.h"

namespace volley::engine {
namespace {

using testing::Journal;
using testing::Probe;

// Reports, in awake, whether the object named in its settings exists yet.
struct Finder : Component {
  // Null until the factory in SetUp fills it in, so awake must not run before then.
  Journal* journal = nullptr;
  std::string looksFor;
  void awake() override { journal->add("finder", Engine::current().find(looksFor) ? "found" : "missing"); }
};

// Gives each test an engine, a log capture and the component types and templates that the fixture
// scenes name. Template, layer and asset folder settings are static, so SetUp builds them from a
// cleared state and TearDown resets them. Tests load a scene, run frames, then read the journal
// for callback order and the log for complaints.
class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::setAssetsDir(std::string(VOLLEY_TEST_FIXTURES) + "/engine");
    Templates::Clear();
    Layers::Clear();
    Layers::Define("Obstacles");
    // The factories capture this fixture, so TearDown must clear them before the fixture goes
    // away.
    Templates::RegisterComponent("Probe", [this](GameObject& o, const Params& p) -> Component& {
      // Without a "label" setting, the journal shows the object's own name.
      return o.addComponent<Probe>(journal, p.getString("label", o.name()));
    });
    Templates::RegisterComponent("Finder", [this](GameObject& o, const Params& p) -> Component& {
      Finder& f = o.addComponent<Finder>();
      // Set after addComponent has returned, yet read by awake. This works because loading holds
      // back awake until the whole scene is built.
      f.journal = &journal;
      f.looksFor = p.getString("looksFor");
      return f;
    });
    // The template adds a probe and a child of its own, so a test can tell that it ran by the
    // "crate" lines and the "Lid" object.
    Templates::Register("Crate", [this](GameObject& o) {
      o.addComponent<Probe>(journal, "crate");
      engine.createObject("Lid", &o);
    });
  }
  void TearDown() override {
    Templates::Clear();
    Layers::Clear();
    Resources::setAssetsDir("");
  }

  testing::QuietLog quiet;
  LogCapture log;
  // Declared before the engine and so destroyed after it, which lets probes still write while the
  // engine tears down its objects.
  Journal journal;
  Engine engine;
};

TEST_F(SceneManagerTest, BuildsEveryObjectBeforeAnyAwakes) {
  ASSERT_TRUE(engine.scenes().LoadSceneNow("Arena"));
  EXPECT_EQ(engine.scenes().activeSceneName(), "Arena");
  // Depth first, in file order; the inactive object does not awake.
  EXPECT_EQ(journal.take(),
            "finder:found floor:awake floor:onEnable lamp:awake lamp:onEnable crate:awake crate:onEnable "
            "crate:awake crate:onEnable");

  GameObject* floor = engine.find("Floor");
  ASSERT_NE(floor, nullptr);
  EXPECT_EQ(floor->tag(), "Ground");
  // Compared by name lookup, so the test does not depend on which number "Obstacles" received.
  EXPECT_EQ(floor->layer(), Layers::NameToLayer("Obstacles"));
  EXPECT_EQ(floor->transform().localPosition(), glm::vec3(1, 2, 3));
  EXPECT_NEAR(floor->transform().eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(floor->transform().localScale(), glm::vec3(2, 1, 2));
  EXPECT_EQ(floor->sceneId(), engine.scenes().activeSceneId());
  GameObject& lamp = floor->transform().getChild(0)->gameObject();
  EXPECT_EQ(lamp.name(), "Lamp");
  // A world position, so it includes the height of 2 that Floor passes on to its child.
  EXPECT_NEAR(lamp.transform().position().y, 3.0f, 1e-4f);

  GameObject* crate = engine.find("Crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->transform().localPosition(), glm::vec3(5, 0, 0));
  // The object holds both the position from the scene file and the child made by the template.
  EXPECT_NE(crate->transform().find("Lid"), nullptr);
  EXPECT_NE(engine.find("NamedCrate"), nullptr);
  EXPECT_EQ(engine.find("Hidden"), nullptr);  // inactive
  // A well-formed scene must load without complaint, which gives the error tests below their
  // meaning.
  EXPECT_EQ(log.count(LogLevel::Error), 0);
  EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

TEST_F(SceneManagerTest, AsyncLoadReplacesTheSceneOnTheNextFrameAndKeepsPersistentObjects) {
  ASSERT_TRUE(engine.scenes().LoadSceneNow("Lobby"));
  const int lobbyId = engine.scenes().activeSceneId();
  GameObject& keeper = engine.createObject("Core");
  keeper.addComponent<Probe>(journal, "core");
  // Only the parent is marked persistent; the child has to survive along with it.
  engine.createObject("CoreChild", &keeper);
  engine.dontDestroyOnLoad(keeper);
  // A reference that can be tested after its object is destroyed, which a plain pointer could not
  // be.
  ObjectRef oldRoot = engine.find("LobbyRoot")->ref();
  // Lets the Lobby objects and the keeper start now, so that their start lines do not mix with
  // those of the load.
  engine.runFrame(0.01f);
  journal.take();

  auto load = engine.scenes().LoadSceneAsync("Arena");
  // The request alone changes nothing: the old scene stays active and no callback runs until the
  // next frame.
  EXPECT_FALSE(load->done);
  EXPECT_EQ(engine.scenes().activeSceneName(), "Lobby");
  EXPECT_TRUE(journal.take().empty());

  engine.runFrame(0.01f);
  EXPECT_TRUE(load->done);
  EXPECT_FALSE(load->failed);
  EXPECT_EQ(engine.scenes().activeSceneName(), "Arena");
  EXPECT_NE(engine.scenes().activeSceneId(), lobbyId);
  // Kept as one string because the check below looks only at its beginning: rfind with position 0
  // matches at the front or not at all.
  const std::string seen = journal.take();
  // The old scene is gone before the new one wakes; the new one starts on the frame after.
  EXPECT_EQ(seen.rfind("lobby:onDisable lobby:onDestroy finder:found floor:awake", 0), 0u) << seen;
  // The persistent probe gets no callback that it would log: it is not disabled, destroyed or
  // woken again by the change of scene.
  EXPECT_EQ(seen.find("core:"), std::string::npos) << seen;
  EXPECT_FALSE(oldRoot);
  EXPECT_NE(engine.find("Core"), nullptr);
  EXPECT_NE(engine.find("CoreChild"), nullptr);

  engine.runFrame(0.01f);
  EXPECT_NE(journal.take().find("floor:start"), std::string::npos);
}

TEST_F(SceneManagerTest, AFailingLoadIsLoggedAndKeepsTheOldScene) {
  struct Case {
    const char* scene;
    const char* errorFragment;
  };
  // Each fragment ties the message to its own cause, so a load that fails for a different reason
  // does not pass.
  const Case cases[] = {
      {"Missing", "not found"},           {"Damaged", "line 3"}, {"NotAnObject", "top level"},
      {"ObjectsNotAList", "\"objects\""}, {"", "not found"},
  };
  ASSERT_TRUE(engine.scenes().LoadSceneNow("Lobby"));
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.scene);
    // Otherwise an error from the case before could satisfy this one; "not found" occurs twice.
    log.clear();
    auto load = engine.scenes().LoadSceneAsync(tc.scene);
    engine.runFrame(0.01f);
    // A second frame shows that the failure is final and the old scene is still left alone.
    engine.runFrame(0.01f);
    EXPECT_TRUE(load->failed);
    // done means success only, so code that waits for a load to end has to look at failed as well.
    EXPECT_FALSE(load->done);
    EXPECT_NE(load->error.find(tc.errorFragment), std::string::npos) << load->error;
    EXPECT_TRUE(log.contains(LogLevel::Error, tc.errorFragment));
    EXPECT_EQ(engine.scenes().activeSceneName(), "Lobby");
    EXPECT_NE(engine.find("LobbyRoot"), nullptr);
    // The immediate load refuses the same scenes and reports it through its return value.
    EXPECT_FALSE(engine.scenes().LoadSceneNow(tc.scene));
  }
  // Covers all the cases together: not one of them got as far as taking down the Lobby.
  EXPECT_EQ(journal.take().find("lobby:onDisable"), std::string::npos);
}

TEST_F(SceneManagerTest, UnknownComponentsAndTemplatesAreLoggedAndSkipped) {
  // Still true: a bad part is logged and skipped, and the load as a whole succeeds.
  ASSERT_TRUE(engine.scenes().LoadSceneNow("UnknownParts"));
  EXPECT_TRUE(
      log.contains(LogLevel::Error, "Scene 'UnknownParts', object 'Gate': unknown component type 'Teleporter'"));
  EXPECT_TRUE(log.contains(LogLevel::Error, "object 'Gate': a component has no \"type\""));
  EXPECT_TRUE(log.contains(LogLevel::Error, "object 'Ghost': unknown template 'NoSuchTemplate'"));
  EXPECT_TRUE(log.contains(LogLevel::Error, "not an object"));  // the stray 42
  // Both objects keep their valid probes and wake as usual, even Ghost, whose template does not
  // exist.
  EXPECT_EQ(journal.take(), "gate:awake gate:onEnable ghost:awake ghost:onEnable");
  EXPECT_NE(engine.find("Ghost"), nullptr);
}

TEST_F(SceneManagerTest, MembersOfTheWrongTypeAreWarnedAboutAndIgnored) {
  ASSERT_TRUE(engine.scenes().LoadSceneNow("WrongTypes"));
  GameObject* odd = engine.find("Odd");
  ASSERT_NE(odd, nullptr);
  // A refused member leaves the object's default: zero position, unit scale, active, "Untagged"
  // and layer 0.
  EXPECT_EQ(odd->transform().localPosition(), glm::vec3(0));
  EXPECT_EQ(odd->transform().localScale(), glm::vec3(1));
  EXPECT_TRUE(odd->activeSelf());
  EXPECT_EQ(odd->tag(), "Untagged");
  EXPECT_EQ(odd->layer(), 0);
  for (const char* member : {"position", "scale", "rotation", "active", "tag", "components", "children"})
    EXPECT_TRUE(log.contains(LogLevel::Warning, std::string("\"") + member + "\"")) << member;
  EXPECT_TRUE(log.contains(LogLevel::Warning, "unknown layer 'NoSuchLayer'"));
  EXPECT_TRUE(log.contains(LogLevel::Warning, "\"name\""));
  EXPECT_NE(engine.find("GameObject"), nullptr);  // unnamed, with its huge position refused
  EXPECT_EQ(engine.find("GameObject")->transform().localPosition(), glm::vec3(0));
}

TEST_F(SceneManagerTest, NestingBeyondTheLimitIsCutOffWithAnError) {
  ASSERT_TRUE(engine.scenes().LoadSceneNow("Deep"));
  EXPECT_NE(engine.find("L0"), nullptr);
  // Names count from 0, so L0 to L63 are 64 levels. L64 would be the 65th and is dropped, while
  // the levels above it stay.
  EXPECT_NE(engine.find("L63"), nullptr);
  EXPECT_EQ(engine.find("L64"), nullptr);
  EXPECT_TRUE(log.contains(LogLevel::Error, "too deep"));
}

TEST_F(SceneManagerTest, ALaterRequestReplacesOneNotYetBegun) {
  auto first = engine.scenes().LoadSceneAsync("Arena");
  auto second = engine.scenes().LoadSceneAsync("Lobby");
  engine.runFrame(0.01f);
  EXPECT_TRUE(second->done);
  // The replaced request does not count as done, although its holder still has the object.
  EXPECT_FALSE(first->done);
  EXPECT_EQ(engine.scenes().activeSceneName(), "Lobby");
  EXPECT_EQ(engine.find("Floor"), nullptr);
}

TEST_F(SceneManagerTest, ALoadRequestedDuringAFrameBeginsOnTheNext) {
  ASSERT_TRUE(engine.scenes().LoadSceneNow("Lobby"));
  std::shared_ptr<const SceneLoad> load;
  Probe& trigger = engine.find("LobbyRoot")->addComponent<Probe>(journal, "trigger");
  // The hook runs on every update, so the check on load keeps it to a single request.
  trigger.onUpdate = [&] {
    if (!load) load = engine.scenes().LoadSceneAsync("Empty");
  };
  engine.runFrame(0.01f);  // the trigger starts and asks
  ASSERT_TRUE(load);
  // The request came from inside this frame. Replacing the scene here would destroy the probe
  // whose update is still running.
  EXPECT_FALSE(load->done);
  engine.runFrame(0.01f);
  EXPECT_TRUE(load->done);
  // The Empty scene adds no objects, so zero also shows that the Lobby and its trigger are gone.
  EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(SceneManagerTest, SceneExistsLooksForTheFile) {
  EXPECT_TRUE(engine.scenes().SceneExists("Arena"));
  EXPECT_FALSE(engine.scenes().SceneExists("Nowhere"));
  EXPECT_FALSE(engine.scenes().SceneExists(""));
}

// A scene name is looked up in the Scenes folder and nowhere else: a name that is a path is
// refused even when the file it points at exists.
TEST_F(SceneManagerTest, ANameThatIsAPathIsRefusedEvenWhenItsFileExists) {
  storage::TempFolder outside;
  const std::string assets = outside.path + "/assets";
  std::filesystem::create_directories(assets + "/Scenes");
  std::filesystem::create_directories(outside.path + "/outside");
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // it is read below.
  std::ofstream(outside.path + "/outside/evil.json") << R"({"objects": [{"name": "Evil"}]})";
  Resources::setAssetsDir(assets);
  // Sets the ground for the loop: the asset reader does reach this file by that path, so a refusal
  // further down comes from the name check and not from a missing file.
  ASSERT_TRUE(Resources::LoadText("Scenes/../../outside/evil")) << "the file is there to be reached";
  // Each name breaks the rule in its own way: climbing out, an absolute path, a subfolder, bare
  // dots, a backslash and a control character.
  for (const char* name : {"../../outside/evil", "/etc/hostname", "Sub/Scene", "..", "a\\b", "Lobby\n"}) {
    SCOPED_TRACE(name);
    log.clear();
    EXPECT_FALSE(engine.scenes().LoadSceneNow(name));
    // The wording matters: "not found" would mean that the name had been accepted and looked up.
    EXPECT_TRUE(log.contains(LogLevel::Error, "a scene name is a plain name, not a path"));
    EXPECT_FALSE(engine.scenes().SceneExists(name));
  }
  EXPECT_EQ(engine.find("Evil"), nullptr);
  EXPECT_TRUE(SceneManager::IsPlainSceneName("World1_Arena0"));
  // Spaces, hyphens, digits and underscores are allowed in a plain name.
  EXPECT_TRUE(SceneManager::IsPlainSceneName("Boss Fight-2"));
  // One character over the limit is refused, though each character alone is fine.
  EXPECT_FALSE(SceneManager::IsPlainSceneName(std::string(SceneManager::MaxSceneNameLength + 1, 'a')));
}

}  // namespace
}  // namespace volley::engine
