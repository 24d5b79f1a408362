// The ground mesh: the floors' checker, the land around them, and the chunks a frame draws.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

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

// The ground outside every footprint is drawn without the shadow map, so a footprint smaller
// than its shadow would cut the shadow off: each point of the shape, followed down the light to
// any ground height from the lowest up, must land inside it.
TEST(ShadowFootprint, HoldsTheWholeShadowOnAnyGroundBelow) {
  struct Case {
    const char* name;
    glm::mat4 model;
    glm::vec3 toLight;
  };
  const glm::mat4 one(1.0f);
  const glm::vec3 sun = glm::normalize(glm::vec3(0.3f, 1.0f, -0.45f));
  const Case cases[] = {
      {"upright box", glm::scale(glm::translate(one, {2.0f, 1.0f, -3.0f}), {0.6f, 2.0f, 0.6f}), sun},
      {"tilted long limb",
       glm::scale(glm::rotate(glm::translate(one, {-5.0f, 1.4f, 4.0f}), 0.7f, glm::normalize(glm::vec3(1, 0.3f, 0.5f))),
                  {0.2f, 1.5f, 0.2f}),
       sun},
      {"wall half sunk", glm::scale(glm::translate(one, {0.0f, 0.2f, 10.0f}), {30.0f, 1.0f, 1.0f}), sun},
      {"sun nearly overhead", glm::scale(glm::translate(one, {1.0f, 3.0f, 1.0f}), glm::vec3(0.5f)),
       glm::normalize(glm::vec3(0.01f, 1.0f, 0.0f))},
      {"low sun", glm::scale(glm::translate(one, {1.0f, 1.0f, 1.0f}), glm::vec3(0.5f)),
       glm::normalize(glm::vec3(-2.0f, 1.0f, 1.5f))},
  };
  const float low = -0.35f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    glm::vec2 lo, hi;
    ASSERT_TRUE(ShadowFootprint(c.model, c.toLight, low, lo, hi));
    for (int k = 0; k < 27; ++k) {
      const glm::vec3 unitPoint(static_cast<float>(k % 3) * 0.5f - 0.5f, static_cast<float>(k / 3 % 3) * 0.5f - 0.5f,
                                static_cast<float>(k / 9) * 0.5f - 0.5f);
      const glm::vec3 p(c.model * glm::vec4(unitPoint, 1.0f));
      for (float ground = low; ground <= p.y; ground += 0.1f) {
        const glm::vec3 s = p - c.toLight * ((p.y - ground) / c.toLight.y);
        EXPECT_TRUE(s.x >= lo.x && s.x <= hi.x && s.z >= lo.y && s.z <= hi.y)
            << "point " << k << " lands at " << s.x << ", " << s.z << " on ground at " << ground;
      }
    }
    // A footprint of the whole map for a limb would send every cell to the shadow map.
    if (c.toLight.y > 0.5f) {
      EXPECT_LT((hi.x - lo.x) * (hi.y - lo.y), 40.0f * 3.0f + 60.0f);
    }
  }
}

TEST(ShadowFootprint, NoneBelowTheGroundAllOfItWithTheSunAtTheHorizon) {
  const glm::mat4 sunk = glm::translate(glm::mat4(1.0f), {0.0f, -2.0f, 0.0f});
  glm::vec2 lo, hi;
  EXPECT_FALSE(ShadowFootprint(sunk, glm::vec3(0.0f, 1.0f, 0.0f), -0.35f, lo, hi));
  ASSERT_TRUE(ShadowFootprint(glm::mat4(1.0f), glm::normalize(glm::vec3(1.0f, 0.01f, 0.0f)), -0.35f, lo, hi));
  EXPECT_LT(lo.x, -1e6f);
  EXPECT_GT(hi.y, 1e6f);
}

}  // namespace
}  // namespace volley::desktop
