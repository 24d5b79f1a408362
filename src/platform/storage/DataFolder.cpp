// DataFolder: the XDG data location, created on demand.
#include "platform/storage/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/engine/Log.h"

namespace volley::storage {

namespace {

// Settles one folder for the process and builds file paths inside it. The choice lives in the
// optional held by Chosen(): SetPath fills it, Reset empties it, and Path fills it from the
// environment when it finds it empty. Both ways of filling it also create the folder, so Combine,
// which goes through Path, may touch the disk on its first call.
constexpr std::string_view kFolderName = "volley-arena";

std::optional<std::string>& Chosen() {
  static std::optional<std::string> path;
  return path;
}

void Create(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir, ec)) {
    engine::Log::error("Cannot create the data folder " + dir + ": " +
                       (ec ? ec.message() : std::string("not a folder")));
  }
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') {
    return home;
  }
  // sysconf returns -1 when the system names no limit, hence the fallback size.
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // getpwuid_r also returns 0 when the user has no entry, and only a null `found` tells that.
  // pw_dir points into `buffer`, so it is copied into the returned string before the buffer goes.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] != '\0') {
    return found->pw_dir;
  }
  return ".";
}

}  // namespace

std::string DataFolder::DefaultPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Relative values are invalid for XDG and are ignored.
  if (xdg != nullptr && xdg[0] == '/') {
    return std::string(xdg) + "/" + std::string(kFolderName);
  }
  return HomeFolder() + "/.local/share/" + std::string(kFolderName);
}

const std::string& DataFolder::Path() {
  std::optional<std::string>& chosen = Chosen();
  if (!chosen) {
    chosen = DefaultPath();
    Create(*chosen);
  }
  return *chosen;
}

void DataFolder::SetPath(std::string dir) {
  // A trailing slash would double up in Combine(); "/" itself stays.
  const size_t last = dir.find_last_not_of('/');
  // Tested first because an empty string also gives npos and would otherwise become "/".
  if (dir.empty()) {
    Chosen() = std::string(".");
  } else if (last == std::string::npos) {
    Chosen() = std::string("/");
  } else {
    // "saves//" has its last other character at 4, so 5 characters stay: "saves".
    dir.resize(last + 1);
    Chosen() = std::move(dir);
  }
  Create(*Chosen());
}

void DataFolder::Reset() { Chosen().reset(); }

std::string DataFolder::Combine(std::string_view fileName) {
  std::string path = Path();
  path += '/';
  path += fileName;
  return path;
}

}  // namespace volley::storage
