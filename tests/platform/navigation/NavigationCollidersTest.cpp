// Navigation from a scene's physics: static colliders on the obstacle layers are walked around.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/navigation/NavBuildInput.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationComponents.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"

namespace volley::navigation {
namespace {

// Layers are named afresh for each test, before the engine and its physics are made.
struct FreshLayers {
  FreshLayers() { engine::Layers::Clear(); }
};

class NavigationCollidersTest : public ::testing::Test, private FreshLayers {
 protected:
  NavigationCollidersTest() { physics::PhysicsWorld::Install(engine); }

  void SetUp() override {
    engine::Log::setPrinting(false);
    engine::Templates::Clear();
    RegisterNavigationComponents();
    physics::RegisterPhysicsComponents();
  }
  void TearDown() override {
    engine::Templates::Clear();
    engine::Log::setPrinting(true);
  }

  // A 20 × 20 floor and, from (0, 0, 0) up, the objects given (scene-file text).
  void load(const std::string& objects) {
    const std::string text = R"({"objects": [
      {"name": "Floor", "scale": [20, 1, 20], "components": [{"type": "NavMeshSurface"}]})" +
                             (objects.empty() ? "" : ", " + objects) + "]}";
    ASSERT_TRUE(engine.scenes().LoadSceneFromText("Arena", text)) << text;
  }

  void build() {
    std::string error;
    NavSettings settings;
    settings.cellSize = 0.15f;
    ASSERT_TRUE(mesh.BuildFromScene(engine, settings, &error)) << error;
  }

  NavBuildInput gather() {
    NavBuildInput input;
    GatherSceneNavInput(engine, input);
    return input;
  }

  // Crossing the line z = 0 at x = -1: true when the path has to go round something lying on
  // that line out beyond x = ±4, false when it goes straight.
  bool detoursAcrossMiddle() {
    glm::vec3 corners[NavMesh::MaxCorners];
    PathStatus status = PathStatus::Failed;
    const int n = mesh.CalculatePath({-1, 0, -4}, {-1, 0, 4}, corners, NavMesh::MaxCorners, &status);
    EXPECT_EQ(status, PathStatus::Complete);
    if (n <= 2) return false;
    for (int i = 1; i + 1 < n; ++i)
      if (std::abs(corners[i].x) <= 4.0f) ADD_FAILURE() << "corner " << i << " at x " << corners[i].x;
    return true;
  }

  engine::Engine engine;
  NavMesh mesh;
};

// A wall 8 long along x, 1 thick, 2 high, standing on the floor, on `layer` with `extra`
// settings of its collider and `more` components.
std::string wall(const std::string& layer, const std::string& extra = "", const std::string& more = "") {
  return R"({"name": "Wall", "layer": ")" + layer + R"(", "position": [0, 1, 0], "components": [
    {"type": "BoxCollider", "size": [8, 2, 1])" +
         extra + "}" + more + "]}";
}

struct WallCase {
  const char* what;
  std::string objects;
  bool blocks;
};

TEST_F(NavigationCollidersTest, OnlyStaticSolidCollidersOnObstacleLayersArePathedAround) {
  const WallCase cases[] = {
      {"box collider on Obstacles", wall("Obstacles"), true},
      {"box collider on PlayerObstacles", wall("PlayerObstacles"), true},
      {"box collider on Default", wall("Default"), false},
      {"box collider on Player", wall("Player"), false},
      {"trigger", wall("Obstacles", R"(, "isTrigger": true)"), false},
      {"disabled collider", wall("Obstacles", R"(, "enabled": false)"), false},
      {"collider with a Rigidbody", wall("Obstacles", "", R"(, {"type": "Rigidbody", "isKinematic": true})"), false},
      {"collider on a child of a Rigidbody",
       R"({"name": "Cart", "components": [{"type": "Rigidbody"}], "children": [)" + wall("Obstacles") + "]}", false},
      {"inactive object", R"({"name": "Off", "active": false, "children": [)" + wall("Obstacles") + "]}", false},
  };
  for (const WallCase& c : cases) {
    SCOPED_TRACE(c.what);
    load(c.objects);
    build();
    EXPECT_EQ(detoursAcrossMiddle(), c.blocks);
  }
}

TEST_F(NavigationCollidersTest, TurnedAndScaledBoxColliderBlocksAlongItsTurnedExtent) {
  // 1 × 2 × 4 scaled to 8 long on its own z, then turned 90° so that it lies along x.
  load(R"({"name": "Wall", "layer": "Obstacles", "position": [0, 1, 0], "rotation": [0, 90, 0],
           "scale": [1, 1, 2], "components": [{"type": "BoxCollider", "size": [1, 2, 4]}]})");
  const NavBuildInput input = gather();
  ASSERT_EQ(input.obstacleBoxes.size(), 1u);
  EXPECT_NEAR(input.obstacleBoxes[0].halfExtents.z, 4.0f, 1e-4f);
  EXPECT_NEAR(input.obstacleBoxes[0].yawDegrees, 90.0f, 1e-3f);

  build();
  glm::vec3 out;
  // Along x it covers what it would not unturned, and leaves free what it would cover.
  ASSERT_TRUE(mesh.SamplePosition({3, 0, 0}, 3, out));
  EXPECT_GT(std::abs(out.z), 0.9f);
  EXPECT_TRUE(mesh.SamplePosition({0, 0, 3}, 0, out));
  EXPECT_TRUE(detoursAcrossMiddle());
}

TEST_F(NavigationCollidersTest, ShapesAreGatheredOnceEachInCreationOrder) {
  load(R"({"name": "Crate", "layer": "Obstacles", "position": [2, 0.5, 0],
           "components": [{"type": "BoxCollider", "enabled": false}]},
          {"name": "Rock", "layer": "Obstacles", "position": [-3, 1, 2], "scale": [2, 3, 1],
           "components": [{"type": "SphereCollider", "radius": 0.5}]},
          {"name": "Post", "layer": "PlayerObstacles", "position": [4, 1, 4], "scale": [1, 2, 3],
           "components": [{"type": "CapsuleCollider", "radius": 0.25, "height": 1}]},
          {"name": "Stump", "layer": "PlayerObstacles", "position": [0, 1, 5],
           "components": [{"type": "CapsuleCollider", "radius": 1, "height": 1}]},
          {"name": "Marked", "layer": "Obstacles", "position": [-6, 1, -6],
           "components": [{"type": "BoxCollider", "size": [3, 2, 3]},
                          {"type": "NavMeshObstacle", "size": [2, 2, 2]}]})");
  // Enabled last, the crate still comes first: it was created first.
  engine.find("Crate")->getComponent<physics::BoxCollider>()->setEnabled(true);

  const NavBuildInput input = gather();
  // The marked object is its NavMeshObstacle alone; its collider is not added again.
  ASSERT_EQ(input.obstacleBoxes.size(), 2u);
  EXPECT_NEAR(input.obstacleBoxes[0].halfExtents.x, 1.0f, 1e-5f);  // the NavMeshObstacle
  EXPECT_NEAR(input.obstacleBoxes[1].center.x, 2.0f, 1e-5f);       // the crate
  EXPECT_NEAR(input.obstacleBoxes[1].halfExtents.y, 0.5f, 1e-5f);

  ASSERT_EQ(input.obstacleCylinders.size(), 3u);
  const NavCylinder& rock = input.obstacleCylinders[0];  // radius by the largest scale, as tall as wide
  EXPECT_NEAR(rock.radius, 1.5f, 1e-5f);
  EXPECT_NEAR(rock.height, 3.0f, 1e-5f);
  EXPECT_NEAR(rock.base.y, -0.5f, 1e-5f);
  EXPECT_NEAR(rock.base.x, -3.0f, 1e-5f);
  const NavCylinder& post = input.obstacleCylinders[1];  // radius by the larger of x and z
  EXPECT_NEAR(post.radius, 0.75f, 1e-5f);
  EXPECT_NEAR(post.height, 2.0f, 1e-5f);
  EXPECT_NEAR(post.base.y, 0.0f, 1e-5f);
  const NavCylinder& stump = input.obstacleCylinders[2];  // never shorter than its two caps
  EXPECT_NEAR(stump.height, 2.0f, 1e-5f);
  EXPECT_NEAR(stump.base.y, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace volley::navigation
