// ShapeMeshes: the low-poly unit shapes every model is built from, as plain triangle lists.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace volley::desktop {

// Unit shapes centred on the origin, 1 unit across on every axis, wound counter-clockwise seen
// from outside. Faces are flat (the shader takes normals from the screen-space derivatives), so
// a vertex is just a position.
// The Low shapes have half the sides, for small things (bottles, particles) where the outline
// does not show the difference but the vertex count does.
// Tube is an open cylinder wall (no caps), for the ring around a Battle Royale map.
// BoxFront is the box's +x, +y and +z sides only: a box seen from one direction shows at most
// three sides, so a small box placed with FaceToward's matrix draws as the whole box does with
// half the triangles (drawn without back-face culling: the mirroring may turn its winding).
// SphereMid has the full ball's outline from above with fewer bands, for round parts a dozen
// pixels across (a fighter's head and hands from the match camera).
enum class UnitShape {
  Box = 0,
  Sphere = 1,
  Cylinder = 2,
  SphereLow = 3,
  CylinderLow = 4,
  Tube = 5,
  SphereMid = 6,
  BoxFront = 7
};
constexpr int UnitShapeCount = 8;

// `model` with each axis mirrored whose + side faces away from `toViewer` (a direction toward
// the viewer, world units): the unit box is symmetric, so the result places the same box with
// its +x, +y and +z sides the ones that face the viewer.
glm::mat4 FaceToward(const glm::mat4& model, const glm::vec3& toViewer);

std::vector<glm::vec3> BuildUnitShape(UnitShape shape);

// The same triangles over shared corners, so each corner is transformed once per instance.
struct IndexedShape {
  std::vector<glm::vec3> vertices;
  std::vector<uint16_t> indices;
};
IndexedShape IndexTriangles(const std::vector<glm::vec3>& triangles);

// The same triangles with each face's outward normal at its corners: corners are shared only
// within a flat face (a box's side, a ball's band quad), so the light can be worked out per
// corner and still show the flat facets. Degenerate triangles are kept, with an upward normal.
struct FacetedShape {
  struct Corner {
    glm::vec3 position{0.0f}, normal{0.0f, 1.0f, 0.0f};
    bool operator==(const Corner&) const = default;
  };
  std::vector<Corner> vertices;
  std::vector<uint16_t> indices;
};
FacetedShape FacetTriangles(const std::vector<glm::vec3>& triangles);

// A map floor: the rectangle (x, z) it covers and the height one walks on.
struct GroundSlab {
  glm::vec2 min{0.0f}, max{0.0f};
  float top = 0.0f;
  bool operator==(const GroundSlab&) const = default;
};

// How a world's ground looks: the floor's checker, the face of its edge, and the land around it.
struct GroundLook {
  glm::vec3 floor{0.56f, 0.70f, 0.45f}, floorAlt{0.52f, 0.66f, 0.42f};
  glm::vec3 edge{0.45f, 0.38f, 0.30f};  // the floor's sides, down to the land around
  glm::vec3 outer{0.43f, 0.56f, 0.34f}, outerAlt{0.37f, 0.50f, 0.30f};
  glm::vec3 accent{0.50f, 0.58f, 0.33f};  // patches of the land (dry grass, lava, ice…)
  float accentShare = 0.15f;              // roughly the share of the land they cover
  float drop = 0.05f;                     // how far below the floor the land lies (a cliff when large)
  float hills = 0.0f;                     // height of the rolling land further out
  bool operator==(const GroundLook&) const = default;
};

// The ground as one static mesh: each floor cell of the checker is its own quad (so the colour
// is a corner attribute and the fragment shader has no checker to work out), the floors' sides,
// and the land beyond them out to where the fog hides it, in cells whose colours vary. `haze` is
// the land's own fade into the fog by its distance from the nearest floor (0 on the floors).
// Quads are grouped into square chunks of the world so that a frame draws only those in view,
// and samples the shadow map only on those that a caster's shadow may reach.
// The land further from the floors than a wall's shadow reaches is in chunks of its own, which
// are drawn without the shadow map (it covers much of the screen near a map's edge).
struct GroundVertex {
  glm::vec3 position{0.0f}, color{0.0f}, normal{0.0f, 1.0f, 0.0f};
  float haze = 0.0f;
};
struct GroundChunk {
  glm::vec3 min{0.0f}, max{0.0f};  // bounds of its quads
  uint32_t first = 0, count = 0;   // its range of indices
};
struct GroundMesh {
  std::vector<GroundVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<GroundChunk> chunks;     // floors, their sides and the land next to them
  std::vector<GroundChunk> farChunks;  // the land beyond, after all of `chunks` in the indices
};
constexpr float GroundCell = 2.0f;         // the floor's checker cell, world units (as the old floor)
constexpr float LandCell = 2.0f;           // the land's cells around the floors
constexpr float LandMargin = 36.0f;        // how far the land reaches beyond each floor
constexpr float GroundChunkSize = 16.0f;   // the far land's chunks
constexpr float ShadowedChunkSize = 2.0f;  // the chunks that may take a shadow: a cell each
constexpr float LandShadowReach = 4.0f;    // from the floors' edges
// Replaces `out` with the ground of `slabs` (floors with no area are left out).
void BuildGround(const std::vector<GroundSlab>& slabs, const GroundLook& look, GroundMesh& out);

// Where on the ground the shadow of a unit shape placed by `model` may fall (x, z in `min`,
// `max`): its box and the box slid down the light (`toLight`, toward the sun) to the lowest
// ground, `groundLow`, with a margin for the shadow map's texels. Never smaller than the shadow
// (all the ground with the sun at the horizon); false when there is none (the shape lies below
// the ground).
bool ShadowFootprint(const glm::mat4& model, const glm::vec3& toLight, float groundLow, glm::vec2& min, glm::vec2& max);

}  // namespace volley::desktop
