// ShapeMeshes: the low-poly unit shapes every model is built from, as plain triangle lists.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace volley::desktop {

// Unit shapes centred on the origin, 1 unit across on every axis, wound counter-clockwise seen
// from outside. Faces are flat (the shader takes normals from the screen-space derivatives), so
// a vertex is just a position.
// The Low shapes have half the sides, for small things (bottles, particles) where the outline
// does not show the difference but the vertex count does.
// Tube is an open cylinder wall (no caps), for the ring around a Battle Royale map.
enum class UnitShape { Box = 0, Sphere = 1, Cylinder = 2, SphereLow = 3, CylinderLow = 4, Tube = 5 };
constexpr int UnitShapeCount = 6;

std::vector<glm::vec3> BuildUnitShape(UnitShape shape);

// The same triangles over shared corners, so each corner is transformed once per instance.
struct IndexedShape {
  std::vector<glm::vec3> vertices;
  std::vector<uint16_t> indices;
};
IndexedShape IndexTriangles(const std::vector<glm::vec3>& triangles);

}  // namespace volley::desktop
