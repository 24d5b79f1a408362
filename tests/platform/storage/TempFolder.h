// TempFolder: the storage tests' view of the one temporary-folder helper (TemporaryFolder).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/TemporaryFolder.h"

namespace volley::storage {

class TempFolder {
 public:
  TempFolder() : folder_("volley-storage"), path(folder_.path()) { EXPECT_TRUE(folder_.valid()); }

  std::string operator/(const std::string& name) const { return folder_ / name; }

  // Names of the entries in the folder, sorted.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  TemporaryFolder folder_;

 public:
  const std::string path;
};

}  // namespace volley::storage
