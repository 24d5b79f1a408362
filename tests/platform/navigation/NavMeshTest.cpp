// Navigation mesh: building from boxes and cylinders, sampling, paths, ray casts, bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "platform/engine/Log.h"
#include "platform/navigation/NavMesh.h"

namespace volley::navigation {
namespace {

constexpr float Cell = 0.1f;  // the default cell size: the tolerance of every edge

// A floor whose top is at `top`, `w` × `d` metres, centred on (x, z).
NavBox floorBox(float w, float d, float x = 0, float z = 0, float top = 0) {
  return NavBox{{x, top - 0.25f, z}, {w / 2, 0.25f, d / 2}, 0};
}
// A wall standing on the y = 0 floor, axis-aligned, 2 m tall.
NavBox wall(float x, float z, float w, float d) { return NavBox{{x, 1, z}, {w / 2, 1, d / 2}, 0}; }

// Planar distance from `p` to an axis-aligned wall's footprint (0 inside).
float distanceToWall(const NavBox& b, glm::vec3 p) {
  const float dx = std::max(std::abs(p.x - b.center.x) - b.halfExtents.x, 0.0f);
  const float dz = std::max(std::abs(p.z - b.center.z) - b.halfExtents.z, 0.0f);
  return std::sqrt(dx * dx + dz * dz);
}

float planar(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// Every point along the polyline stays at least `clearance` from each wall.
float closestApproach(const std::vector<NavBox>& walls, const glm::vec3* corners, int count) {
  float closest = 1e9f;
  for (int i = 0; i + 1 < count; ++i)
    for (int k = 0; k <= 50; ++k) {
      const glm::vec3 p = glm::mix(corners[i], corners[i + 1], static_cast<float>(k) / 50.0f);
      for (const NavBox& w : walls) closest = std::min(closest, distanceToWall(w, p));
    }
  return closest;
}

class NavMeshTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::setPrinting(false); }
  void TearDown() override { engine::Log::setPrinting(true); }

  void build(const NavBuildInput& input) {
    std::string error;
    ASSERT_TRUE(mesh.Build(input, {}, &error)) << error;
  }

  NavMesh mesh;
  glm::vec3 corners[NavMesh::MaxCorners + 1];
  PathStatus status = PathStatus::Failed;
};

TEST_F(NavMeshTest, OpenFloorGivesAStraightTwoCornerPath) {
  build({{floorBox(20, 20)}, {}, {}});
  const glm::vec3 from(-5, 0, -5), to(6, 0, 4);
  ASSERT_EQ(mesh.CalculatePath(from, to, corners, NavMesh::MaxCorners, &status), 2);
  EXPECT_EQ(status, PathStatus::Complete);
  EXPECT_LT(planar(corners[0], from), 1e-3f);
  EXPECT_LT(planar(corners[1], to), 1e-3f);
  EXPECT_NEAR(corners[0].y, 0.0f, Cell);
  EXPECT_NEAR(corners[1].y, 0.0f, Cell);
}

TEST_F(NavMeshTest, WallInTheMiddleGivesAPathAroundItClearByTheAgentRadius) {
  const std::vector<NavBox> walls = {wall(0, 0, 1, 8)};
  build({{floorBox(20, 20)}, walls, {}});
  const glm::vec3 from(-5, 0, 0), to(5, 0, 0);
  const int n = mesh.CalculatePath(from, to, corners, NavMesh::MaxCorners, &status);
  ASSERT_GE(n, 3);
  EXPECT_EQ(status, PathStatus::Complete);
  EXPECT_LT(planar(corners[n - 1], to), 1e-3f);
  // Around an end of the wall, never through it, and a radius (less one cell of voxel slack) clear.
  for (int i = 1; i + 1 < n; ++i) EXPECT_GT(std::abs(corners[i].z), 4.0f) << i;
  EXPECT_GE(closestApproach(walls, corners, n), mesh.Settings().agentRadius - Cell);
}

TEST_F(NavMeshTest, TurnedWallIsWalkedAroundToo) {
  // A 1 × 8 wall turned by 90° lies along x: crossing on z must go round its ends at x = ±4.
  build({{floorBox(20, 20)}, {NavBox{{0, 1, 0}, {0.5f, 1, 4}, 90}}, {}});
  const int n = mesh.CalculatePath({0, 0, -5}, {0, 0, 5}, corners, NavMesh::MaxCorners, &status);
  ASSERT_GE(n, 3);
  EXPECT_EQ(status, PathStatus::Complete);
  for (int i = 1; i + 1 < n; ++i) EXPECT_GT(std::abs(corners[i].x), 4.0f) << i;
}

TEST_F(NavMeshTest, SamplingFindsTheNearestWalkablePointWithinTheDistance) {
  // A 20 × 20 floor with a pillar of radius 1 at (5, 0, 5): walkable ground ends 1.5 m from its
  // axis and 0.5 m inside the floor's edges.
  build({{floorBox(20, 20)}, {}, {NavCylinder{{5, 0, 5}, 1, 2}}});
  struct Case {
    const char* what;
    glm::vec3 p;
    float maxDistance;
    bool found;
    glm::vec3 expected;  // checked when found, on the ground plane
    float tolerance;
  };
  const Case cases[] = {
      {"on open floor, radius 0", {-2, 0, 3}, 0.0f, true, {-2, 0, 3}, 1e-3f},
      {"on open floor, a little above", {-2, 0.2f, 3}, 0.05f, true, {-2, 0, 3}, 1e-3f},
      {"inside the pillar", {5, 0, 6}, 3.0f, true, {5, 0, 6.5f}, 2 * Cell},
      {"inside the pillar, too far", {5, 0, 5.5f}, 0.5f, false, {}, 0},
      {"past the floor's edge", {12, 0, 0}, 5.0f, true, {9.5f, 0, 0}, 2 * Cell},
      {"past the floor's edge, too far", {12, 0, 0}, 2.0f, false, {}, 0},
      {"high above the floor", {0, 5, 0}, 1.0f, false, {}, 0},
      {"high above, within reach", {0, 5, 0}, 6.0f, true, {0, 0, 0}, 1e-3f},
      {"negative distance", {0, 0, 0}, -1.0f, false, {}, 0},
      {"not a number", {NAN, 0, 0}, 1.0f, false, {}, 0},
  };
  for (const Case& c : cases) {
    glm::vec3 out(-99.0f);
    EXPECT_EQ(mesh.SamplePosition(c.p, c.maxDistance, out), c.found) << c.what;
    if (!c.found) {
      EXPECT_EQ(out, glm::vec3(-99.0f)) << c.what;
      continue;
    }
    EXPECT_LE(planar(out, c.p), c.maxDistance + 1e-3f) << c.what;
    EXPECT_LT(planar(out, c.expected), c.tolerance) << c.what;
    EXPECT_NEAR(out.y, 0.0f, Cell) << c.what;
  }
  // From the pillar's axis the nearest ground lies on the cleared ring around it.
  glm::vec3 out;
  ASSERT_TRUE(mesh.SamplePosition({5, 0, 5}, 3.0f, out));
  EXPECT_NEAR(planar(out, {5, 0, 5}), 1.5f, 2 * Cell);
}

TEST_F(NavMeshTest, WalledOffRoomGivesAPartialPathToTheNearestReachablePoint) {
  // A closed 6 × 6 room (walls 0.5 thick) centred on (5, 0, 0), on a 24 × 24 floor.
  build({{floorBox(24, 24)},
         {wall(5, 3, 6.5f, 0.5f), wall(5, -3, 6.5f, 0.5f), wall(2, 0, 0.5f, 6.5f), wall(8, 0, 0.5f, 6.5f)},
         {}});
  glm::vec3 inside;
  ASSERT_TRUE(mesh.SamplePosition({5, 0, 0}, 0.1f, inside));  // the room itself is walkable
  const int n = mesh.CalculatePath({-8, 0, 0}, {4, 0, 0}, corners, NavMesh::MaxCorners, &status);
  ASSERT_GE(n, 2);
  EXPECT_EQ(status, PathStatus::Partial);
  // It stops outside the room, against its west wall, a radius away.
  EXPECT_NEAR(corners[n - 1].x, 2 - 0.25f - 0.5f, 2 * Cell);
  EXPECT_NEAR(corners[n - 1].z, 0.0f, 2 * Cell);
}

TEST_F(NavMeshTest, ShortCornerBufferGetsTheFirstCornersOfALongWindingPath) {
  // A zigzag of walls open at alternating ends: going across x weaves up and down z.
  NavBuildInput input{{floorBox(30, 20)}, {}, {}};
  for (int i = 0; i < 5; ++i)
    input.obstacleBoxes.push_back(wall(-8.0f + 4.0f * static_cast<float>(i), i % 2 ? 2.0f : -2.0f, 0.5f, 16));
  build(input);
  const glm::vec3 from(-12, 0, 0), to(12, 0, 0);
  glm::vec3 full[NavMesh::MaxCorners];
  const int all = mesh.CalculatePath(from, to, full, NavMesh::MaxCorners, &status);
  ASSERT_GT(all, 6);
  EXPECT_EQ(status, PathStatus::Complete);

  const glm::vec3 untouched(-77.0f);
  std::fill(std::begin(corners), std::end(corners), untouched);
  EXPECT_EQ(mesh.CalculatePath(from, to, corners, 3, &status), 3);
  EXPECT_EQ(status, PathStatus::Complete);  // reachable; only the buffer was short
  for (int i = 0; i < 3; ++i) EXPECT_LT(glm::length(corners[i] - full[i]), 1e-4f) << i;
  EXPECT_EQ(corners[3], untouched);
  // Asking for more than the limit never writes more than the limit.
  EXPECT_LE(mesh.CalculatePath(from, to, corners, NavMesh::MaxCorners + 1, &status), NavMesh::MaxCorners);
}

TEST_F(NavMeshTest, RaycastStopsAtAWallAndPassesOverOpenFloor) {
  build({{floorBox(20, 20)}, {wall(0, 0, 1, 8)}, {}});
  NavRaycastHit hit;
  EXPECT_FALSE(mesh.Raycast({-5, 0, 6}, {5, 0, 6}, hit));  // past the wall's end
  EXPECT_LT(planar(hit.position, {5, 0, 6}), 1e-3f);
  EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);

  ASSERT_TRUE(mesh.Raycast({-5, 0, 0}, {5, 0, 0}, hit));
  EXPECT_NEAR(hit.position.x, -0.5f - 0.5f, 2 * Cell);
  EXPECT_NEAR(hit.distance, 4.0f, 2 * Cell);
  EXPECT_NEAR(hit.normal.x, -1.0f, 0.05f);

  EXPECT_TRUE(mesh.Raycast({50, 0, 0}, {5, 0, 0}, hit));  // starts off the mesh
  EXPECT_EQ(hit.distance, 0.0f);
}

TEST_F(NavMeshTest, FloorsAtAnyHeightAreWalkedAtTheirTop) {
  // A raised 6 × 6 platform (top at 3) beside the ground floor, and a thin tabletop above the
  // floor too low to stand under.
  build({{floorBox(20, 20), floorBox(6, 6, 20, 0, 3), NavBox{{-5, 1.0f, -5}, {2, 0.05f, 2}, 0}}, {}, {}});
  glm::vec3 out;
  ASSERT_TRUE(mesh.SamplePosition({20, 3, 0}, 0.1f, out));
  EXPECT_NEAR(out.y, 3.0f, Cell);
  const int n = mesh.CalculatePath({18, 3, -1}, {21, 3, 1}, corners, NavMesh::MaxCorners, &status);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(status, PathStatus::Complete);
  EXPECT_NEAR(corners[1].y, 3.0f, Cell);
  // The platform is not reachable from the ground: the drop is far more than a step.
  mesh.CalculatePath({0, 0, 0}, {20, 3, 0}, corners, NavMesh::MaxCorners, &status);
  EXPECT_NE(status, PathStatus::Complete);
  // Under the tabletop (0.95 m of headroom) there is no ground; on it there is.
  EXPECT_FALSE(mesh.SamplePosition({-5, 0, -5}, 0.3f, out));
  ASSERT_TRUE(mesh.SamplePosition({-5, 1.05f, -5}, 0.1f, out));
  EXPECT_NEAR(out.y, 1.05f, Cell);
}

TEST_F(NavMeshTest, LowHangingObstacleBlocksButAHighOneDoesNot) {
  // A beam 1 m above the floor blocks a 2 m agent; one 3 m up leaves the floor under it walkable.
  build({{floorBox(20, 20)}, {NavBox{{-4, 1.5f, 0}, {1, 0.5f, 1}, 0}, NavBox{{4, 3.5f, 0}, {1, 0.5f, 1}, 0}}, {}});
  glm::vec3 out;
  EXPECT_FALSE(mesh.SamplePosition({-4, 0, 0}, 0.5f, out));
  EXPECT_TRUE(mesh.SamplePosition({4, 0, 0}, 0.0f, out));
}

TEST_F(NavMeshTest, PathEndsOffTheMeshFail) {
  build({{floorBox(20, 20)}, {}, {}});
  struct Case {
    const char* what;
    glm::vec3 from, to;
  };
  const Case cases[] = {
      {"start far off the floor", {40, 0, 0}, {0, 0, 0}},
      {"end far off the floor", {0, 0, 0}, {0, 0, 40}},
      {"end high above", {0, 0, 0}, {0, 10, 0}},
      {"start not a number", {NAN, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    status = PathStatus::Complete;
    EXPECT_EQ(mesh.CalculatePath(c.from, c.to, corners, NavMesh::MaxCorners, &status), 0) << c.what;
    EXPECT_EQ(status, PathStatus::Failed) << c.what;
  }
  EXPECT_EQ(mesh.CalculatePath({0, 0, 0}, {1, 0, 1}, nullptr, 10, &status), 0);
  EXPECT_EQ(mesh.CalculatePath({0, 0, 0}, {1, 0, 1}, corners, 0, &status), 0);
  EXPECT_EQ(status, PathStatus::Failed);
}

TEST_F(NavMeshTest, BadInputFailsWithAClearErrorAndQueriesThenFailSafely) {
  struct Case {
    const char* what;
    NavBuildInput input;
    NavSettings settings;
    const char* error;
  };
  NavSettings zeroCell;
  zeroCell.cellSize = 0;
  NavSettings nanRadius;
  nanRadius.agentRadius = NAN;
  NavSettings fineCell;
  fineCell.cellSize = 0.02f;
  const Case cases[] = {
      {"empty input", {}, {}, "no walkable floor"},
      {"only obstacles", {{}, {wall(0, 0, 1, 1)}, {NavCylinder{}}}, {}, "no walkable floor"},
      {"zero cell size", {{floorBox(10, 10)}, {}, {}}, zeroCell, "cell size"},
      {"radius not a number", {{floorBox(10, 10)}, {}, {}}, nanRadius, "agent radius"},
      {"floor not finite", {{NavBox{{INFINITY, 0, 0}, {1, 1, 1}, 0}}, {}, {}}, {}, "not a finite box"},
      {"floor narrower than the agent", {{floorBox(0.8f, 0.8f)}, {}, {}}, {}, "no walkable surface"},
      {"floor too large for the grid", {{floorBox(1000, 1000)}, {}, {}}, fineCell, "too large"},
  };
  for (const Case& c : cases) {
    build({{floorBox(20, 20)}, {}, {}});  // a good mesh first: a failed build must not keep it
    engine::LogCapture log;
    std::string error;
    EXPECT_FALSE(mesh.Build(c.input, c.settings, &error)) << c.what;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "NavMesh: build failed")) << c.what;
    EXPECT_FALSE(mesh.IsBuilt()) << c.what;
    EXPECT_EQ(mesh.StateHash(), 0u) << c.what;

    glm::vec3 out(7.0f);
    EXPECT_FALSE(mesh.SamplePosition({0, 0, 0}, 5, out)) << c.what;
    EXPECT_EQ(out, glm::vec3(7.0f));
    status = PathStatus::Complete;
    EXPECT_EQ(mesh.CalculatePath({0, 0, 0}, {1, 0, 1}, corners, 10, &status), 0) << c.what;
    EXPECT_EQ(status, PathStatus::Failed) << c.what;
    NavRaycastHit hit;
    EXPECT_TRUE(mesh.Raycast({0, 0, 0}, {1, 0, 1}, hit)) << c.what;
  }
}

TEST_F(NavMeshTest, ClearEmptiesTheMesh) {
  build({{floorBox(20, 20)}, {}, {}});
  mesh.Clear();
  glm::vec3 out;
  EXPECT_FALSE(mesh.IsBuilt());
  EXPECT_FALSE(mesh.SamplePosition({0, 0, 0}, 1, out));
  EXPECT_EQ(mesh.CalculatePath({0, 0, 0}, {1, 0, 1}, corners, 10, nullptr), 0);
}

TEST_F(NavMeshTest, SameInputBuildsTheSameMeshAndPaths) {
  NavBuildInput input{
      {floorBox(30, 30)}, {wall(0, 0, 1, 8), NavBox{{5, 1, 5}, {1, 1, 2}, 30}}, {NavCylinder{{-6, 0, 4}, 1.2f, 2}}};
  NavMesh other;
  ASSERT_TRUE(mesh.Build(input));
  ASSERT_TRUE(other.Build(input));
  EXPECT_NE(mesh.StateHash(), 0u);
  EXPECT_EQ(mesh.StateHash(), other.StateHash());
  EXPECT_EQ(mesh.Stats().polygons, other.Stats().polygons);
  glm::vec3 a[NavMesh::MaxCorners], b[NavMesh::MaxCorners];
  const int na = mesh.CalculatePath({-10, 0, 1}, {10, 0, 8}, a, NavMesh::MaxCorners, &status);
  const int nb = other.CalculatePath({-10, 0, 1}, {10, 0, 8}, b, NavMesh::MaxCorners, &status);
  ASSERT_EQ(na, nb);
  for (int i = 0; i < na; ++i) EXPECT_EQ(a[i], b[i]) << i;

  input.obstacleCylinders[0].radius = 2.0f;
  ASSERT_TRUE(other.Build(input));
  EXPECT_NE(mesh.StateHash(), other.StateHash());
}

}  // namespace
}  // namespace volley::navigation
