#include "platform/desktop/ShapeMeshes.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>
#include <utility>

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
    case UnitShape::BoxFront: {
      std::vector<glm::vec3> v = box();
      // The box's sides are +z, -z, +x, -x, +y, -y, six corners each.
      std::vector<glm::vec3> front(v.begin(), v.begin() + 6);
      front.insert(front.end(), v.begin() + 12, v.begin() + 18);
      front.insert(front.end(), v.begin() + 24, v.begin() + 30);
      return front;
    }
    case UnitShape::SphereMid:
      // The full ball's ten sides (its outline from above) over four bands; an even band count
      // keeps a ring of corners on the equator, so it is as wide as the ball.
      return sphere(10, 4);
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

FacetedShape FacetTriangles(const std::vector<glm::vec3>& triangles) {
  FacetedShape out;
  out.indices.reserve(triangles.size());
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const glm::vec3 face = glm::cross(triangles[t + 1] - triangles[t], triangles[t + 2] - triangles[t]);
    const float area = glm::length(face);
    // Coplanar neighbours give normals equal to rounding: snapped, so that they share corners.
    glm::vec3 n = area > 1e-9f ? face / area : glm::vec3(0.0f, 1.0f, 0.0f);
    n = glm::round(n * 4096.0f) / 4096.0f;
    for (size_t k = 0; k < 3; ++k) {
      const FacetedShape::Corner c{triangles[t + k], n};
      size_t i = 0;
      while (i < out.vertices.size() && !(out.vertices[i] == c)) ++i;  // a few hundred corners at most
      if (i == out.vertices.size()) out.vertices.push_back(c);
      out.indices.push_back(static_cast<uint16_t>(i));
    }
  }
  return out;
}

namespace {

// A quad of the ground before it is placed in its chunk.
struct GroundQuad {
  bool far = false;  // land out of reach of the walls' shadows
  std::pair<int, int> chunk;
  std::array<GroundVertex, 4> corners;
};

uint32_t hashCell(int x, int z) {
  uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(z) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

float unit(uint32_t h) { return static_cast<float>(h & 0xffffu) / 65535.0f; }

// Smooth value noise in 0 … 1 over a lattice of `cell` world units.
float valueNoise(float x, float z, float cell, int seed) {
  const float fx = x / cell, fz = z / cell;
  const int ix = static_cast<int>(std::floor(fx)), iz = static_cast<int>(std::floor(fz));
  float tx = fx - static_cast<float>(ix), tz = fz - static_cast<float>(iz);
  tx = tx * tx * (3.0f - 2.0f * tx);
  tz = tz * tz * (3.0f - 2.0f * tz);
  auto at = [seed](int a, int b) { return unit(hashCell(a + seed * 7919, b - seed * 104729)); };
  const float top = at(ix, iz) + (at(ix + 1, iz) - at(ix, iz)) * tx;
  const float bottom = at(ix, iz + 1) + (at(ix + 1, iz + 1) - at(ix, iz + 1)) * tx;
  return top + (bottom - top) * tz;
}

float smoothstep(float a, float b, float x) {
  const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Distance on the ground from (x, z) to the nearest floor; 0 on one.
float distanceToFloors(const std::vector<GroundSlab>& slabs, float x, float z) {
  float best = 1e9f;
  for (const GroundSlab& s : slabs) {
    const float dx = std::max({s.min.x - x, 0.0f, x - s.max.x});
    const float dz = std::max({s.min.y - z, 0.0f, z - s.max.y});
    best = std::min(best, std::sqrt(dx * dx + dz * dz));
  }
  return best;
}

bool insideAFloor(const std::vector<GroundSlab>& slabs, glm::vec2 lo, glm::vec2 hi) {
  for (const GroundSlab& s : slabs)
    if (lo.x >= s.min.x && lo.y >= s.min.y && hi.x <= s.max.x && hi.y <= s.max.y) return true;
  return false;
}

// The land beyond the shadows is drawn in large chunks; what may take a shadow in chunks of a
// cell, so that a frame can tell the few in a caster's shadow from the many that are not.
std::pair<int, int> chunkOf(float x, float z, bool far) {
  const float size = far ? GroundChunkSize : ShadowedChunkSize;
  return {static_cast<int>(std::floor(x / size)), static_cast<int>(std::floor(z / size))};
}

}  // namespace

void BuildGround(const std::vector<GroundSlab>& slabs, const GroundLook& look, GroundMesh& out) {
  out.vertices.clear();
  out.indices.clear();
  out.chunks.clear();
  out.farChunks.clear();
  std::vector<GroundSlab> floors;
  for (const GroundSlab& s : slabs)
    if (s.max.x > s.min.x && s.max.y > s.min.y) floors.push_back(s);
  if (floors.empty()) return;
  std::vector<GroundQuad> quads;
  auto flat = [&](glm::vec2 lo, glm::vec2 hi, float y, glm::vec3 color) {
    GroundQuad q;
    const glm::vec2 mid = (lo + hi) * 0.5f;
    q.chunk = chunkOf(mid.x, mid.y, false);
    const glm::vec2 at[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    for (size_t i = 0; i < 4; ++i) q.corners[i] = {{at[i].x, y, at[i].y}, color, {0.0f, 1.0f, 0.0f}, 0.0f};
    quads.push_back(q);
  };

  // The floors' checker, cut at each floor's edges.
  for (const GroundSlab& s : floors) {
    const int x0 = static_cast<int>(std::floor(s.min.x / GroundCell)),
              x1 = static_cast<int>(std::ceil(s.max.x / GroundCell));
    const int z0 = static_cast<int>(std::floor(s.min.y / GroundCell)),
              z1 = static_cast<int>(std::ceil(s.max.y / GroundCell));
    for (int cz = z0; cz < z1; ++cz)
      for (int cx = x0; cx < x1; ++cx) {
        const glm::vec2 lo(std::max(static_cast<float>(cx) * GroundCell, s.min.x),
                           std::max(static_cast<float>(cz) * GroundCell, s.min.y));
        const glm::vec2 hi(std::min(static_cast<float>(cx + 1) * GroundCell, s.max.x),
                           std::min(static_cast<float>(cz + 1) * GroundCell, s.max.y));
        if (hi.x <= lo.x || hi.y <= lo.y) continue;
        flat(lo, hi, s.top, ((cx + cz) & 1) == 0 ? look.floor : look.floorAlt);
      }
  }

  // The land: a grid around each floor; cells wholly under a floor are left out. Its height is a
  // function of the position alone, so that neighbouring cells meet without cracks.
  const float base = floors.front().top - look.drop;
  auto height = [&](float x, float z) {
    const float rise = smoothstep(5.0f, 18.0f, distanceToFloors(floors, x, z));
    const float wave = 0.5f + 0.5f * std::sin(x * 0.21f + std::cos(z * 0.17f) * 1.3f) * std::cos(z * 0.19f - x * 0.07f);
    return base + look.hills * rise * wave;
  };
  // Colours flow over the land (two shades, and patches of the accent), so it reads as ground
  // and not as tiles.
  auto landColor = [&](float x, float z) {
    glm::vec3 c = glm::mix(look.outer, look.outerAlt, valueNoise(x, z, 7.0f, 1));
    const float patch = valueNoise(x, z, 9.0f, 2);
    const float edge = 1.0f - look.accentShare;
    return glm::mix(c, look.accent, smoothstep(edge, std::min(edge + 0.12f, 1.0f), patch));
  };
  auto landCorner = [&](float x, float z) {
    const float e = 0.5f;
    const glm::vec3 n =
        glm::normalize(glm::vec3(height(x - e, z) - height(x + e, z), 2.0f * e, height(x, z - e) - height(x, z + e)));
    const float haze = smoothstep(3.0f, 34.0f, distanceToFloors(floors, x, z)) * 0.8f;
    return GroundVertex{{x, height(x, z), z}, landColor(x, z), n, haze};
  };
  // The land in blocks of two by two cells, each block once however many floors reach it. A block
  // wholly out of the walls' shadows is one coarse quad: it is far, flat near its inner edge (so
  // its long sides meet the fine cells without a crack), and every triangle less is set up by
  // the main thread each frame.
  const float block = LandCell * 2.0f;
  std::map<std::pair<int, int>, bool> landBlocks;
  for (const GroundSlab& s : floors) {
    const int x0 = static_cast<int>(std::floor((s.min.x - LandMargin) / block));
    const int x1 = static_cast<int>(std::ceil((s.max.x + LandMargin) / block));
    const int z0 = static_cast<int>(std::floor((s.min.y - LandMargin) / block));
    const int z1 = static_cast<int>(std::ceil((s.max.y + LandMargin) / block));
    for (int bz = z0; bz < z1; ++bz)
      for (int bx = x0; bx < x1; ++bx) landBlocks.emplace(std::make_pair(bx, bz), true);
  }
  auto landQuad = [&](glm::vec2 lo, glm::vec2 hi, bool far) {
    GroundQuad q;
    q.chunk = chunkOf((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, far);
    q.corners = {landCorner(lo.x, lo.y), landCorner(hi.x, lo.y), landCorner(hi.x, hi.y), landCorner(lo.x, hi.y)};
    q.far = far;
    quads.push_back(q);
  };
  for (const auto& [cell, unused] : landBlocks) {
    const glm::vec2 lo(static_cast<float>(cell.first) * block, static_cast<float>(cell.second) * block);
    const glm::vec2 hi = lo + glm::vec2(block);
    if (insideAFloor(floors, lo, hi)) continue;
    const glm::vec2 mid = (lo + hi) * 0.5f;
    if (distanceToFloors(floors, mid.x, mid.y) > LandShadowReach + block) {
      landQuad(lo, hi, true);
      continue;
    }
    for (int k = 0; k < 4; ++k) {
      const glm::vec2 a = lo + glm::vec2(static_cast<float>(k & 1), static_cast<float>(k >> 1)) * LandCell;
      const glm::vec2 z = a + glm::vec2(LandCell);
      if (insideAFloor(floors, a, z)) continue;
      const glm::vec2 c = (a + z) * 0.5f;
      landQuad(a, z, distanceToFloors(floors, c.x, c.y) > LandShadowReach);
    }
  }

  // Each floor's four sides, from its top down below the land, facing out.
  for (const GroundSlab& s : floors) {
    const float bottom = std::min(s.top, base) - 0.3f;
    const glm::vec3 corner[4] = {
        {s.min.x, 0.0f, s.min.y}, {s.max.x, 0.0f, s.min.y}, {s.max.x, 0.0f, s.max.y}, {s.min.x, 0.0f, s.max.y}};
    const glm::vec3 outward[4] = {{0.0f, 0.0f, -1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {-1.0f, 0.0f, 0.0f}};
    for (size_t i = 0; i < 4; ++i) {
      // In pieces of a cell, so that each lies in one chunk.
      const glm::vec3 from = corner[i], to = corner[(i + 1) % 4];
      const int pieces = std::max(1, static_cast<int>(std::ceil(glm::length(to - from) / GroundCell)));
      for (int k = 0; k < pieces; ++k) {
        const glm::vec3 a = glm::mix(from, to, static_cast<float>(k) / static_cast<float>(pieces));
        const glm::vec3 b = glm::mix(from, to, static_cast<float>(k + 1) / static_cast<float>(pieces));
        GroundQuad q;
        q.chunk = chunkOf((a.x + b.x) * 0.5f, (a.z + b.z) * 0.5f, false);
        q.corners = {GroundVertex{{a.x, s.top, a.z}, look.edge, outward[i], 0.0f},
                     GroundVertex{{a.x, bottom, a.z}, look.edge, outward[i], 0.0f},
                     GroundVertex{{b.x, bottom, b.z}, look.edge, outward[i], 0.0f},
                     GroundVertex{{b.x, s.top, b.z}, look.edge, outward[i], 0.0f}};
        quads.push_back(q);
      }
    }
  }

  std::stable_sort(quads.begin(), quads.end(), [](const GroundQuad& a, const GroundQuad& b) {
    return std::tie(a.far, a.chunk) < std::tie(b.far, b.chunk);
  });
  out.vertices.reserve(quads.size() * 4);
  out.indices.reserve(quads.size() * 6);
  for (size_t i = 0; i < quads.size(); ++i) {
    std::vector<GroundChunk>& list = quads[i].far ? out.farChunks : out.chunks;
    if (i == 0 || quads[i].chunk != quads[i - 1].chunk || quads[i].far != quads[i - 1].far) {
      GroundChunk c;
      c.first = static_cast<uint32_t>(out.indices.size());
      c.min = glm::vec3(1e9f);
      c.max = glm::vec3(-1e9f);
      list.push_back(c);
    }
    GroundChunk& c = list.back();
    const uint32_t v = static_cast<uint32_t>(out.vertices.size());
    for (const GroundVertex& corner : quads[i].corners) {
      out.vertices.push_back(corner);
      c.min = glm::min(c.min, corner.position);
      c.max = glm::max(c.max, corner.position);
    }
    // Both triangles turn the same way as the unit shapes' outsides (seen from above, or from outside).
    for (const uint32_t k : {0u, 3u, 2u, 0u, 2u, 1u}) out.indices.push_back(v + k);
    c.count += 6;
  }
}

bool ShadowFootprint(const glm::mat4& model, const glm::vec3& toLight, float groundLow, glm::vec2& min,
                     glm::vec2& max) {
  const glm::vec3 c(model[3]);
  if (toLight.y < 0.05f) {
    // A sun at the horizon: shadows without end, so all the ground may be in one.
    min = glm::vec2(-1e30f);
    max = glm::vec2(1e30f);
    return true;
  }
  const glm::vec3 half =
      0.5f * (glm::abs(glm::vec3(model[0])) + glm::abs(glm::vec3(model[1])) + glm::abs(glm::vec3(model[2])));
  const glm::vec3 lo = c - half, hi = c + half;
  if (hi.y < groundLow) return false;
  // Every point of the box lands within its top's slide of where it stands.
  const glm::vec2 d = -glm::vec2(toLight.x, toLight.z) / toLight.y * (hi.y - groundLow);
  constexpr float Margin = 0.25f;  // five texels of a match's shadow map
  const glm::vec2 a(lo.x, lo.z), b(hi.x, hi.z);
  min = glm::min(a, a + d) - Margin;
  max = glm::max(b, b + d) + Margin;
  return true;
}

glm::mat4 FaceToward(const glm::mat4& model, const glm::vec3& toViewer) {
  // Side +i faces outward along the inverse transpose's column i, which points as the cross of
  // the other two columns does over the determinant: right under any scale or shear.
  glm::mat4 m = model;
  const glm::vec3 c[3] = {glm::vec3(model[0]), glm::vec3(model[1]), glm::vec3(model[2])};
  const float det = glm::dot(c[0], glm::cross(c[1], c[2]));
  for (int i = 0; i < 3; ++i) {
    const glm::vec3 outward = glm::cross(c[(i + 1) % 3], c[(i + 2) % 3]) * det;
    if (glm::dot(outward, toViewer) < 0.0f) m[i] = -m[i];
  }
  return m;
}

}  // namespace volley::desktop
