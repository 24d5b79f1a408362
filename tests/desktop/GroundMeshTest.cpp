// The ground mesh: the floors' checker, the land around them, and the chunks a frame draws.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include <glm/geometric.hpp>

#include "platform/desktop/ShapeMeshes.h"

namespace volley::desktop {
namespace {

GroundLook hillyLook() {
  GroundLook look;
  look.hills = 1.5f;
  look.drop = 0.6f;
  return look;
}

// The quads of the mesh (four corners each, in vertex order).
struct Quad {
  const GroundVertex* c;
  glm::vec3 lo() const {
    return glm::min(glm::min(c[0].position, c[1].position), glm::min(c[2].position, c[3].position));
  }
  glm::vec3 hi() const {
    return glm::max(glm::max(c[0].position, c[1].position), glm::max(c[2].position, c[3].position));
  }
  bool flatAt(float y) const {
    for (int i = 0; i < 4; ++i)
      if (c[i].position.y != y) return false;
    return true;
  }
};

std::vector<Quad> quads(const GroundMesh& m) {
  std::vector<Quad> q;
  for (size_t v = 0; v + 3 < m.vertices.size(); v += 4) q.push_back({&m.vertices[v]});
  return q;
}

TEST(GroundMesh, FloorIsTheWorldCheckerCutAtTheFloorsEdges) {
  // Edges off the 2-unit grid: the cells at the border are cut, not stretched.
  const GroundSlab slab{{-3.0f, -1.0f}, {5.0f, 4.5f}, 0.25f};
  GroundLook look;
  look.floor = {1.0f, 0.0f, 0.0f};
  look.floorAlt = {0.0f, 0.0f, 1.0f};
  GroundMesh mesh;
  BuildGround({slab}, look, mesh);
  float area = 0.0f;
  for (const Quad& q : quads(mesh)) {
    if (!q.flatAt(slab.top) || q.c[0].color == look.edge) continue;
    const glm::vec3 lo = q.lo(), hi = q.hi();
    EXPECT_GE(lo.x, slab.min.x);
    EXPECT_LE(hi.x, slab.max.x);
    EXPECT_GE(lo.z, slab.min.y);
    EXPECT_LE(hi.z, slab.max.y);
    area += (hi.x - lo.x) * (hi.z - lo.z);
    // The cell's colour follows its place in the world's grid, as the old per-pixel checker did.
    const int cx = static_cast<int>(std::floor((lo.x + hi.x) * 0.5f / GroundCell));
    const int cz = static_cast<int>(std::floor((lo.z + hi.z) * 0.5f / GroundCell));
    EXPECT_EQ(q.c[0].color, ((cx + cz) & 1) == 0 ? look.floor : look.floorAlt) << lo.x << "," << lo.z;
    EXPECT_EQ(q.c[0].haze, 0.0f);
  }
  EXPECT_FLOAT_EQ(area, 8.0f * 5.5f);
}

TEST(GroundMesh, LandSurroundsTheFloorsBelowThemWithoutCracks) {
  // Two floors a little apart (a map and its rest island): one land around both, no cell twice.
  const std::vector<GroundSlab> slabs = {{{-20.0f, -20.0f}, {20.0f, 20.0f}, 0.0f},
                                         {{30.0f, -4.0f}, {38.0f, 4.0f}, 0.0f}};
  GroundMesh mesh;
  BuildGround(slabs, hillyLook(), mesh);
  std::map<std::pair<float, float>, float> heightAt;
  std::set<std::tuple<float, float>> cells;
  float farthest = 0.0f, maxHaze = 0.0f;
  for (const Quad& q : quads(mesh)) {
    const glm::vec3 lo = q.lo(), hi = q.hi();
    if (q.flatAt(0.0f) || q.c[0].normal.y == 0.0f) continue;  // floor cells and the floors' sides
    EXPECT_TRUE(cells.emplace(lo.x, lo.z).second) << "land cell twice at " << lo.x << "," << lo.z;
    // Never wholly under a floor, and never above one near its edge.
    const bool underFirst = lo.x >= -20.0f && hi.x <= 20.0f && lo.z >= -20.0f && hi.z <= 20.0f;
    EXPECT_FALSE(underFirst);
    for (int i = 0; i < 4; ++i) {
      const GroundVertex& v = q.c[i];
      const auto key = std::make_pair(v.position.x, v.position.z);
      const auto [it, fresh] = heightAt.emplace(key, v.position.y);
      if (!fresh) {
        EXPECT_EQ(it->second, v.position.y) << "crack at " << key.first << "," << key.second;
      }
      const float out = std::max(std::abs(v.position.x), std::abs(v.position.z)) - 20.0f;
      if (out <= 2.0f && v.position.x < 24.0f) {
        EXPECT_LE(v.position.y, -0.6f + 1e-4f);
      }
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
      EXPECT_GE(v.haze, 0.0f);
      maxHaze = std::max(maxHaze, v.haze);
      farthest = std::max(farthest, out);
    }
  }
  EXPECT_GE(farthest, LandMargin - LandCell);  // the land reaches into the fog
  EXPECT_GT(maxHaze, 0.5f);                    // and fades into it
  EXPECT_LE(maxHaze, 0.8f);
}

TEST(GroundMesh, EveryTriangleFacesOutLikeTheUnitShapes) {
  // Back faces are culled, so a triangle wound the other way would leave a hole in the ground.
  auto outward = [](glm::vec3 a, glm::vec3 b, glm::vec3 c) { return glm::cross(b - a, c - a); };
  const std::vector<glm::vec3> box = BuildUnitShape(UnitShape::Box);
  for (size_t i = 0; i + 2 < box.size(); i += 3)
    ASSERT_GT(glm::dot(outward(box[i], box[i + 1], box[i + 2]), (box[i] + box[i + 1] + box[i + 2]) / 3.0f), 0.0f);
  GroundMesh mesh;
  BuildGround({{{-6.0f, -6.0f}, {6.0f, 6.0f}, 0.0f}}, hillyLook(), mesh);
  ASSERT_FALSE(mesh.indices.empty());
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const GroundVertex &a = mesh.vertices[mesh.indices[i]], &b = mesh.vertices[mesh.indices[i + 1]],
                       &c = mesh.vertices[mesh.indices[i + 2]];
    EXPECT_GT(glm::dot(outward(a.position, b.position, c.position), a.normal), 0.0f) << "triangle " << i / 3;
  }
}

TEST(GroundMesh, ChunksHoldEachTriangleOnceWithinTheirBounds) {
  GroundMesh mesh;
  BuildGround({{{-25.0f, -15.0f}, {25.0f, 15.0f}, 0.0f}}, hillyLook(), mesh);
  ASSERT_GT(mesh.chunks.size(), 4u);
  ASSERT_GT(mesh.farChunks.size(), 4u);
  uint32_t next = 0;
  for (const auto* list : {&mesh.chunks, &mesh.farChunks})
    for (const GroundChunk& c : *list) {
      EXPECT_EQ(c.first, next);  // in order, the far land last, no gaps, no overlaps
      next += c.count;
      EXPECT_LE(c.max.x - c.min.x, GroundChunkSize + LandCell);
      EXPECT_LE(c.max.z - c.min.z, GroundChunkSize + LandCell);
      for (uint32_t i = c.first; i < c.first + c.count; ++i) {
        const glm::vec3 p = mesh.vertices[mesh.indices[i]].position;
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(p, c.min)) && glm::all(glm::lessThanEqual(p, c.max)));
        // What is drawn without the shadow map lies beyond the walls' shadows.
        if (list == &mesh.farChunks) {
          EXPECT_GE(std::max(std::abs(p.x) - 25.0f, std::abs(p.z) - 15.0f), LandShadowReach - LandCell);
        }
      }
    }
  EXPECT_EQ(next, mesh.indices.size());
}

TEST(GroundMesh, NoFloorNoGround) {
  GroundMesh mesh;
  BuildGround({{{-6.0f, -6.0f}, {6.0f, 6.0f}, 0.0f}}, GroundLook{}, mesh);
  ASSERT_FALSE(mesh.vertices.empty());
  // A new map without floors (the lobby) or with only empty ones clears the last map's ground.
  for (const std::vector<GroundSlab>& none :
       {std::vector<GroundSlab>{}, std::vector<GroundSlab>{{{3.0f, 3.0f}, {3.0f, 9.0f}, 0.0f}}}) {
    BuildGround(none, GroundLook{}, mesh);
    EXPECT_TRUE(mesh.vertices.empty());
    EXPECT_TRUE(mesh.indices.empty());
    EXPECT_TRUE(mesh.chunks.empty());
  }
}

}  // namespace
}  // namespace volley::desktop
