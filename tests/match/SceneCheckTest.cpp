// The scene check of check-assets: the shipped scenes pass in every match they are opened for,
// and a broken scene gets one message per fault, naming the scene and the object.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/CataloguePools.h"
#include "app/GameComponents.h"
#include "app/ShippedScenesCheck.h"
#include "app/StartUp.h"
#include "catalogues/Catalogues.h"
#include "catalogues/GameData.h"
#include "core/Core.h"
#include "core/GlobalEvents.h"
#include "match/SceneCheck.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Templates.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/TemporaryFolder.h"

namespace volley {
namespace {

namespace fs = std::filesystem;

// The assets are found two levels above the fixtures folder that the build passes in, so moving
// either folder breaks the tests that load or copy the shipped scenes.
std::string ShippedAssets() { return std::string(VOLLEY_TEST_FIXTURES) + "/../../assets"; }

// A file that cannot be opened gives an empty string, not an error. A test that needs to tell a
// missing fixture from a faulty scene has to check for empty text itself.
std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(VOLLEY_TEST_FIXTURES) + "/scenes/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

// Matches plain substrings, so an expected message can be quoted in part. It says nothing about
// how often or where the fragment occurs, which is why tests also compare the number of messages.
bool AnyContains(const std::vector<std::string>& lines, const std::string& fragment) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

// A headless engine with physics, every component and template, and the shipped catalogues, as
// check-assets has them.
class SceneCheckTest : public ::testing::Test {
 protected:
  // The order matters: the engine exists before physics and the hub object are put into it, and
  // the catalogues are loaded before the templates and pools that are made from them. Each test
  // gets a new engine with the same seed.
  void SetUp() override {
    engine::Log::setPrinting(false);
    Core::ResetRegistryForTests();
    // Read before the next line replaces it, so that TearDown can give later tests in the same
    // process the folder they had.
    previousAssets_ = engine::Resources::assetsDir();
    engine::Resources::setAssetsDir(ShippedAssets());
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{.seed = 1, .assetsDir = ShippedAssets()});
    physics::PhysicsWorld::Install(*engine_);
    InstallGame();
    std::string error;
    // A failed assertion here leaves SetUp and googletest skips the test body, but TearDown still
    // runs. It therefore has to cope with a set-up that stopped at this point.
    ASSERT_TRUE(LoadCatalogues(&error)) << error;
    RegisterCatalogueTemplates();
    InitCatalogues();
    CreateCataloguePools();
    // The hub is marked to outlive scene loads, because a check loads a scene into this same
    // engine and the event hub has to be there still.
    engine::GameObject& hub = engine_->createObject("GlobalEvents");
    hub.addComponent<GlobalEvents>();
    engine_->dontDestroyOnLoad(hub);
  }
  // Takes the set-up down from the top: the engine and the objects in it go before the catalogues
  // and templates they were built with. The assets folder and log printing are process-wide, so
  // they are put back for whatever test runs next.
  void TearDown() override {
    Core::ResetRegistryForTests();
    engine_.reset();
    UnloadCatalogues();
    engine::Templates::Clear();
    engine::Resources::setAssetsDir(previousAssets_);
    engine::Log::setPrinting(true);
  }

  // Checks a scene given as text, so a test can pass a fixture, or an edited copy of one, under
  // any scene name and match. The name in the case is used for the messages and need not be a file
  // in the assets.
  std::vector<std::string> check(const SceneCheckCase& c, const std::string& text) {
    return CheckMatchSceneText(*engine_, c, text, rules_);
  }

  // The fixtures are small: four spawn points, one bot of the guided game.
  SceneCheckRules rules_{.nearMeshRadius = 0.5f, .minSpawnPoints = 4, .minTutorialPoints = 2};
  // Held by pointer so that SetUp can create it after the assets folder is set and TearDown can
  // destroy it before the catalogues are unloaded.
  std::unique_ptr<engine::Engine> engine_;
  std::string previousAssets_;
};

// Uses no fixture: CheckScenes is given only the assets folder, and an empty list is its way of
// saying that all is in order. On a failure the whole list is printed, one problem a line.
TEST(SceneCheck, ShippedScenesAreInOrderInEveryMatchTheyOpenFor) {
  const std::vector<std::string> problems = CheckScenes(ShippedAssets());
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST_F(SceneCheckTest, EveryMatchSceneIsCheckedInTheMatchesThatOpenIt) {
  const std::vector<SceneCheckCase> cases = MatchScenesToCheck(*Core::GameData);
  // Wants exactly one matching case, so a scene that is listed twice for the same match fails just
  // as a scene that is left out does.
  auto has = [&](const std::string& scene, GameMode mode, bool firstGame) {
    return std::count_if(cases.begin(), cases.end(), [&](const SceneCheckCase& c) {
             return c.scene == scene && c.mode == mode && c.firstGame == firstGame;
           }) == 1;
  };
  // Level1 is wanted twice in IO, as the guided first game and as an ordinary one. The firstGame
  // flag alone tells the two cases apart, and the two are held to different rules.
  EXPECT_TRUE(has("Level1", GameMode::IO, true));
  EXPECT_TRUE(has("Level1", GameMode::IO, false));
  EXPECT_TRUE(has("Level2", GameMode::IO, false));
  EXPECT_TRUE(has("Level3", GameMode::IO, false));
  // The rotation plays the first two arenas as IO maps; the campaign plays every arena's scene.
  EXPECT_TRUE(has("World1_Arena1", GameMode::IO, false));
  EXPECT_TRUE(has("World1_Arena0", GameMode::Arena, true));
  // Walks the catalogue instead of a list of names, so an arena added there is covered without a
  // change here. If two arenas share a scene, it must still come up as a single ordinary case.
  for (const LeagueData& league : Core::GameData->Worlds.leagues)
    for (const WorldData& world : league.worlds)
      for (const ArenaData& arena : world.arenas)
        for (const std::string& scene : arena.availableScenes) EXPECT_TRUE(has(scene, GameMode::Arena, false)) << scene;
  // The cases made from the catalogue must carry the arena they were made for. IO cases are passed
  // over, as they have no arena to name; the hand-made cases in the tests below pass null even for
  // arena matches.
  for (const SceneCheckCase& c : cases) {
    if (c.mode != GameMode::Arena) continue;
    EXPECT_NE(c.arena, nullptr) << c.scene;
  }
}

TEST_F(SceneCheckTest, TheSmallArenaIsInOrderAsAnArenaAndAsAnIOMap) {
  const std::string text = ReadFixture("SmallArena.json");
  // Stops here if the fixture could not be read, so that the failure points at the file and not at
  // faults in a scene that was never there.
  ASSERT_FALSE(text.empty());
  // The check in the message is a second run. It happens only when the expectation fails, since
  // googletest evaluates the streamed part only then.
  EXPECT_TRUE(check({"SmallArena", GameMode::Arena, false, nullptr}, text).empty())
      << Joined(check({"SmallArena", GameMode::Arena, false, nullptr}, text));
  // The same text holds a rest island, which an IO match does not ask for. Having more than the
  // match needs is not a fault.
  EXPECT_TRUE(check({"SmallArena", GameMode::IO, false, nullptr}, text).empty());
}

TEST_F(SceneCheckTest, ABrokenArenaGetsOneMessagePerFaultNamingTheObject) {
  const std::vector<std::string> problems =
      check({"BrokenArena", GameMode::Arena, false, nullptr}, ReadFixture("BrokenArena.json"));
  const std::string object = "Scene 'BrokenArena' (Arena match): object ";
  // Each entry is a fragment that some message must contain, in any order. The first comes from
  // rules_: three points against minSpawnPoints = 4. Way2 is off the mesh and is reported for that
  // alone, not also as unreachable, while Way1 stands on the mesh but is cut off. One object can
  // have several entries, as PowerUp0 does for its tag and its collider, and the swapped BonusArea
  // corners give two, one from the check and one from loading.
  const std::string faults[] = {
      object + "'SpawnPoints': 3 spawn points, 4 wanted",
      object + "'Spawn1': at (3.00, 3.00) is off the navigation mesh",
      object + "'Way2': at (40.00, 40.00) is off the navigation mesh",
      object + "'Way1': at (14.00, 0.00) cannot be walked to from the first spawn point",
      object + "'BonusArea': LeftBottom (8.00, 8.00) is not below and left of RightTop",
      "Scene 'BrokenArena': warning while loading: BonusesSpawner",  // the spawner's own word on the corners
      object + "'PowerUp0': is not tagged PowerUp",
      object + "'PowerUp0': has no trigger collider",
      object + "'Trap0': has no Trap",
      object + "'BattleRoyaleRing': has no candidate centres",
      object + "'PerkPoint': missing from RestIsland",
      object + "'Blood': missing",
      "Scene 'BrokenArena': error while loading: Scene 'BrokenArena', object 'Fountain': unknown component type "
      "'Sparkles'",
  };
  for (const std::string& f : faults) EXPECT_TRUE(AnyContains(problems, f)) << f << "\nin:\n" << Joined(problems);
  // Nothing else is wrong with it: the trap's box, the stand's other settings and the island's
  // other markers pass.
  EXPECT_EQ(problems.size(), std::size(faults)) << Joined(problems);
}

// What a scene must hold depends on the match: the rest island only in arenas, the tutorial
// points and walls only in the guided first game.
TEST_F(SceneCheckTest, WhatIsRequiredFollowsTheMatch) {
  // The island is cut out of the raw text, from the start of its line to the start of the
  // ForwardDirection line. This relies on the fixture's two-space indent and on ForwardDirection
  // coming later: everything between the two goes, and in the other order the subtraction would
  // wrap round and erase to the end of the text.
  std::string noIsland = ReadFixture("SmallArena.json");
  const size_t from = noIsland.find("  {\"name\": \"RestIsland\"");
  const size_t to = noIsland.find("  {\"name\": \"ForwardDirection\"");
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  noIsland.erase(from, to - from);

  struct Row {
    SceneCheckCase c;
    std::vector<std::string> expected;  // fragments; none: the scene passes
  };
  // One text, three matches: it gives no message in IO, one in an arena for the missing island,
  // and two in the guided game. The last row is also IO, so it must not complain about the island.
  const Row rows[] = {
      {{"SmallArena", GameMode::IO, false, nullptr}, {}},
      {{"SmallArena", GameMode::Arena, false, nullptr}, {"object 'RestIsland': missing"}},
      {{"Level1", GameMode::IO, true, nullptr},
       {"object 'SpawnPoints': names no tutorial spawn points", "object 'TutorialWalls': missing from the first game"}},
  };
  for (const Row& row : rows) {
    const std::vector<std::string> problems = check(row.c, noIsland);
    SCOPED_TRACE(row.c.scene + (row.c.firstGame ? " first game" : ""));
    // The count catches messages that nobody expected; the loop below then makes sure that the
    // expected ones are among them.
    EXPECT_EQ(problems.size(), row.expected.size()) << Joined(problems);
    for (const std::string& e : row.expected)
      EXPECT_TRUE(AnyContains(problems, e)) << e << "\nin:\n" << Joined(problems);
  }
}

TEST(SceneCheck, ABrokenSceneFileInThePackageIsReportedByName) {
  const storage::TemporaryFolder copy("volley-scenes");
  ASSERT_TRUE(copy.valid());
  const fs::path dir = fs::path(copy.path()) / "assets";
  // Works on a full copy, since the edits below would otherwise damage the shipped assets that
  // other tests read.
  fs::copy(ShippedAssets(), dir, fs::copy_options::recursive);
  // Level2.json is already in the copy, and copy_file fails on an existing target unless it is
  // told to overwrite. The broken arena now goes by the name Level2, so its faults must be
  // reported under that name and for an IO match.
  fs::copy_file(std::string(VOLLEY_TEST_FIXTURES) + "/scenes/BrokenArena.json", dir / "Scenes" / "Level2.json",
                fs::copy_options::overwrite_existing);
  fs::remove(dir / "Scenes" / "World3_Arena1.json");
  const std::vector<std::string> problems = CheckScenes(dir.string());
  EXPECT_TRUE(AnyContains(problems, "Scene 'Level2' (IO match): object 'Spawn1'")) << Joined(problems);
  EXPECT_TRUE(AnyContains(problems, "Scene 'World3_Arena1' not found")) << Joined(problems);
  // What the catalogue set-up of start-up logs about the package is reported too.
  EXPECT_TRUE(AnyContains(problems, "Catalogues at start-up: Scene not available World3_Arena1")) << Joined(problems);
  // Level3 was left alone, so faults in its neighbours must not be laid at its door.
  EXPECT_FALSE(AnyContains(problems, "Scene 'Level3'")) << Joined(problems);
}

// The scenes start-up opens before any match are checked too: a package without "First", with a
// damaged or empty "Lobby", a "Reset" without its reset object or an unknown component cannot
// start, so the check fails for it.
TEST(SceneCheck, StartUpScenesThatCannotCarryTheStartUpAreReported) {
  // The list must name every problem the edit causes, because the number of messages is compared
  // as well.
  struct Variant {
    const char* name;
    std::function<void(const fs::path& scenes)> edit;
    std::vector<std::string> expected;
  };
  const std::vector<Variant> variants = {
      {"first missing, lobby damaged, reset without its object, preload with an unknown component",
       [](const fs::path& scenes) {
         // Four scenes are broken in one package and each must get its own message, so the check
         // cannot stop at the first one that fails.
         fs::remove(scenes / "First.json");
         std::ofstream(scenes / "Lobby.json", std::ios::trunc) << "{\"objects\": [ {\"name\": \"Lobby\"} ";
         // The object has the right name but no component. Start-up needs the component, so the
         // name alone must not satisfy the check.
         std::ofstream(scenes / "Reset.json", std::ios::trunc) << "{\"objects\": [{\"name\": \"ResetProcess\"}]}";
         std::ofstream(scenes / "Preload.json", std::ios::trunc)
             << "{\"objects\": [{\"name\": \"UI\", \"components\": [{\"type\": \"NoSuchThing\"}]}]}";
       },
       {"Scene 'First': the file Scenes/First.json is missing; start-up needs it",
        "Scene 'Lobby' is damaged: bad JSON at line 1",
        "Scene 'Reset': no component ResetProcess; start-up cannot go on without it",
        "Scene 'Preload', object 'UI': unknown component type 'NoSuchThing'"}},
      {"empty lobby",
       [](const fs::path& scenes) { std::ofstream(scenes / "Lobby.json", std::ios::trunc) << "{\"objects\": []}"; },
       {"Scene 'Lobby' is empty: it holds no object"}},
  };
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("volley-startup-scenes-" + std::to_string(::getpid()));
    // Clears what an interrupted run may have left under the same name: fs::copy fails when a file
    // is already there. The new copy also keeps one variant's damage out of the next.
    fs::remove_all(dir);
    fs::copy(ShippedAssets(), dir, fs::copy_options::recursive);
    v.edit(dir / "Scenes");
    const std::vector<std::string> problems = CheckScenes(dir.string());
    fs::remove_all(dir);
    EXPECT_EQ(problems.size(), v.expected.size()) << Joined(problems);
    for (const std::string& e : v.expected) EXPECT_TRUE(AnyContains(problems, e)) << e << "\nin:\n" << Joined(problems);
  }
}

}  // namespace
}  // namespace volley
