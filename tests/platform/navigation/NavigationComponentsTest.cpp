// Navigation from a scene: surface and obstacle components, the builder, and their settings.
#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationComponents.h"

namespace volley::navigation {
namespace {

// A 20 × 20 floor (from its scale), a wall across the middle turned to lie along x (1 × 2 × 8
// before turning), a pillar of radius 1 at (5, 0, 5) scaled 2 × wider, and a builder.
constexpr const char* Arena = R"({"objects": [
  {"name": "Floor", "scale": [20, 1, 20], "components": [{"type": "NavMeshSurface"}]},
  {"name": "Wall", "position": [0, 1, 0], "rotation": [0, 90, 0],
   "components": [{"type": "NavMeshObstacle", "size": [1, 2, 8]}]},
  {"name": "Pillar", "position": [5, 1, 5], "scale": [2, 1, 2],
   "components": [{"type": "NavMeshObstacle", "radius": 0.5, "height": 2}]},
  {"name": "Hidden", "active": false, "position": [-5, 1, -5],
   "components": [{"type": "NavMeshObstacle", "size": [3, 2, 3]}]},
  {"name": "Navigation", "components": [{"type": "NavMeshBuilder", "cellSize": 0.15}]}
]})";

class NavigationComponentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::setPrinting(false);
    engine::Templates::Clear();
    RegisterNavigationComponents();
    NavMesh::ForgetBuilds();  // each test sees its own build
  }
  void TearDown() override {
    engine::Templates::Clear();
    NavMesh::Current()->Clear();
    engine::Log::setPrinting(true);
  }

  engine::Engine engine;
  engine::LogCapture log;
};

TEST_F(NavigationComponentsTest, SceneOfSurfacesAndObstaclesBuildsTheCurrentMeshWhenItLoads) {
  ASSERT_TRUE(engine.scenes().LoadSceneFromText("Arena", Arena));
  NavMesh& mesh = *NavMesh::Current();
  EXPECT_FALSE(mesh.IsBuilt());  // not before the scene's first frame
  engine.runFrame(0.02f);
  engine.runFrame(0.02f);
  ASSERT_TRUE(mesh.IsBuilt());
  EXPECT_TRUE(engine.findObjectOfType<NavMeshBuilder>()->built);
  EXPECT_FLOAT_EQ(mesh.Settings().cellSize, 0.15f);
  EXPECT_TRUE(log.contains(engine::LogLevel::Info, "NavMesh: built"));

  glm::vec3 out;
  // The pillar (radius 0.5 scaled by 2) plus the agent's radius clears 1.5 around its axis.
  ASSERT_TRUE(mesh.SamplePosition({5, 0, 5}, 3, out));
  EXPECT_NEAR(glm::length(glm::vec3(out.x - 5, 0, out.z - 5)), 1.5f, 0.3f);
  // The inactive obstacle blocks nothing; the floor ends half a radius in from its 10 m edge.
  EXPECT_TRUE(mesh.SamplePosition({-5, 0, -5}, 0, out));
  EXPECT_FALSE(mesh.SamplePosition({11, 0, 0}, 1, out));

  // The turned wall lies along x: crossing it on z goes round an end beyond x = ±4.
  glm::vec3 corners[NavMesh::MaxCorners];
  PathStatus status;
  const int n = mesh.CalculatePath({-1, 0, -4}, {-1, 0, 4}, corners, NavMesh::MaxCorners, &status);
  ASSERT_GE(n, 3);
  EXPECT_EQ(status, PathStatus::Complete);
  for (int i = 1; i + 1 < n; ++i) EXPECT_GT(std::abs(corners[i].x), 4.0f) << i;
}

TEST_F(NavigationComponentsTest, LeavingTheSceneClearsItsMesh) {
  ASSERT_TRUE(engine.scenes().LoadSceneFromText("Arena", Arena));
  engine.runFrame(0.02f);
  engine.runFrame(0.02f);
  ASSERT_TRUE(NavMesh::Current()->IsBuilt());
  ASSERT_TRUE(engine.scenes().LoadSceneFromText("Lobby", R"({"objects": [{"name": "Menu"}]})"));
  engine.runFrame(0.02f);
  EXPECT_FALSE(NavMesh::Current()->IsBuilt());
}

TEST_F(NavigationComponentsTest, SceneWithoutFloorsFailsToBuildWithAWarning) {
  ASSERT_TRUE(engine.scenes().LoadSceneFromText(
      "Empty", R"({"objects": [{"name": "Navigation", "components": [{"type": "NavMeshBuilder"}]},
                               {"name": "Rock", "components": [{"type": "NavMeshObstacle"}]}]})"));
  engine.runFrame(0.02f);
  engine.runFrame(0.02f);
  EXPECT_FALSE(engine.findObjectOfType<NavMeshBuilder>()->built);
  EXPECT_FALSE(NavMesh::Current()->IsBuilt());
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "NavMesh: build failed: no walkable floor"));
}

TEST_F(NavigationComponentsTest, SettingsReadFromTheSceneGiveWorldShapes) {
  ASSERT_TRUE(engine.scenes().LoadSceneFromText("Shapes", R"({"objects": [
    {"name": "Deck", "position": [2, 3, 0], "scale": [2, 1, 2],
     "components": [{"type": "NavMeshSurface", "size": [5, 0.5, 4], "center": [0, 0, 1]}]},
    {"name": "Barrel", "position": [1, 0, 1],
     "components": [{"type": "NavMeshObstacle", "shape": "Cylinder", "radius": 0.4, "height": 1,
                     "center": [0, 0.5, 0]}]},
    {"name": "Odd", "components": [{"type": "NavMeshObstacle", "shape": "Cone"}]}
  ]})"));
  NavBuildInput input;
  GatherSceneNavInput(engine, input);
  ASSERT_EQ(input.floors.size(), 1u);
  const NavBox& deck = input.floors[0];
  // Its top sits at the object's height; the centre offset scales with the object.
  EXPECT_NEAR(deck.center.y + deck.halfExtents.y, 3.0f, 1e-4f);
  EXPECT_NEAR(deck.center.z, 2.0f, 1e-4f);
  EXPECT_NEAR(deck.halfExtents.x, 5.0f, 1e-4f);
  EXPECT_NEAR(deck.halfExtents.z, 4.0f, 1e-4f);
  ASSERT_EQ(input.obstacleCylinders.size(), 1u);
  EXPECT_NEAR(input.obstacleCylinders[0].radius, 0.4f, 1e-5f);
  EXPECT_NEAR(input.obstacleCylinders[0].base.y, 0.0f, 1e-5f);
  // An unknown shape is named in a warning and taken as a box.
  EXPECT_EQ(input.obstacleBoxes.size(), 1u);
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "NavMeshObstacle: unknown shape Cone on object Odd"));
}

}  // namespace
}  // namespace volley::navigation
