// TemporaryFolder: mkdtemp at construction, remove_all at destruction.
#include "platform/storage/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

namespace volley::storage {

// Owns a uniquely named folder through one string, where a non-empty path_ means there is a folder
// to delete. It is set only once mkdtemp succeeds, and moving empties the source, so one object
// does the deleting.
TemporaryFolder::TemporaryFolder(std::string_view prefix) {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) return;
  std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data())) path_ = std::move(pattern);
}

TemporaryFolder::~TemporaryFolder() { remove(); }

TemporaryFolder::TemporaryFolder(TemporaryFolder&& other) noexcept : path_(std::exchange(other.path_, {})) {}

TemporaryFolder& TemporaryFolder::operator=(TemporaryFolder&& other) noexcept {
  if (this != &other) {
    remove();
    path_ = std::exchange(other.path_, {});
  }
  return *this;
}

// Check valid() first: with an empty path_, "a" becomes "/a".
std::string TemporaryFolder::operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

void TemporaryFolder::remove() {
  if (path_.empty()) return;
  std::error_code ec;
  // A folder a test made read-only must still go.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  // Errors land in ec and are dropped, since the destructor and the noexcept move assignment come
  // through here.
  std::filesystem::remove_all(path_, ec);
  path_.clear();
}

}  // namespace volley::storage
