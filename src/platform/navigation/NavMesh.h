// NavMesh: a Detour navigation mesh of one scene, with sampling, paths and ray casts over it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/navigation/NavBuildInput.h"
#include "platform/navigation/NavSettings.h"

namespace volley::engine {
class Engine;
}

namespace volley::navigation {

enum class PathStatus {
  Complete = 0,  // the corners lead to the end point
  Partial = 1,   // the end is not reachable: the corners lead to the reachable point nearest it
  Failed = 2,    // no mesh, or the start or end lies off the mesh; no corners
};

// Where a ray along the walkable surface stopped.
struct NavRaycastHit {
  glm::vec3 position{0.0f};  // the hit point, or the end when nothing was hit
  glm::vec3 normal{0.0f};    // of the wall hit, on the ground plane; zero when nothing was hit
  float distance = 0.0f;     // metres along the ray, on the ground plane
};

// What a build made; for tests, tools and the log.
struct NavMeshStats {
  int polygons = 0;
  int vertices = 0;
  int gridWidth = 0;   // cells
  int gridHeight = 0;  // cells
};

// Building allocates; queries do not (they use the preallocated query and buffers of this
// object). Main thread only. The same input and settings always give the same mesh and paths.
class NavMesh {
 public:
  // Most corners a path returns, whatever buffer the caller passes.
  static constexpr int MaxCorners = 100;
  // Most polygons a path search walks through; a longer path comes back Partial.
  static constexpr int MaxPathPolygons = 512;

  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // The navigation mesh of the running match scene; never null, empty until something builds it.
  static NavMesh* Current();

  // The packed Detour data of one build with the exact input and settings it came from (opaque).
  struct Packed;
  // Bumped whenever the build or the baked file layout changes, so older bakes read as stale.
  static constexpr uint32_t FormatVersion = 1;

  // Replaces the mesh with one built from `input`. On failure the mesh is left empty, false is
  // returned and `error` (when given) says why; the same text is logged as a warning. The packed
  // result is kept for the process: the same input and settings again (the next match on the
  // map) reuse it instead of building, and give the very same bytes.
  bool Build(const NavBuildInput& input, const NavSettings& settings = {}, std::string* error = nullptr);
  // Takes the mesh of `input` from the process's builds without building; false when there is none.
  bool UseBuilt(const NavBuildInput& input, const NavSettings& settings);
  // Forgets the process's builds (meshes in use keep theirs), so the next Build builds (tests).
  static void ForgetBuilds();

  // What a baked file says about the input it is asked for.
  enum class BakedResult { Loaded, Stale, Damaged };
  // Takes the mesh of `input` from `file` (the bytes of a file EncodeBaked wrote), which holds
  // meshes for one or more inputs of a map. Stale when none was baked from exactly this input and
  // these settings (or by another format); Damaged when the file cannot be read as one, with
  // `why`. Only Loaded changes the mesh (and adds it to the process's builds).
  BakedResult LoadBaked(std::string_view file, const NavBuildInput& input, const NavSettings& settings,
                        std::string* why = nullptr);
  // The mesh as it was packed (null when empty), and a file that holds the given ones.
  std::shared_ptr<const Packed> PackedData() const;
  static std::string EncodeBaked(const std::vector<std::shared_ptr<const Packed>>& meshes);
  // Gathers the scene as GatherSceneNavInput does (surfaces, obstacles and the map's static
  // colliders on "Obstacles" and "PlayerObstacles"), then builds as Build does. A wall needs only
  // its collider.
  bool BuildFromScene(engine::Engine& engine, const NavSettings& settings = {}, std::string* error = nullptr);
  void Clear();
  bool IsBuilt() const;
  const NavSettings& Settings() const { return settings_; }
  NavMeshStats Stats() const;
  // A hash of the built mesh data (0 when empty): equal meshes hash equal.
  uint64_t StateHash() const;

  // The walkable point nearest `p` that lies within `maxDistance` metres of it on the ground plane
  // (x, z) and within `maxDistance` plus the agent's climb in height. A distance of 0 accepts only
  // points right over the surface. False (and `out` untouched) when there is none.
  bool SamplePosition(glm::vec3 p, float maxDistance, glm::vec3& out) const;

  // The straight path from `from` to `to` as corner points, start and end included, written to
  // `corners` [out, size maxCorners]. Both points are first moved onto the surface within the
  // agent's radius on the ground plane and its height vertically. At most min(maxCorners,
  // MaxCorners) corners are written; when the buffer is too short the path is cut after them
  // (the status still says whether the end is reachable). Returns the number of corners written.
  int CalculatePath(glm::vec3 from, glm::vec3 to, glm::vec3* corners, int maxCorners,
                    PathStatus* status = nullptr) const;

  // Walks the surface in a straight line from `from` toward `to`. True when a wall (or the edge
  // of the mesh) stops the walk first, with `hit` at the stop; false when `to` is reached, with
  // `hit` at `to`. A start off the mesh counts as a hit at the start.
  bool Raycast(glm::vec3 from, glm::vec3 to, NavRaycastHit& hit) const;

 private:
  // Makes the Detour mesh and query of `packed`; the reason on failure (the mesh left empty).
  std::string adopt(std::shared_ptr<const Packed> packed);

  struct Impl;
  std::unique_ptr<Impl> impl_;
  NavSettings settings_;
};

}  // namespace volley::navigation
