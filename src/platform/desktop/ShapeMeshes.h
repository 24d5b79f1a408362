// ShapeMeshes: the low-poly unit shapes every model is built from, as plain triangle lists.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace volley::desktop {

// Unit shapes centred on the origin, 1 unit across on every axis, wound counter-clockwise seen
// from outside. Faces are flat (the shader takes normals from the screen-space derivatives), so
// a vertex is just a position.
enum class UnitShape { Box = 0, Sphere = 1, Cylinder = 2 };
constexpr int UnitShapeCount = 3;

std::vector<glm::vec3> BuildUnitShape(UnitShape shape);

}  // namespace volley::desktop
