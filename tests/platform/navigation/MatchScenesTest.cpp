// The shipped match scenes: each loads cleanly, builds its navigation mesh, and every marker point
// stands on that mesh, reachable from the first spawn point.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineComponents.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Log.h"
#include "platform/engine/Params.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"

namespace volley::navigation {
namespace {

// Scenes of the game shell rather than of a match.
bool IsShellScene(const std::string& name) {
  // The comparison is exact. A scene not named here counts as a match scene and has to pass all
  // the map checks below.
  return name == "First" || name == "Preload" || name == "Lobby" || name == "Reset";
}

// Supplies the parameters of the suites below, so a new scene file in the directory is tested
// without being listed anywhere.
std::vector<std::string> MatchSceneNames() {
  std::vector<std::string> names;
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::path(engine::Resources::assetsDir()) / "Scenes";
  // With the error code, a directory that cannot be opened gives an empty loop rather than an
  // exception while the tests are still being registered.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    if (!IsShellScene(name)) names.push_back(name);
  }
  // Directory order is unspecified; sorting keeps the order of the tests the same from run to run.
  std::sort(names.begin(), names.end());
  return names;
}

// Stands in for the game's components the scenes name (the start-up guard, the match registry,
// markers, effects): this test is about the map itself, and the game's own scene check loads
// the same files with the real components.
class GameComponentStub : public engine::Component {};

// SetUp registers the same stub under each of these names, so scene objects that name them get a
// component without behaviour.
constexpr const char* GameComponentTypes[] = {"CoreChecker",
                                              "GameCore",
                                              "GameStates",
                                              "BonusesSpawner",
                                              "SpawnPoints",
                                              "WayPoints",
                                              "Corners",
                                              "PowerUp",
                                              "Trap",
                                              "CharCamera",
                                              "BloodEffect",
                                              "MapColor",
                                              "RunParticle",
                                              "HealPoint",
                                              "PerkPoint",
                                              "DamagePoint",
                                              "MaxHealthPoint",
                                              "NextArenaTeleport",
                                              "PlayerTeleportPoint",
                                              "TutorialWalls",
                                              "BotsManager",
                                              "BattleRoyaleRing"};

// Clears the shared layer table in a constructor because it serves as a base class of the fixture:
// bases are constructed before members, so the table is empty before the fixture's engine exists.
struct FreshLayers {
  FreshLayers() { engine::Layers::Clear(); }
};

// Loads a scene into a fresh engine with physics installed and the component registry filled. The
// order is fixed: layers cleared, engine built, physics installed, then SetUp registers the
// component types, all before the test body loads a scene.
class MatchScene : public ::testing::TestWithParam<std::string>, private FreshLayers {
 protected:
  MatchScene() { physics::PhysicsWorld::Install(engine); }

  void SetUp() override {
    engine::Log::setPrinting(false);
    // The registry is shared by the whole process, so it is emptied before being filled and again
    // in TearDown; otherwise the stubs would stay registered for later tests.
    engine::Templates::Clear();
    physics::RegisterPhysicsComponents();
    RegisterNavigationComponents();
    engine::RegisterEngineComponents();
    for (const char* type : GameComponentTypes)
      engine::Templates::RegisterComponent(type,
                                           [](engine::GameObject& obj, const engine::Params&) -> engine::Component& {
                                             return obj.addComponent<GameComponentStub>();
                                           });
  }
  void TearDown() override {
    engine::Templates::Clear();
    // Printing is switched for the whole process too, so it has to be turned back on for the tests
    // that follow.
    engine::Log::setPrinting(true);
  }

  // World positions of the children of the named object, in child order.
  std::vector<glm::vec3> points(const char* holder) const {
    std::vector<glm::vec3> out;
    const engine::GameObject* obj = engine.find(holder);
    // A missing holder gives an empty list and no failure, which lets scenes go without tutorial
    // points; the tests themselves demand the groups they need.
    if (!obj) return out;
    for (const engine::Transform* child : obj->transform().children()) out.push_back(child->position());
    return out;
  }

  engine::Engine engine;
};

// Ignores height: (0, 0, 0) and (3, 5, 4) are 5 apart.
float PlanarDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

// Guards the list that feeds the suites below. If the scene directory could not be read, they
// would have no scene to run on, and this test would show it.
TEST(MatchScenes, EveryLevelAndArenaIsFound) {
  const std::vector<std::string> names = MatchSceneNames();
  for (const char* expected : {"Level1", "Level3", "World1_Arena0", "World5_Arena4"})
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
  EXPECT_EQ(std::find(names.begin(), names.end(), "Lobby"), names.end());
}

TEST_P(MatchScene, LoadsCleanlyWithEveryPointReachableOnTheNavMesh) {
  const std::string name = GetParam();
  // Opened before the load, so that messages written while the scene is built are caught as well.
  engine::LogCapture log;
  ASSERT_TRUE(engine.scenes().LoadSceneNow(name));
  // Runs one frame between loading the scene and reading the mesh.
  engine.runFrame(0.02f);
  // Anything logged above or beside plain information fails the test, with the message as the
  // explanation.
  for (const engine::LogEntry& e : log.entries()) EXPECT_EQ(e.level, engine::LogLevel::Info) << e.text;

  const NavMesh& mesh = *NavMesh::Current();
  ASSERT_TRUE(mesh.IsBuilt());

  const std::vector<glm::vec3> spawns = points("SpawnPoints");
  const std::vector<glm::vec3> ways = points("WayPoints");
  const std::vector<glm::vec3> tutorial = points("TutorialSpawnPoints");
  // Has to stop the test on failure, because the first spawn is the start of every path below and
  // must exist.
  ASSERT_GE(spawns.size(), 12u);
  EXPECT_GE(ways.size(), 16u);
  EXPECT_LE(ways.size(), 30u);
  // Only this scene has to have tutorial points; elsewhere the list may be empty, and its group
  // below then checks nothing.
  if (name == "Level1") {
    EXPECT_EQ(tutorial.size(), 4u);
  }
  // Fighters spawning together must not land on one another.
  for (size_t i = 0; i < spawns.size(); ++i)
    for (size_t j = i + 1; j < spawns.size(); ++j)
      EXPECT_GE(PlanarDistance(spawns[i], spawns[j]), 3.0f) << "Spawn" << i << " and Spawn" << j;

  // Holds a reference, not a copy, so the lists above must outlive the loop, as they do here.
  struct Group {
    const char* what;
    const std::vector<glm::vec3>& list;
  };
  for (const Group& g : {Group{"spawn", spawns}, Group{"waypoint", ways}, Group{"tutorial spawn", tutorial}}) {
    for (size_t i = 0; i < g.list.size(); ++i) {
      SCOPED_TRACE(std::string(g.what) + " " + std::to_string(i));
      const glm::vec3 p = g.list[i];
      glm::vec3 on;
      // Stops at the first point with no mesh within 0.3, since a path to such a point would tell
      // nothing more.
      ASSERT_TRUE(mesh.SamplePosition(p, 0.3f, on)) << p.x << ", " << p.z;
      EXPECT_LT(PlanarDistance(p, on), 0.3f);
      glm::vec3 corners[NavMesh::MaxCorners];
      // Starts as Failed, so the check cannot pass on a status that was never written.
      PathStatus status = PathStatus::Failed;
      // The path runs from the first spawn to each point in turn, so a point cut off by a wall or
      // gap shows up by its group and index.
      mesh.CalculatePath(spawns[0], p, corners, NavMesh::MaxCorners, &status);
      EXPECT_EQ(status, PathStatus::Complete) << p.x << ", " << p.z;
    }
  }
}

// The arena scenes of the worlds: they hold a rest island.
class ArenaScene : public MatchScene {};

std::vector<std::string> ArenaSceneNames() {
  std::vector<std::string> names;
  // Searching backwards from position 0 can match only at the start of the name, so
  // "World1_Arena0" is taken and "Level1" is not.
  for (const std::string& n : MatchSceneNames())
    if (n.rfind("World", 0) == 0) names.push_back(n);
  return names;
}

// The rest island beside an arena is fenced off: no one walks there, the winner is moved there.
TEST_P(ArenaScene, TheRestIslandCannotBeWalkedToFromTheArena) {
  ASSERT_TRUE(engine.scenes().LoadSceneNow(GetParam()));
  engine.runFrame(0.02f);
  const engine::GameObject* island = engine.find("RestIsland");
  ASSERT_NE(island, nullptr);
  // Looked up below the island itself, so a point of the same name elsewhere in the scene would
  // not be taken.
  const engine::Transform* arrival = island->transform().find("ArrivalPoint");
  ASSERT_NE(arrival, nullptr);
  const std::vector<glm::vec3> spawns = points("SpawnPoints");
  ASSERT_FALSE(spawns.empty());
  const NavMesh& mesh = *NavMesh::Current();
  glm::vec3 on;
  // The arrival point must stand on the mesh. Otherwise the missing path below would prove only
  // that there is no ground there, not that the island is cut off.
  ASSERT_TRUE(mesh.SamplePosition(arrival->position(), 0.3f, on));
  glm::vec3 corners[NavMesh::MaxCorners];
  // Starts as Complete, the opposite of the reachability test, because here that is the value that
  // fails.
  PathStatus status = PathStatus::Complete;
  mesh.CalculatePath(spawns[0], arrival->position(), corners, NavMesh::MaxCorners, &status);
  // Any other status will do: the path may stop short or not exist at all, as long as it does not
  // arrive.
  EXPECT_NE(status, PathStatus::Complete);
}

// The scene name becomes the end of the test name. GoogleTest accepts only letters, digits and
// underscores there, and no duplicates, so scene files must be named accordingly.
INSTANTIATE_TEST_SUITE_P(Shipped, MatchScene, ::testing::ValuesIn(MatchSceneNames()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });
// Arena scenes run in both suites: here for the island, and above for the checks shared by all
// match scenes.
INSTANTIATE_TEST_SUITE_P(Shipped, ArenaScene, ::testing::ValuesIn(ArenaSceneNames()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

}  // namespace
}  // namespace volley::navigation
