// TemporaryFolder: a fresh folder under the system's temporary folder, removed with its contents.
#pragma once

#include <string>
#include <string_view>

namespace volley::storage {

// Made at construction as "<system temporary folder>/<prefix>-XXXXXX" (mkdtemp: a new name, only
// the owner may enter) and removed with everything in it when the object goes, even where a
// test took away its write permission. The app's `simulate`, the tests and the benchmarks all
// use this one helper. A folder that cannot be made leaves valid() false and path() empty.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(std::string_view prefix = "volley");
  ~TemporaryFolder();
  TemporaryFolder(TemporaryFolder&& other) noexcept;
  TemporaryFolder& operator=(TemporaryFolder&& other) noexcept;
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  bool valid() const { return !path_.empty(); }
  const std::string& path() const { return path_; }
  // The path of `name` inside the folder.
  std::string operator/(std::string_view name) const;

 private:
  void remove();

  std::string path_;
};

}  // namespace volley::storage
