// The unit shapes every model is drawn with: back faces are culled, so a shape must be closed and
// wound outward, and the coarse shapes that stand in for the fine ones (small on screen, in the
// shadow map) must fill the same unit box for fewer triangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "platform/desktop/ShapeMeshes.h"

namespace volley::desktop {
namespace {

struct ShapeCase {
  UnitShape shape;
  const char* name;
  bool closed;
};

constexpr ShapeCase Shapes[] = {
    {UnitShape::Box, "Box", true},
    {UnitShape::Sphere, "Sphere", true},
    {UnitShape::Cylinder, "Cylinder", true},
    {UnitShape::SphereLow, "SphereLow", true},
    {UnitShape::CylinderLow, "CylinderLow", true},
    {UnitShape::Tube, "Tube", false},
    {UnitShape::SphereMid, "SphereMid", true},
    {UnitShape::BoxFront, "BoxFront", false},
};
static_assert(std::size(Shapes) == UnitShapeCount);

// Corners a rounding error apart (a ball's poles from each side) are one corner.
std::tuple<long, long, long> key(const glm::vec3& p) {
  return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

TEST(UnitShapes, ClosedWoundOutwardAndFillingTheUnitBox) {
  for (const ShapeCase& c : Shapes) {
    SCOPED_TRACE(c.name);
    const std::vector<glm::vec3> t = BuildUnitShape(c.shape);
    ASSERT_FALSE(t.empty());
    ASSERT_EQ(t.size() % 3, 0u);
    glm::vec3 lo(1e9f), hi(-1e9f);
    // Each directed edge once; a closed surface has every edge's reverse too.
    std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
    for (size_t i = 0; i < t.size(); i += 3) {
      const glm::vec3 n = glm::cross(t[i + 1] - t[i], t[i + 2] - t[i]);
      const glm::vec3 centre = (t[i] + t[i + 1] + t[i + 2]) / 3.0f;
      ASSERT_GT(glm::length(n), 1e-6f) << "degenerate triangle " << i / 3;
      // Every shape is convex about the origin: an outside faces away from it.
      ASSERT_GT(glm::dot(n, centre), 0.0f) << "triangle " << i / 3 << " faces in";
      for (int k = 0; k < 3; ++k) {
        lo = glm::min(lo, t[i + static_cast<size_t>(k)]);
        hi = glm::max(hi, t[i + static_cast<size_t>(k)]);
        ++edges[{key(t[i + static_cast<size_t>(k)]), key(t[i + static_cast<size_t>((k + 1) % 3)])}];
      }
    }
    // The round shapes' corners lie on the unit ball or circle, one of them on x (a polygon's
    // sides may fall short of ±0.5 on z), so a coarse stand-in is as wide and as tall.
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GE(lo[axis], -0.5f - 1e-5f) << "axis " << axis;
      EXPECT_LE(hi[axis], 0.5f + 1e-5f) << "axis " << axis;
      if (axis == 2) continue;
      EXPECT_NEAR(lo[axis], -0.5f, 1e-4f) << "axis " << axis;
      EXPECT_NEAR(hi[axis], 0.5f, 1e-4f) << "axis " << axis;
    }
    if (!c.closed) continue;
    for (const auto& [edge, count] : edges) {
      EXPECT_EQ(count, 1) << "an edge is used twice the same way";
      EXPECT_EQ(edges.count({edge.second, edge.first}), 1u) << "an open edge: a hole where the back shows";
    }
  }
}

TEST(UnitShapes, CoarseStandInsCostFewerTrianglesAndIndexingKeepsThem) {
  auto triangles = [](UnitShape s) { return BuildUnitShape(s).size() / 3; };
  EXPECT_LT(triangles(UnitShape::SphereLow), triangles(UnitShape::SphereMid));
  EXPECT_LT(triangles(UnitShape::SphereMid), triangles(UnitShape::Sphere));
  EXPECT_LT(triangles(UnitShape::CylinderLow), triangles(UnitShape::Cylinder));
  EXPECT_LT(triangles(UnitShape::Box), triangles(UnitShape::CylinderLow));
  for (const ShapeCase& c : Shapes) {
    SCOPED_TRACE(c.name);
    const std::vector<glm::vec3> t = BuildUnitShape(c.shape);
    const IndexedShape indexed = IndexTriangles(t);
    ASSERT_EQ(indexed.indices.size(), t.size());
    for (size_t i = 0; i < t.size(); ++i) ASSERT_EQ(indexed.vertices[indexed.indices[i]], t[i]);
    EXPECT_LT(indexed.vertices.size(), t.size() / 2);  // corners are shared, not repeated
  }
}

// The lit shapes carry each face's normal at its corners: a corner shared across an edge would
// smooth the facets over, and an inward normal would light a face from behind.
TEST(UnitShapes, FacetedCornersCarryTheirFacesOutwardNormal) {
  for (const ShapeCase& c : Shapes) {
    SCOPED_TRACE(c.name);
    const std::vector<glm::vec3> t = BuildUnitShape(c.shape);
    const FacetedShape f = FacetTriangles(t);
    ASSERT_EQ(f.indices.size(), t.size());
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
      const glm::vec3 face = glm::normalize(glm::cross(t[i + 1] - t[i], t[i + 2] - t[i]));
      const glm::vec3 centroid = (t[i] + t[i + 1] + t[i + 2]) / 3.0f;
      for (size_t k = 0; k < 3; ++k) {
        const FacetedShape::Corner& corner = f.vertices[f.indices[i + k]];
        ASSERT_EQ(corner.position, t[i + k]);
        EXPECT_GT(glm::dot(glm::normalize(corner.normal), face), 0.9999f) << "triangle " << i / 3;
        EXPECT_GT(glm::dot(corner.normal, centroid), 0.0f) << "triangle " << i / 3 << " faces inward";
      }
    }
    // Flat faces of two triangles share their diagonal's corners.
    EXPECT_LT(f.vertices.size(), t.size());
  }
  EXPECT_EQ(FacetTriangles(BuildUnitShape(UnitShape::Box)).vertices.size(), 24u);  // four per side
}

TEST(UnitShapes, FacetingADegenerateTriangleGivesAnUpwardNormal) {
  const glm::vec3 p(0.1f, 0.2f, 0.3f);
  const FacetedShape f = FacetTriangles({p, p, p, {0, 0, 0}, {1, 0, 0}});  // a stray corner left over
  ASSERT_EQ(f.indices.size(), 3u);
  EXPECT_EQ(f.vertices[f.indices[0]].normal, glm::vec3(0.0f, 1.0f, 0.0f));
}

// A small box drawn as its three front sides must show exactly the sides the whole box shows
// from there: placed by FaceToward, BoxFront's sides land on the box's sides that face the
// viewer, under rotation, scale and shear, whichever way the matrix turns.
TEST(UnitShapes, TheFrontSidesOfABoxAreTheOnesItShowsTheViewer) {
  const glm::mat4 one(1.0f);
  glm::mat4 sheared = glm::scale(one, {0.3f, 0.5f, 0.2f});
  sheared[1] += glm::vec4(0.15f, 0.0f, 0.1f, 0.0f);
  glm::mat4 mirrored = glm::scale(one, {-0.3f, 0.4f, 0.3f});
  const glm::mat4 models[] = {
      glm::scale(glm::translate(one, {3.0f, 0.2f, -1.0f}), {0.2f, 0.3f, 0.2f}),
      glm::scale(glm::rotate(glm::translate(one, {-2.0f, 0.4f, 5.0f}), 2.3f, glm::normalize(glm::vec3(0.2f, 1, -0.4f))),
                 {0.25f, 0.4f, 0.15f}),
      glm::translate(one, {1.0f, 0.0f, 1.0f}) * sheared,
      mirrored,
  };
  const glm::vec3 views[] = {glm::normalize(glm::vec3(0.1f, 0.8f, -0.6f)), glm::normalize(glm::vec3(0.7f, 0.3f, 0.6f)),
                             glm::normalize(glm::vec3(-0.2f, -0.9f, 0.4f))};
  const std::vector<glm::vec3> front = BuildUnitShape(UnitShape::BoxFront);
  ASSERT_EQ(front.size(), 18u);
  for (size_t m = 0; m < std::size(models); ++m)
    for (size_t v = 0; v < std::size(views); ++v) {
      SCOPED_TRACE("model " + std::to_string(m) + ", view " + std::to_string(v));
      const glm::mat4& model = models[m];
      const glm::mat4 placed = FaceToward(model, views[v]);
      // The centres of the sides the whole box shows: outward normals (inverse transpose) toward the viewer.
      const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(model)));
      std::vector<glm::vec3> shown;
      for (int axis = 0; axis < 3; ++axis)
        for (const float side : {-0.5f, 0.5f}) {
          glm::vec3 local(0.0f), n(0.0f);
          local[axis] = side;
          n[axis] = side;
          if (glm::dot(normals * n, views[v]) > 0.0f) shown.push_back(glm::vec3(model * glm::vec4(local, 1.0f)));
        }
      ASSERT_EQ(shown.size(), 3u);
      for (size_t f = 0; f < 3; ++f) {
        const glm::vec3 centre = (front[f * 6] + front[f * 6 + 2]) * 0.5f;
        const glm::vec3 at(placed * glm::vec4(centre, 1.0f));
        float nearest = 1e9f;
        for (const glm::vec3& s : shown) nearest = std::min(nearest, glm::length(s - at));
        EXPECT_LT(nearest, 1e-4f) << "side " << f << " lands on a side the box hides";
      }
    }
}

}  // namespace
}  // namespace volley::desktop
