// Baked and reused navigation meshes: the same bytes as a build, variants, stale and damaged files,
// and the scene builder's fallback to building.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Templates.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavigationComponents.h"
#include "platform/storage/TemporaryFolder.h"

namespace volley::navigation {
namespace {

// The floor is 20 × 20 m with its top at y = 0 (centre -0.25 plus half height 0.25). The wall
// stands on it from y = 0 to 2 and spans z -4 to 4, so only its x differs between inputs: enough
// to make two rooms count as different builds.
NavBuildInput room(float wallX) {
  return {{NavBox{{0, -0.25f, 0}, {10, 0.25f, 10}, 0}}, {NavBox{{wallX, 1, 0}, {0.5f, 1, 4}, 0}}, {}};
}

// The endpoints lie on either side of the wall for the positions compared here (x = 0 and 3), so
// the corners depend on where it stands. A count of 0 gives an empty vector.
std::vector<glm::vec3> path(const NavMesh& mesh) {
  glm::vec3 corners[NavMesh::MaxCorners];
  const int n = mesh.CalculatePath({-6, 0, 0}, {6, 0, 1}, corners, NavMesh::MaxCorners);
  return {corners, corners + n};
}

class NavMeshBakeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::setPrinting(false);
    // Builds are remembered for the whole process. Without this, a room built by an earlier test
    // would answer UseBuilt here.
    NavMesh::ForgetBuilds();
  }
  void TearDown() override {
    NavMesh::ForgetBuilds();
    engine::Log::setPrinting(true);
  }
};

TEST_F(NavMeshBakeTest, BakedFileGivesTheBuiltMeshForEachOfItsInputs) {
  NavMesh a, b;
  ASSERT_TRUE(a.Build(room(0)));
  ASSERT_TRUE(b.Build(room(3)));
  const std::string file = NavMesh::EncodeBaked({a.PackedData(), b.PackedData()});
  // With the remembered builds gone, the meshes loaded below can only come from the file's bytes.
  NavMesh::ForgetBuilds();

  for (const NavMesh* built : {&a, &b}) {
    NavMesh loaded;
    std::string why;
    // One file holds both variants, and the input passed in picks between them: room(0) must give
    // a, room(3) must give b.
    ASSERT_EQ(loaded.LoadBaked(file, built == &a ? room(0) : room(3), {}, &why), NavMesh::BakedResult::Loaded) << why;
    EXPECT_EQ(loaded.StateHash(), built->StateHash());
    EXPECT_EQ(loaded.Stats().polygons, built->Stats().polygons);
    EXPECT_EQ(loaded.Stats().gridWidth, built->Stats().gridWidth);
    EXPECT_EQ(path(loaded), path(*built));
  }
  EXPECT_NE(a.StateHash(), b.StateHash());
}

TEST_F(NavMeshBakeTest, SecondBuildOfAnInputReusesTheFirstAndOthersStillBuild) {
  NavMesh first, second, other;
  // Nothing is remembered yet, so UseBuilt returns false and builds nothing itself; the Build that
  // follows is what the second mesh reuses.
  EXPECT_FALSE(first.UseBuilt(room(0), {}));
  ASSERT_TRUE(first.Build(room(0)));
  ASSERT_TRUE(second.UseBuilt(room(0), {}));
  EXPECT_EQ(second.StateHash(), first.StateHash());
  EXPECT_EQ(path(second), path(first));
  // Another wall, or other settings, is another mesh.
  NavSettings wide;
  wide.agentRadius = 0.8f;
  EXPECT_FALSE(other.UseBuilt(room(0.5f), {}));
  EXPECT_FALSE(other.UseBuilt(room(0), wide));
  // Each mesh owns its copy of the data (Detour writes links into it): one going leaves the other.
  const std::vector<glm::vec3> before = path(first);
  first.Clear();
  EXPECT_EQ(path(second), before);
}

TEST_F(NavMeshBakeTest, StaleOrDamagedFilesAreReportedAndLeaveTheMeshAlone) {
  NavMesh source;
  ASSERT_TRUE(source.Build(room(0)));
  const std::string good = NavMesh::EncodeBaked({source.PackedData()});
  NavMesh::ForgetBuilds();

  std::string wrongVersion = good;
  // The version is written at byte 8. A different number there must be reported as stale, not as
  // damage.
  wrongVersion[8] = static_cast<char>(NavMesh::FormatVersion + 1);
  std::string flippedData = good;
  // XOR with 0x40 changes the byte whatever its value was, and the length stays the same, so only
  // a check of the content can notice it.
  flippedData[flippedData.size() - 5] = static_cast<char>(flippedData[flippedData.size() - 5] ^ 0x40);
  // Stale means a readable file for another input or format; Damaged means bytes that don't form
  // exactly one whole baked file, so one byte too few or one too many both count.
  const struct {
    const char* what;
    std::string file;
    NavBuildInput input;
    NavMesh::BakedResult result;
  } cases[] = {
      {"another map", good, room(2), NavMesh::BakedResult::Stale},
      {"an older format", wrongVersion, room(0), NavMesh::BakedResult::Stale},
      {"empty", "", room(0), NavMesh::BakedResult::Damaged},
      {"not a baked file", "{\"objects\": []}", room(0), NavMesh::BakedResult::Damaged},
      {"cut in the header", good.substr(0, 30), room(0), NavMesh::BakedResult::Damaged},
      {"cut in the data", good.substr(0, good.size() - 1), room(0), NavMesh::BakedResult::Damaged},
      {"a flipped data byte", flippedData, room(0), NavMesh::BakedResult::Damaged},
      {"trailing bytes", good + "x", room(0), NavMesh::BakedResult::Damaged},
  };
  for (const auto& c : cases) {
    NavMesh mesh;
    // The mesh starts as room(5), which no case asks for, so a load that replaced it even partly
    // would show in the hash.
    ASSERT_TRUE(mesh.Build(room(5)));
    const uint64_t before = mesh.StateHash();
    std::string why;
    EXPECT_EQ(mesh.LoadBaked(c.file, c.input, {}, &why), c.result) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
    EXPECT_EQ(mesh.StateHash(), before) << c.what;
    EXPECT_TRUE(mesh.IsBuilt()) << c.what;
  }
}

// A shipped scene: its file in a temporary assets folder, with or without a baked mesh beside it.
class BakedSceneTest : public NavMeshBakeTest {
 protected:
  // The rock covers x 1.5 to 2.5 and z -3 to 3, well inside the 16 m floor.
  static constexpr const char* Scene = R"({"objects": [
    {"name": "Floor", "scale": [16, 1, 16], "components": [{"type": "NavMeshSurface"}]},
    {"name": "Rock", "position": [2, 1, 0], "components": [{"type": "NavMeshObstacle", "size": [1, 2, 6]}]},
    {"name": "Navigation", "components": [{"type": "NavMeshBuilder"}]}]})";

  void SetUp() override {
    NavMeshBakeTest::SetUp();
    engine::Templates::Clear();
    RegisterNavigationComponents();
    // An ofstream doesn't create missing folders, so they must exist before the first write.
    std::filesystem::create_directories(assets / "Scenes");
    std::filesystem::create_directories(assets / "NavMeshes");
    write("Scenes/Field.json", Scene);
    engine::Resources::setAssetsDir(assets.path());
  }
  void TearDown() override {
    // The sink set by a test holds references to that test's locals and must not outlive them.
    NavMeshBuilder::SetBakeSink({});
    NavMesh::Current()->Clear();
    engine::Resources::setAssetsDir(previousAssets);
    engine::Templates::Clear();
    NavMeshBakeTest::TearDown();
  }
  void write(const std::string& name, const std::string& bytes) {
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before a scene is opened. An existing file is replaced, and binary mode keeps the bytes
    // unchanged.
    std::ofstream(assets / name, std::ios::binary) << bytes;
  }
  // Opens the scene, runs its first frames and forgets the process's builds again.
  uint64_t open() {
    engine::Engine engine;
    EXPECT_TRUE(engine.scenes().LoadSceneNow("Field"));
    engine.runFrame(0.02f);
    engine.runFrame(0.02f);
    EXPECT_TRUE(engine.findObjectOfType<NavMeshBuilder>()->built);
    const uint64_t hash = NavMesh::Current()->StateHash();
    // Otherwise the next open would reuse this build and never look at the file under test.
    NavMesh::ForgetBuilds();
    return hash;
  }

  // Initialised when the fixture is constructed, before SetUp changes the folder, so TearDown can
  // restore the original.
  std::string previousAssets = engine::Resources::assetsDir();
  storage::TemporaryFolder assets{"navbake"};
};

TEST_F(BakedSceneTest, BakedMeshIsTakenAndAMissingStaleOrDamagedOneIsBuiltWithOneWarning) {
  std::string baked;
  NavMeshBuilder::SetBakeSink([&](const std::string& scene, const NavMesh& mesh) {
    EXPECT_EQ(scene, "Field");
    baked = NavMesh::EncodeBaked({mesh.PackedData()});
  });
  uint64_t built = 0;
  {
    engine::LogCapture log;
    built = open();
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0);  // baking reads no file
  }
  // While a sink is set the builder ignores baked files, so the cases below need it removed.
  NavMeshBuilder::SetBakeSink({});
  ASSERT_FALSE(baked.empty());

  NavMesh other;
  ASSERT_TRUE(other.Build(room(1)));
  // A well-formed file whose only mesh was built from another input, which makes it stale for
  // Field.
  const std::string staleFile = NavMesh::EncodeBaked({other.PackedData()});
  NavMesh::ForgetBuilds();
  const struct {
    const char* what;
    const char* file;  // null: none
    const char* warning;
  } cases[] = {
      {"baked", nullptr, nullptr},
      {"missing", nullptr, "is missing"},
      {"stale", "stale", "is stale"},
      {"damaged", "damaged", "is damaged"},
  };
  for (const auto& c : cases) {
    // Clears what the previous case left; "missing" runs right after "baked" and depends on it.
    std::filesystem::remove(assets / "NavMeshes/Field.navmesh");
    // A null warning marks the good file. "missing" has a warning but no file, so neither line
    // writes; "damaged" gets the first 40 bytes of the good file.
    if (c.warning == nullptr) write("NavMeshes/Field.navmesh", baked);
    if (c.file) write("NavMeshes/Field.navmesh", std::string(c.file) == "stale" ? staleFile : baked.substr(0, 40));
    engine::LogCapture log;
    // Loaded or rebuilt, the scene must end with the same mesh as the first build.
    EXPECT_EQ(open(), built) << c.what;
    EXPECT_EQ(log.count(engine::LogLevel::Warning), c.warning ? 1 : 0) << c.what;
    if (c.warning) {
      EXPECT_TRUE(log.contains(engine::LogLevel::Warning, c.warning)) << c.what;
    }
    EXPECT_EQ(log.contains(engine::LogLevel::Info, "NavMesh: built"), c.warning != nullptr) << c.what;
  }
}

TEST_F(BakedSceneTest, NextMatchOnTheMapReusesTheMeshWithoutFileOrWarning) {
  engine::LogCapture log;
  // One engine serves both matches and builds aren't forgotten in between, so the second load
  // finds the first one's mesh before it looks for a file.
  engine::Engine engine;
  for (int match = 0; match < 2; ++match) {
    ASSERT_TRUE(engine.scenes().LoadSceneNow("Field"));
    engine.runFrame(0.02f);
    engine.runFrame(0.02f);
    ASSERT_TRUE(NavMesh::Current()->IsBuilt());
  }
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);  // the missing file, once
  int builds = 0;
  // Each comparison adds 1 for an entry containing the text and 0 otherwise.
  for (const auto& e : log.entries()) builds += e.text.find("NavMesh: built") != std::string::npos;
  EXPECT_EQ(builds, 1);
}

}  // namespace
}  // namespace volley::navigation
