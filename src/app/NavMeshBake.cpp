// NavMeshBake: builds the meshes the game would build and writes (or compares) the baked files.
#include "app/NavMeshBake.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "app/ShippedScenesCheck.h"
#include "platform/engine/Resources.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshBuilder.h"

namespace volley::app {

namespace {

std::string readFile(const std::filesystem::path& path, bool& exists) {
  std::ifstream in(path, std::ios::binary);
  // Tells a missing file from an empty one, since both give an empty string.
  exists = static_cast<bool>(in);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  return std::move(text).str();
}

}  // namespace

int RunBakeNavMeshCommand(const std::vector<std::string>& args) {
  bool check = false;
  for (const std::string& a : args) {
    if (a == "--check") {
      check = true;
    } else {
      std::fprintf(stderr, "bake-navmesh: unknown argument '%s' (only --check)\n", a.c_str());
      return 2;
    }
  }
  using Packed = std::shared_ptr<const navigation::NavMesh::Packed>;
  std::map<std::string, std::vector<Packed>> baked;  // by scene, in the order first met
  // The meshes arrive through this sink while CheckScenes below opens the scenes, so it has to be
  // set first. It holds a reference to the local map and is therefore cleared right after that
  // call.
  navigation::NavMeshBuilder::SetBakeSink([&](const std::string& scene, const navigation::NavMesh& mesh) {
    Packed p = mesh.PackedData();
    std::vector<Packed>& list = baked[scene];
    // A variant met again (the same scene in another mode) is the same build of this process.
    if (p && std::find(list.begin(), list.end(), p) == list.end()) list.push_back(std::move(p));
  });
  const std::string dir = engine::Resources::assetsDir();
  const std::vector<std::string> problems = CheckScenes(dir);
  navigation::NavMeshBuilder::SetBakeSink({});
  for (const std::string& p : problems) std::fprintf(stderr, "bake-navmesh: %s\n", p.c_str());
  // Leaving here also protects the existing files: with an empty map the clean-up loop below would
  // take every .navmesh file for a leftover and remove it.
  if (baked.empty()) {
    std::fprintf(stderr, "bake-navmesh: no match scene built a navigation mesh\n");
    return 1;
  }

  const std::filesystem::path folder = std::filesystem::path(dir) / "NavMeshes";
  std::error_code ec;
  int differing = 0;
  std::vector<std::filesystem::path> wanted;
  for (const auto& [scene, meshes] : baked) {
    const std::filesystem::path path = std::filesystem::path(dir) / navigation::NavMeshBuilder::BakedPath(scene);
    wanted.push_back(path);
    const std::string bytes = navigation::NavMesh::EncodeBaked(meshes);
    bool exists = false;
    // readFile sets exists before the right side of && reads it. A file whose bytes already match
    // is left untouched and is not counted.
    if (readFile(path, exists) == bytes && exists) continue;
    ++differing;
    if (check) {
      std::fprintf(stderr, "bake-navmesh: %s is %s\n", path.c_str(), exists ? "stale" : "missing");
      continue;
    }
    std::filesystem::create_directories(folder, ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The flush pushes buffered bytes out, so a failed open or write shows up here, before success
    // is printed. An error from create_directories is not looked at separately and surfaces here
    // too.
    if (!out.flush()) {
      std::fprintf(stderr, "bake-navmesh: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("bake-navmesh: wrote %s (%zu mesh(es), %zu bytes)\n", path.c_str(), meshes.size(), bytes.size());
  }
  // Files of scenes that are gone (or build no mesh now).
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().extension() != ".navmesh") continue;
    // Paths are compared by spelling, so BakedPath has to lead into this same NavMeshes folder;
    // otherwise files just written would count as leftovers.
    if (std::find(wanted.begin(), wanted.end(), entry.path()) != wanted.end()) continue;
    ++differing;
    if (check) {
      std::fprintf(stderr, "bake-navmesh: %s belongs to no match scene\n", entry.path().c_str());
    } else {
      std::filesystem::remove(entry.path(), ec);
      std::printf("bake-navmesh: removed %s\n", entry.path().c_str());
    }
  }
  if (check) {
    if (differing) {
      std::fprintf(stderr, "bake-navmesh: %d baked file(s) differ; run `volley bake-navmesh`\n", differing);
      return 1;
    }
    std::printf("bake-navmesh: the %zu baked navigation mesh file(s) are up to date\n", baked.size());
  }
  // Scene problems do not stop the baking, but they still make the exit code 1, even when every
  // file was written or is up to date.
  return problems.empty() ? 0 : 1;
}

}  // namespace volley::app
