// NavMesh: builds a single-tile Recast mesh from boxes and cylinders and answers Detour queries.
//
// Sections: build context and owners · floor geometry · Build · queries.
#include "platform/navigation/NavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourNode.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/TimeShare.h"

namespace volley::navigation {

// The key is the exact bytes of the input and settings, not a hash of them, so no collision can
// hand one map another's mesh.
struct NavMesh::Packed {
  // The serialised input and settings, as inputKey writes them.
  std::vector<unsigned char> key;
  // Detour's tile data before any mesh has linked it. It has to stay unmodified, since adopt
  // copies it for each mesh and `hash` was taken from it.
  std::vector<unsigned char> data;
  NavMeshStats stats;
  uint64_t hash = 0;  // of data
};

namespace {

// ---------------------------------------------------------------- build context and owners

// Keeps the first error Recast reports, so a failed build can say why.
class BuildContext : public rcContext {
 public:
  // Logging is on so that doLog gets called; timing is off, as nothing here reads it.
  BuildContext() : rcContext(true) { enableTimer(false); }
  std::string firstError;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR && firstError.empty() && msg && len > 0)
      firstError.assign(msg, static_cast<size_t>(len));
  }
};

// Recast and Detour objects come from the libraries' own allocators, so this deleter and those
// below each call the matching free function, which plain delete would bypass.
struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
struct NavMeshDeleter {
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct QueryDeleter {
  void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};

constexpr unsigned short WalkFlag = 0x01;  // every walkable polygon; queries include only these
// At a cell size of 0.25 m this allows a square of 1024 m a side.
constexpr int MaxGridCells = 4096 * 4096;  // a bigger grid would take seconds and hundreds of MB
constexpr float PlanarEpsilon = 1e-4f;     // metres of float slack on distance limits

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The box's corners on the ground plane, turned by its yaw, counter-clockwise seen from above.
std::array<glm::vec3, 4> footprint(const NavBox& box, float y) {
  // At 90 degrees c is 0 and s is 1, so a box with half extents 2 by 1 ends up reaching 1 along x
  // and 2 along z. The corners come out in ring order, which appendBox's face table and the convex
  // polygon of an obstacle both rely on.
  const float yaw = glm::radians(box.yawDegrees);
  const float c = std::cos(yaw), s = std::sin(yaw);
  // Yaw turns +z toward +x, as a transform's Euler y does.
  const glm::vec3 ax(c, 0.0f, -s), az(s, 0.0f, c);
  const glm::vec3 hx = ax * box.halfExtents.x, hz = az * box.halfExtents.z;
  const glm::vec3 mid(box.center.x, y, box.center.z);
  return {mid - hx - hz, mid - hx + hz, mid + hx + hz, mid + hx - hz};
}

// ---------------------------------------------------------------- floor geometry

// Appends the twelve triangles of a floor box, each facing outward, so that its top is walkable
// and its sides stand as walls against lower floors.
void appendBox(const NavBox& box, std::vector<float>& verts, std::vector<int>& tris) {
  const float bottom = box.center.y - box.halfExtents.y, top = box.center.y + box.halfExtents.y;
  const auto lo = footprint(box, bottom), hi = footprint(box, top);
  // Indices count on from what earlier boxes appended. The lower ring takes 0 to 3 and the upper
  // ring 4 to 7, each upper corner numbered four above the one beneath it, which is how the face
  // table names them.
  const int base = static_cast<int>(verts.size() / 3);
  for (const auto* ring : {&lo, &hi})
    for (const glm::vec3& v : *ring) verts.insert(verts.end(), {v.x, v.y, v.z});
  static constexpr int faces[6][4] = {{4, 5, 6, 7}, {0, 1, 2, 3}, {0, 1, 5, 4},
                                      {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  const glm::vec3 center = box.center;
  auto vert = [&](int i) {
    const float* p = &verts[static_cast<size_t>(base + i) * 3];
    return glm::vec3(p[0], p[1], p[2]);
  };
  for (const auto& f : faces) {
    for (int t = 0; t < 2; ++t) {
      // Splits the quad into a fan from its first corner: 4, 5, 6, 7 gives 4-5-6 and 4-6-7.
      int a = f[0], b = f[1 + t], c = f[2 + t];
      const glm::vec3 va = vert(a), vb = vert(b), vc = vert(c);
      const glm::vec3 n = glm::cross(vb - va, vc - va);
      // Seen from the centre of a box each face lies outward, so a normal pointing against that
      // direction means the winding is inside out. Recast judges walkability by the normal's
      // upward part, so a top wound the wrong way would not be walkable.
      if (glm::dot(n, (va + vb + vc) / 3.0f - center) < 0) std::swap(b, c);
      tris.insert(tris.end(), {base + a, base + b, base + c});
    }
  }
}

// Returns the reason for refusal, or an empty string when all is in range. The lower limits on
// cell size and cell height keep zero out of Build's divisions.
std::string checkSettings(const NavSettings& s) {
  // Written as a negated range test so that NaN, for which both comparisons are false, counts as
  // bad.
  auto bad = [](float v, float lo, float hi) { return !(v >= lo && v <= hi); };
  if (bad(s.cellSize, 0.02f, 1.0f)) return "cell size out of range [0.02, 1]";
  if (bad(s.cellHeight, 0.02f, 1.0f)) return "cell height out of range [0.02, 1]";
  if (bad(s.agentRadius, 0.0f, 10.0f)) return "agent radius out of range [0, 10]";
  // At least one cell high, so walkableHeight never becomes 0. The climb is in turn limited by
  // this height.
  if (bad(s.agentHeight, s.cellHeight, 20.0f)) return "agent height out of range";
  if (bad(s.agentMaxClimb, 0.0f, s.agentHeight)) return "agent climb out of range";
  if (bad(s.agentMaxSlope, 0.0f, 89.9f)) return "agent slope out of range [0, 90)";
  if (bad(s.regionMinSize, 0.0f, 1000.0f) || bad(s.regionMergeSize, 0.0f, 1000.0f)) return "region sizes out of range";
  if (bad(s.edgeMaxLength, 0.0f, 1000.0f) || bad(s.edgeMaxError, 0.1f, 100.0f)) return "edge settings out of range";
  if (bad(s.detailSampleDistance, 0.0f, 100.0f) || bad(s.detailSampleMaxError, 0.0f, 100.0f))
    return "detail settings out of range";
  if (s.maxSearchNodes < 16 || s.maxSearchNodes > 65535) return "search nodes out of range";
  return {};
}

// Copies raw bytes, so floats are compared bit for bit: 0.0 and -0.0 make different keys, which
// costs a rebuild but never gives a wrong mesh.
template <class T>
void appendBytes(std::vector<unsigned char>& out, const T& v) {
  const size_t at = out.size();
  out.resize(at + sizeof v);
  std::memcpy(out.data() + at, &v, sizeof v);
}

// Fields are added one by one, so the key holds just their values and no struct padding. A new
// setting or shape field that affects the mesh must be added here too, or findPacked and LoadBaked
// would hand out a mesh made with another value. Baked files hold these bytes, so changing the
// fields or their order leaves existing entries unmatched.
std::vector<unsigned char> inputKey(const NavBuildInput& input, const NavSettings& s) {
  std::vector<unsigned char> key;
  key.reserve(64 + (input.floors.size() + input.obstacleBoxes.size()) * sizeof(NavBox) +
              input.obstacleCylinders.size() * sizeof(NavCylinder));
  appendBytes(key, NavMesh::FormatVersion);
  for (float v :
       {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight, s.regionMinSize,
        s.regionMergeSize, s.edgeMaxLength, s.edgeMaxError, s.detailSampleDistance, s.detailSampleMaxError})
    appendBytes(key, v);
  appendBytes(key, s.maxSearchNodes);
  auto box = [&](const NavBox& b) {
    for (float v :
         {b.center.x, b.center.y, b.center.z, b.halfExtents.x, b.halfExtents.y, b.halfExtents.z, b.yawDegrees})
      appendBytes(key, v);
  };
  // The counts mark where each list ends: without them a box given as a floor and the same box
  // given as an obstacle would produce equal bytes.
  appendBytes(key, input.floors.size());
  for (const NavBox& b : input.floors) box(b);
  appendBytes(key, input.obstacleBoxes.size());
  for (const NavBox& b : input.obstacleBoxes) box(b);
  appendBytes(key, input.obstacleCylinders.size());
  for (const NavCylinder& c : input.obstacleCylinders)
    for (float v : {c.base.x, c.base.y, c.base.z, c.radius, c.height}) appendBytes(key, v);
  return key;
}

// The arithmetic wraps modulo 2^64, and an empty range returns the start value. Both hashes of a
// baked entry come from here, so changing a constant would leave files baked earlier without a
// match.
uint64_t fnv1a(const unsigned char* p, size_t n) {
  uint64_t hash = 1469598103934665603ull;
  for (size_t i = 0; i < n; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
  return hash;
}

// Repeated matches on one map never rebuild. Few entries (one per map and variant); a list keeps the order of first
// use.
std::vector<std::shared_ptr<const NavMesh::Packed>>& processCache() {
  static std::vector<std::shared_ptr<const NavMesh::Packed>> cache;
  return cache;
}

std::shared_ptr<const NavMesh::Packed> findPacked(const std::vector<unsigned char>& key) {
  for (const auto& p : processCache())
    if (p->key == key) return p;
  return nullptr;
}

}  // namespace

struct NavMesh::Impl {
  std::shared_ptr<const Packed> packed;  // what the mesh was made of
  // Declared before `query` so that destruction, which runs in reverse order, frees the query
  // while the mesh it points to still exists.
  std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
  dtQueryFilter filter;
  NavMeshStats stats;
  uint64_t hash = 0;
  // Query scratch, kept here so that queries allocate nothing. mutable: queries are const.
  mutable std::array<dtPolyRef, MaxPathPolygons> polys{};
  // Three floats per corner. A path search overwrites this scratch and the query's node pool, so
  // queries on one NavMesh must not overlap.
  mutable std::array<float, MaxCorners * 3> straight{};
};

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {
  // Build gives walkable polygons this flag; the filter passes over a polygon whose flags are 0.
  impl_->filter.setIncludeFlags(WalkFlag);
  impl_->filter.setExcludeFlags(0);
}

NavMesh::~NavMesh() = default;

// One instance for the whole process, made on the first call. The pointer is never null, so
// IsBuilt is what tells whether there is a mesh.
NavMesh* NavMesh::Current() {
  static NavMesh current;
  return &current;
}

// The query goes before the mesh it refers to. settings_ and the process cache are not touched, so
// a cleared mesh can be brought back from the cache.
void NavMesh::Clear() {
  impl_->packed.reset();
  impl_->query.reset();
  impl_->mesh.reset();
  impl_->stats = {};
  impl_->hash = 0;
}

bool NavMesh::IsBuilt() const { return impl_->query != nullptr; }
NavMeshStats NavMesh::Stats() const { return impl_->stats; }
uint64_t NavMesh::StateHash() const { return impl_->hash; }

// ---------------------------------------------------------------- Build

bool NavMesh::Build(const NavBuildInput& input, const NavSettings& settings, std::string* error) {
  // The old mesh goes first, so a failed build leaves no mesh rather than one from other input.
  Clear();
  // adopt reads maxSearchNodes from settings_, so this has to come before it.
  settings_ = settings;
  std::vector<unsigned char> key = inputKey(input, settings);
  auto fail = [&](const std::string& why) {
    const std::string text = "NavMesh: build failed: " + why;
    engine::Log::warning(text);
    if (error) *error = text;
    Clear();
    return false;
  };
  // Entries reach the cache only once adopt has accepted them, so a hit skips the validation and
  // the whole Recast run.
  if (std::shared_ptr<const Packed> known = findPacked(key)) {
    const std::string why = adopt(std::move(known));
    return why.empty() || fail(why);
  }
  if (const std::string why = checkSettings(settings); !why.empty()) return fail(why);
  if (input.floors.empty()) return fail("no walkable floor");
  for (const NavBox& f : input.floors)
    if (!finite(f.center) || !finite(f.halfExtents) || !std::isfinite(f.yawDegrees) || f.halfExtents.x < 0 ||
        f.halfExtents.y < 0 || f.halfExtents.z < 0)
      return fail("a floor box is not a finite box");

  // Geometry and bounds of the floors; obstacles outside them change nothing.
  std::vector<float> verts;
  std::vector<int> tris;
  for (const NavBox& f : input.floors) appendBox(f, verts, tris);
  // Recast stands the surface on the top of the voxel a height falls in, up to a cell too high.
  // Lowering the geometry by half a cell and starting the grid on a whole cell turns that into
  // rounding to the nearest cell, so tops at whole cells (our floors at y = 0) come out exact.
  for (size_t i = 1; i < verts.size(); i += 3) verts[i] -= settings.cellHeight * 0.5f;
  float bmin[3], bmax[3];
  rcCalcBounds(verts.data(), static_cast<int>(verts.size() / 3), bmin, bmax);
  // Rounds down to a whole cell and leaves one spare below. With cells 0.25 high and a floor from
  // -1 to 0, the lowered box spans -1.125 to -0.125; -1.125 / 0.25 is -4.5, which gives -5, then
  // -6, so the grid starts at -1.5. The top lies 5.5 cells up, is rounded to 6 and lands on 0
  // again.
  bmin[1] = (std::floor(bmin[1] / settings.cellHeight) - 1.0f) * settings.cellHeight;
  // Headroom above the highest floor, so the agent's clearance is measured against open sky.
  bmax[1] += settings.agentHeight + settings.cellHeight;
  // One empty cell on each side in x and z, so the floors' edges lie inside the grid.
  for (int i : {0, 2}) {
    bmin[i] -= settings.cellSize;
    bmax[i] += settings.cellSize;
  }

  rcConfig cfg{};
  cfg.cs = settings.cellSize;
  cfg.ch = settings.cellHeight;
  cfg.walkableSlopeAngle = settings.agentMaxSlope;
  // Height and radius round up and climb rounds down, so the rounding errs on the strict side.
  // With cells of 0.25 m both ways, a height of 1.8 gives 8 cells, a climb of 0.4 gives 1 and a
  // radius of 0.6 gives 3.
  cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(settings.edgeMaxLength / cfg.cs);
  cfg.maxSimplificationError = settings.edgeMaxError;
  // The setting is the side of a square in cells, while Recast wants an area: 8 becomes 64.
  cfg.minRegionArea = static_cast<int>(settings.regionMinSize * settings.regionMinSize);
  cfg.mergeRegionArea = static_cast<int>(settings.regionMergeSize * settings.regionMergeSize);
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  // Recast takes 0 as no extra height samples. From 0.9 up the setting counts cells and is turned
  // into metres here.
  cfg.detailSampleDist = settings.detailSampleDistance < 0.9f ? 0 : cfg.cs * settings.detailSampleDistance;
  cfg.detailSampleMaxError = cfg.ch * settings.detailSampleMaxError;
  rcVcopy(cfg.bmin, bmin);
  rcVcopy(cfg.bmax, bmax);
  // Counted in double and tested before rcCalcGridSize, whose results are int: very wide floors
  // could otherwise overflow the conversion or the product.
  const double cellsX = std::ceil((bmax[0] - bmin[0]) / cfg.cs);
  const double cellsZ = std::ceil((bmax[2] - bmin[2]) / cfg.cs);
  if (cellsX * cellsZ > MaxGridCells || cellsX >= 65535 || cellsZ >= 65535)
    return fail("the floors are too large for the cell size");
  if ((bmax[1] - bmin[1]) / cfg.ch >= 65535) return fail("the floors are too tall for the cell height");
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  BuildContext ctx;
  // The Recast steps only return false; the reason comes from the first error `ctx` caught, if
  // there was one.
  auto recastFail = [&](const char* step) {
    return fail(std::string(step) + (ctx.firstError.empty() ? "" : ": " + ctx.firstError));
  };

  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return recastFail("heightfield");
  const int triCount = static_cast<int>(tris.size() / 3);
  // Triangles start as unwalkable and only those within the slope limit get marked, so sides and
  // undersides are rasterized as solid but not walked on.
  std::vector<unsigned char> areas(static_cast<size_t>(triCount), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), static_cast<int>(verts.size() / 3), tris.data(),
                          triCount, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(), areas.data(), triCount,
                            *solid, cfg.walkableClimb))
    return recastFail("rasterizing the floors");
  // The order matters: the first pass makes low steps within the climb walkable, and the next two
  // then take away spans at ledges and spans without headroom, including ones the first pass
  // added.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return recastFail("compact heightfield");
  solid.reset();

  // Obstacles block the floor below them down to an agent's height, so an agent can neither
  // stand in them nor walk under anything lower than itself. They are cut out before erosion, so
  // the agent's radius is kept from them as from the floor's edges.
  const float below = settings.agentHeight + settings.cellHeight * 0.5f;
  for (const NavBox& o : input.obstacleBoxes) {
    // An obstacle with NaN or infinite numbers is skipped, while a floor with them fails the
    // build.
    if (!finite(o.center) || !finite(o.halfExtents) || !std::isfinite(o.yawDegrees)) continue;
    const auto corners = footprint(o, 0.0f);
    float poly[12];
    for (int i = 0; i < 4; ++i) {
      poly[i * 3 + 0] = corners[static_cast<size_t>(i)].x;
      poly[i * 3 + 1] = 0.0f;
      poly[i * 3 + 2] = corners[static_cast<size_t>(i)].z;
    }
    // With an agent of 2 m and cells 0.25 m high, `below` is 2.125. A box from 2.5 to 3.5 then
    // blocks heights 0.375 to 3.5: a floor at 1, with 1.5 m of room, is cut, and one at 0 stays.
    rcMarkConvexPolyArea(&ctx, poly, 4, o.center.y - o.halfExtents.y - below, o.center.y + o.halfExtents.y,
                         RC_NULL_AREA, *chf);
  }
  for (const NavCylinder& o : input.obstacleCylinders) {
    if (!finite(o.base) || !std::isfinite(o.radius) || !std::isfinite(o.height) || o.radius <= 0) continue;
    const float pos[3] = {o.base.x, o.base.y - below, o.base.z};
    // The base moved down by `below`, so the height grows by the same amount and the top stays
    // where it was.
    rcMarkCylinderArea(&ctx, pos, o.radius, std::max(0.0f, o.height) + below, RC_NULL_AREA, *chf);
  }

  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return recastFail("eroding");
  // The regions are grown from this distance field, so it must come after the last change to the
  // walkable areas.
  if (!rcBuildDistanceField(&ctx, *chf)) return recastFail("distance field");
  // The border size is 0 because the mesh is a single tile with no neighbours to line up with.
  if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return recastFail("regions");

  // From here cells turn into shapes: region outlines, then convex polygons, then a triangle mesh
  // that adds height detail.
  std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
    return recastFail("contours");
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return recastFail("polygons");
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
  // Heights are sampled from the compact field, which is why `chf` has to live until this step.
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return recastFail("detail mesh");
  chf.reset();
  cset.reset();
  if (pmesh->npolys == 0) return fail("no walkable surface is left once the agent's radius is kept");
  // Detour indexes vertices with 16 bits; testing here gives a clearer reason than a refusal while
  // packing.
  if (pmesh->nverts >= 0xffff) return fail("too many vertices");
  // Recast leaves the flags to the caller, and without WalkFlag the query filter would reject each
  // polygon.
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? WalkFlag : 0;

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // Metres here, unlike the cell counts in cfg.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentMaxClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  // The bounding-volume tree speeds up the nearest-polygon look-up that the queries start with.
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) return fail("packing the mesh data");

  auto packed = std::make_shared<Packed>();
  packed->key = std::move(key);
  // The bytes come from Detour's allocator, so they are copied into our vector and released with
  // dtFree.
  packed->data.assign(data, data + dataSize);
  dtFree(data);
  // Hashed before Detour links the tile, as the packed data is exactly what the input determines.
  packed->hash = fnv1a(packed->data.data(), packed->data.size());
  packed->stats = {pmesh->npolys, pmesh->nverts, cfg.width, cfg.height};
  // adopt gets a copy of the pointer and the cache gets it only after success, so data that Detour
  // refuses is not offered again.
  if (const std::string why = adopt(packed); !why.empty()) return fail(why);
  processCache().push_back(std::move(packed));
  return true;
}

// Turns packed data into a live mesh and query, and returns the failing step or an empty string.
// `packed` is taken by value because Clear drops impl_->packed, which may be the same object.
// Nothing is stored in impl_ until both are initialised, so a failure leaves this mesh cleared.
std::string NavMesh::adopt(std::shared_ptr<const Packed> packed) {
  Clear();
  // Detour writes the tile's links into its data, so every mesh owns a copy.
  const int size = static_cast<int>(packed->data.size());
  auto* data = static_cast<unsigned char*>(dtAlloc(packed->data.size(), DT_ALLOC_PERM));
  if (!data) return "out of memory";
  std::memcpy(data, packed->data.data(), packed->data.size());
  std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh(dtAllocNavMesh());
  if (!mesh) {
    dtFree(data);
    return "out of memory";
  }
  // With DT_TILE_FREE_DATA the mesh owns the buffer, but only once init succeeds: after a failure
  // it must be freed here, after a success it must not.
  if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return "initialising the mesh";
  }
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
  // On failure the locals clean up, the query before the mesh, and the mesh frees the tile data.
  if (!query || dtStatusFailed(query->init(mesh.get(), settings_.maxSearchNodes))) {
    return "initialising the query";
  }

  impl_->stats = packed->stats;
  impl_->hash = packed->hash;
  impl_->packed = std::move(packed);
  impl_->mesh = std::move(mesh);
  impl_->query = std::move(query);
  return {};
}

// ---------------------------------------------------------------- process builds and baked files

bool NavMesh::UseBuilt(const NavBuildInput& input, const NavSettings& settings) {
  // Looks before clearing, so a miss leaves the present mesh and settings alone. Unlike Build,
  // this neither runs Recast nor logs.
  std::shared_ptr<const Packed> known = findPacked(inputKey(input, settings));
  if (!known) return false;
  Clear();
  settings_ = settings;
  return adopt(std::move(known)).empty();
}

// Meshes in use share ownership of their packed data, so they keep working.
void NavMesh::ForgetBuilds() { processCache().clear(); }

std::shared_ptr<const NavMesh::Packed> NavMesh::PackedData() const { return impl_->packed; }

// A baked file: "VNAVMESH", u32 format version, u32 entry count, then per entry u64 hash of the
// key, u64 hash of the data, u32 key size, u32 data size, i32 polygons, vertices, grid width and
// height, the key bytes and the data bytes. Little-endian, as the key's floats are stored as the
// machine holds them (every target of the game is little-endian).
namespace {

constexpr char BakedMagic[8] = {'V', 'N', 'A', 'V', 'M', 'E', 'S', 'H'};

// Takes values and byte runs from the front, and a call that finds too few bytes fails without
// moving. `at_` never passes the end, so size minus `at_` cannot wrap. Only a view is held, so the
// bytes must outlive the reader.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  template <class T>
  bool read(T& v) {
    if (bytes_.size() - at_ < sizeof v) return false;
    std::memcpy(&v, bytes_.data() + at_, sizeof v);
    at_ += sizeof v;
    return true;
  }
  // The length is checked before assign, so a corrupt size cannot allocate more than the input
  // holds.
  bool read(std::vector<unsigned char>& out, uint32_t n) {
    if (bytes_.size() - at_ < n) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + at_);
    out.assign(p, p + n);
    at_ += n;
    return true;
  }
  bool skip(uint32_t n) {
    if (bytes_.size() - at_ < n) return false;
    at_ += n;
    return true;
  }
  bool atEnd() const { return at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

// Writes the bytes as they lie in memory, so the type of `v` fixes the field's width and the
// reader has to use a type of the same size.
template <class T>
void put(std::string& out, const T& v) {
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

}  // namespace

// The order of the fields must match the reads in LoadBaked. Each pointer is dereferenced, so none
// may be null.
std::string NavMesh::EncodeBaked(const std::vector<std::shared_ptr<const Packed>>& meshes) {
  std::string out(BakedMagic, sizeof BakedMagic);
  put(out, FormatVersion);
  put(out, static_cast<uint32_t>(meshes.size()));
  for (const auto& m : meshes) {
    put(out, fnv1a(m->key.data(), m->key.size()));
    put(out, m->hash);
    put(out, static_cast<uint32_t>(m->key.size()));
    put(out, static_cast<uint32_t>(m->data.size()));
    for (int v : {m->stats.polygons, m->stats.vertices, m->stats.gridWidth, m->stats.gridHeight}) put(out, v);
    out.append(reinterpret_cast<const char*>(m->key.data()), m->key.size());
    out.append(reinterpret_cast<const char*>(m->data.data()), m->data.size());
  }
  return out;
}

// Stale means there is nothing for this format or input; Damaged means the bytes do not add up.
// Both leave the present mesh alone, except when adopt fails, which happens after Clear.
NavMesh::BakedResult NavMesh::LoadBaked(std::string_view file, const NavBuildInput& input, const NavSettings& settings,
                                        std::string* why) {
  auto damaged = [&](const char* what) {
    if (why) *why = what;
    return BakedResult::Damaged;
  };
  Reader r(file);
  char magic[sizeof BakedMagic];
  uint32_t version = 0, count = 0;
  // T is the whole array here, so one read takes all eight bytes.
  if (!r.read(magic) || std::memcmp(magic, BakedMagic, sizeof magic) != 0) return damaged("not a baked mesh file");
  if (!r.read(version)) return damaged("cut short");
  // Stops before the count, as another format may lay out what follows differently.
  if (version != FormatVersion) {
    if (why) *why = "baked by format " + std::to_string(version) + ", not " + std::to_string(FormatVersion);
    return BakedResult::Stale;
  }
  if (!r.read(count)) return damaged("cut short");
  std::vector<unsigned char> key = inputKey(input, settings);
  const uint64_t keyHash = fnv1a(key.data(), key.size());
  std::shared_ptr<Packed> found;
  // Every entry is walked, so a damaged tail is reported whichever entry is wanted.
  for (uint32_t i = 0; i < count; ++i) {
    uint64_t entryKeyHash = 0, dataHash = 0;
    uint32_t keySize = 0, dataSize = 0;
    NavMeshStats stats;
    if (!r.read(entryKeyHash) || !r.read(dataHash) || !r.read(keySize) || !r.read(dataSize) ||
        !r.read(stats.polygons) || !r.read(stats.vertices) || !r.read(stats.gridWidth) || !r.read(stats.gridHeight))
      return damaged("cut short");
    // For entries that are not wanted only the lengths are checked; their data is not hashed.
    if (found || entryKeyHash != keyHash) {
      if (!r.skip(keySize) || !r.skip(dataSize)) return damaged("cut short");
      continue;
    }
    auto p = std::make_shared<Packed>();
    if (!r.read(p->key, keySize) || !r.read(p->data, dataSize)) return damaged("cut short");
    // Key and data have both been read by now, so the reader already stands at the next entry.
    if (p->key != key) continue;  // a hash collision: not this input
    p->hash = fnv1a(p->data.data(), p->data.size());
    if (p->hash != dataHash || p->data.empty()) return damaged("the mesh data does not match its hash");
    p->stats = stats;
    found = std::move(p);
  }
  if (!r.atEnd()) return damaged("trailing bytes");
  if (!found) {
    if (why) *why = "no mesh was baked from this map's geometry and settings";
    return BakedResult::Stale;
  }
  Clear();
  settings_ = settings;
  if (!adopt(found).empty()) return damaged("Detour does not take the mesh data");
  // Later calls of Build or UseBuilt with the same input find the mesh without the file.
  processCache().push_back(std::move(found));
  return BakedResult::Loaded;
}

// ---------------------------------------------------------------- queries

bool NavMesh::SamplePosition(glm::vec3 p, float maxDistance, glm::vec3& out) const {
  engine::TimeShare::Scope measure(engine::TimeShare::Navigation);
  if (!IsBuilt() || !finite(p) || !(maxDistance >= 0.0f) || !std::isfinite(maxDistance)) return false;
  const float center[3] = {p.x, p.y, p.z};
  // The slack lets a distance of 0 still find the floor under the point. Up and down the box
  // reaches further, by a climb and a cell.
  const float extents[3] = {maxDistance + PlanarEpsilon, maxDistance + settings_.agentMaxClimb + settings_.cellHeight,
                            maxDistance + PlanarEpsilon};
  dtPolyRef ref = 0;
  float nearest[3];
  // Detour reports success with a ref of 0 when the box holds no polygon, so both are tested.
  if (dtStatusFailed(impl_->query->findNearestPoly(center, extents, &impl_->filter, &ref, nearest)) || !ref)
    return false;
  const float dx = nearest[0] - p.x, dz = nearest[2] - p.z;
  // The search box is square but the limit is a circle: with a limit of 1, a nearest point 0.9 off
  // in both x and z is inside the box yet 1.27 away, and is refused. Height does not count here.
  if (dx * dx + dz * dz > (maxDistance + PlanarEpsilon) * (maxDistance + PlanarEpsilon)) return false;
  out = glm::vec3(nearest[0], nearest[1], nearest[2]);
  return true;
}

int NavMesh::CalculatePath(glm::vec3 from, glm::vec3 to, glm::vec3* corners, int maxCorners, PathStatus* status) const {
  engine::TimeShare::Scope measure(engine::TimeShare::Navigation);
  // Set first, so the early returns below leave Failed in place.
  if (status) *status = PathStatus::Failed;
  if (!IsBuilt() || !corners || maxCorners <= 0 || !finite(from) || !finite(to)) return 0;
  const dtNavMeshQuery& q = *impl_->query;
  // Each end may be off the mesh by about the agent's radius sideways and its height up or down;
  // both are snapped to the nearest point on it.
  const float extents[3] = {settings_.agentRadius + PlanarEpsilon, settings_.agentHeight,
                            settings_.agentRadius + PlanarEpsilon};
  const float a[3] = {from.x, from.y, from.z}, b[3] = {to.x, to.y, to.z};
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  if (dtStatusFailed(q.findNearestPoly(a, extents, &impl_->filter, &startRef, start)) || !startRef) return 0;
  if (dtStatusFailed(q.findNearestPoly(b, extents, &impl_->filter, &endRef, end)) || !endRef) return 0;

  int polyCount = 0;
  const dtStatus found =
      q.findPath(startRef, endRef, start, end, &impl_->filter, impl_->polys.data(), &polyCount, MaxPathPolygons);
  if (dtStatusFailed(found) || polyCount <= 0) return 0;
  // The second test also catches a route with more polygons than the buffer holds, which ends
  // before endRef.
  const bool partial =
      dtStatusDetail(found, DT_PARTIAL_RESULT) || impl_->polys[static_cast<size_t>(polyCount - 1)] != endRef;
  if (partial) {
    // Detour stops at the polygon whose portal looked nearest the end, which on big polygons can
    // be the wrong side of a wall. Every polygon the search reached is reachable: head for the
    // point among them truly nearest the end, and search again to it.
    dtPolyRef bestRef = impl_->polys[static_cast<size_t>(polyCount - 1)];
    float best[3];
    if (dtStatusFailed(q.closestPointOnPoly(bestRef, end, best, nullptr))) return 0;
    float bestDist = dtVdistSqr(best, end);
    // The pool still holds the nodes of the search just made and the next findPath overwrites
    // them, so they are read first. Indices start at 1, as 0 stands for no node.
    const dtNodePool& nodes = *q.getNodePool();
    for (int i = 1; i <= nodes.getNodeCount(); ++i) {
      const dtNode* node = nodes.getNodeAtIdx(static_cast<unsigned int>(i));
      float p[3];
      if (!node || !node->id || dtStatusFailed(q.closestPointOnPoly(node->id, end, p, nullptr))) continue;
      // The margin keeps Detour's own polygon on a near tie, which saves the second search.
      if (const float d = dtVdistSqr(p, end); d < bestDist - 1e-6f) {
        bestDist = d;
        bestRef = node->id;
        dtVcopy(best, p);
      }
    }
    dtVcopy(end, best);
    if (bestRef != impl_->polys[static_cast<size_t>(polyCount - 1)]) {
      const dtStatus again =
          q.findPath(startRef, bestRef, start, end, &impl_->filter, impl_->polys.data(), &polyCount, MaxPathPolygons);
      if (dtStatusFailed(again) || polyCount <= 0) return 0;
      // If the second search ends short too, the target becomes the point of its last polygon
      // nearest to `best`, so that `end` lies on the route given to findStraightPath.
      if (impl_->polys[static_cast<size_t>(polyCount - 1)] != bestRef) {
        if (dtStatusFailed(q.closestPointOnPoly(impl_->polys[static_cast<size_t>(polyCount - 1)], best, end, nullptr)))
          return 0;
      }
    }
  }
  // The scratch buffer has room for MaxCorners, so a larger request is cut to that.
  const int limit = std::min(maxCorners, MaxCorners);
  int count = 0;
  const dtStatus straight = q.findStraightPath(start, end, impl_->polys.data(), polyCount, impl_->straight.data(),
                                               nullptr, nullptr, &count, limit);
  if (dtStatusFailed(straight) || count <= 0) return 0;
  for (int i = 0; i < count; ++i) {
    // The first corner is the start as snapped to the mesh, not `from` itself.
    const float* c = &impl_->straight[static_cast<size_t>(i) * 3];
    corners[i] = glm::vec3(c[0], c[1], c[2]);
  }
  if (status) *status = partial ? PathStatus::Partial : PathStatus::Complete;
  return count;
}

bool NavMesh::Raycast(glm::vec3 from, glm::vec3 to, NavRaycastHit& hit) const {
  engine::TimeShare::Scope measure(engine::TimeShare::Navigation);
  // The failing returns below give true with this hit: blocked at the start, distance 0, no
  // normal. Without a mesh a caller thus sees a wall, not a clear line.
  hit = NavRaycastHit{from, glm::vec3(0.0f), 0.0f};
  if (!IsBuilt() || !finite(from) || !finite(to)) return true;
  const dtNavMeshQuery& q = *impl_->query;
  const float extents[3] = {settings_.agentRadius + PlanarEpsilon, settings_.agentHeight,
                            settings_.agentRadius + PlanarEpsilon};
  const float a[3] = {from.x, from.y, from.z}, b[3] = {to.x, to.y, to.z};
  dtPolyRef startRef = 0;
  float start[3];
  if (dtStatusFailed(q.findNearestPoly(a, extents, &impl_->filter, &startRef, start)) || !startRef) return true;
  float t = 0;
  float normal[3] = {0, 0, 0};
  int visited = 0;
  if (dtStatusFailed(
          q.raycast(startRef, start, b, &impl_->filter, &t, normal, impl_->polys.data(), &visited, MaxPathPolygons)))
    return true;
  // `t` is a fraction of the way from the snapped start, and Detour casts in the ground plane
  // only, hence the flat delta. With 10 m to go and a `t` of 0.4 the hit lies 4 m along.
  const glm::vec3 s(start[0], start[1], start[2]);
  const glm::vec3 delta(to.x - s.x, 0.0f, to.z - s.z);
  if (t >= 1.0f) {  // FLT_MAX when nothing was hit
    hit.position = to;
    hit.distance = glm::length(delta);
    return false;
  }
  hit.position = s + delta * t;
  hit.position.y = s.y;
  const float at[3] = {hit.position.x, hit.position.y, hit.position.z};
  float h = 0;
  // The height comes from the last polygon the ray visited; if the look-up fails, the start's
  // height stays.
  if (visited > 0 && dtStatusSucceed(q.getPolyHeight(impl_->polys[static_cast<size_t>(visited - 1)], at, &h)))
    hit.position.y = h;
  hit.normal = glm::vec3(normal[0], 0.0f, normal[2]);
  hit.distance = glm::length(delta) * t;
  return true;
}

}  // namespace volley::navigation
