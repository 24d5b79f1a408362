#include "platform/desktop/ShapeMeshes.h"

#include <cmath>

namespace volley::desktop {

namespace {

constexpr float Tau = 6.2831853f;

void quad(std::vector<glm::vec3>& v, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
  v.insert(v.end(), {a, b, c, a, c, d});
}

std::vector<glm::vec3> box() {
  std::vector<glm::vec3> v;
  const float h = 0.5f;
  quad(v, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});      // +z
  quad(v, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h});  // -z
  quad(v, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h});      // +x
  quad(v, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h});  // -x
  quad(v, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h});      // +y
  quad(v, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});  // -y
  return v;
}

// A latitude-longitude ball; 10 sides and 6 bands keep it low-poly but round in silhouette.
std::vector<glm::vec3> sphere(int sides, int bands) {
  const int Sides = sides, Bands = bands;
  auto at = [Sides, Bands](int side, int band) {
    const float lat = Tau * 0.5f * static_cast<float>(band) / static_cast<float>(Bands) - Tau * 0.25f;
    const float lon = Tau * static_cast<float>(side) / static_cast<float>(Sides);
    return glm::vec3(std::cos(lat) * std::cos(lon), std::sin(lat), -std::cos(lat) * std::sin(lon)) * 0.5f;
  };
  std::vector<glm::vec3> v;
  for (int b = 0; b < Bands; ++b)
    for (int s = 0; s < Sides; ++s) {
      const glm::vec3 p00 = at(s, b), p10 = at(s + 1, b), p01 = at(s, b + 1), p11 = at(s + 1, b + 1);
      if (b > 0) v.insert(v.end(), {p00, p10, p11});
      if (b < Bands - 1) v.insert(v.end(), {p00, p11, p01});
    }
  return v;
}

std::vector<glm::vec3> cylinder(int sides, bool caps = true) {
  const int Sides = sides;
  std::vector<glm::vec3> v;
  auto rim = [Sides](int side, float y) {
    const float a = Tau * static_cast<float>(side) / static_cast<float>(Sides);
    return glm::vec3(std::cos(a) * 0.5f, y, -std::sin(a) * 0.5f);
  };
  for (int s = 0; s < Sides; ++s) {
    const glm::vec3 b0 = rim(s, -0.5f), b1 = rim(s + 1, -0.5f), t0 = rim(s, 0.5f), t1 = rim(s + 1, 0.5f);
    quad(v, b0, b1, t1, t0);
    if (!caps) continue;
    v.insert(v.end(), {glm::vec3(0.0f, 0.5f, 0.0f), t0, t1});
    v.insert(v.end(), {glm::vec3(0.0f, -0.5f, 0.0f), b1, b0});
  }
  return v;
}

}  // namespace

std::vector<glm::vec3> BuildUnitShape(UnitShape shape) {
  switch (shape) {
    case UnitShape::Box:
      return box();
    case UnitShape::Sphere:
      return sphere(10, 6);
    case UnitShape::Cylinder:
      return cylinder(12);
    case UnitShape::SphereLow:
      return sphere(6, 4);
    case UnitShape::CylinderLow:
      return cylinder(6);
    case UnitShape::Tube:
      return cylinder(32, false);
  }
  return box();
}

IndexedShape IndexTriangles(const std::vector<glm::vec3>& triangles) {
  IndexedShape out;
  out.indices.reserve(triangles.size());
  for (const glm::vec3& p : triangles) {
    size_t i = 0;
    while (i < out.vertices.size() && out.vertices[i] != p) ++i;  // a few hundred corners at most
    if (i == out.vertices.size()) out.vertices.push_back(p);
    out.indices.push_back(static_cast<uint16_t>(i));
  }
  return out;
}

}  // namespace volley::desktop
