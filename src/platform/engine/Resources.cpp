// Resources: reads packaged text assets from the assets folder.
#include "platform/engine/Resources.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#ifndef VOLLEY_DEFAULT_ASSETS_DIR
#define VOLLEY_DEFAULT_ASSETS_DIR "assets"
#endif

namespace volley::engine {

namespace {
std::string& dir() {
  // Built on the first call, so static initialisers elsewhere can use it; references from
  // assetsDir see later changes.
  static std::string d = VOLLEY_DEFAULT_ASSETS_DIR;
  return d;
}

bool isFile(const std::string& path) {
  std::error_code ec;
  // The error_code overload reports a missing path as false instead of throwing.
  return std::filesystem::is_regular_file(path, ec) && !ec;
}
}  // namespace

const std::string& Resources::assetsDir() { return dir(); }

void Resources::setAssetsDir(std::string d) {
  dir() = d.empty() ? std::string(VOLLEY_DEFAULT_ASSETS_DIR) : std::move(d);
}

std::string Resources::FullPath(std::string_view path) {
  if (path.empty()) return {};
  const std::string base = dir() + "/" + std::string(path);
  // The bare name wins, then .json before .tsv before .txt; a folder named like the asset is
  // passed over.
  for (const char* ext : {"", ".json", ".tsv", ".txt"}) {
    std::string candidate = base + ext;
    if (isFile(candidate)) return candidate;
  }
  return {};
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  const std::string full = FullPath(path);
  if (full.empty()) return std::nullopt;
  std::ifstream in(full, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  // An empty file sets failbit on text, not on in, so the result is an empty string, not nullopt.
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

}  // namespace volley::engine
