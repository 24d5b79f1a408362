// The one temporary-folder helper: a new folder each time, gone with its contents, moved once.
#include "platform/storage/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace volley::storage {
namespace {

namespace fs = std::filesystem;

TEST(TemporaryFolderTest, EachFolderIsNewAndGoesWithEverythingInIt) {
  std::string kept;
  {
    TemporaryFolder a("volley-tmptest");
    TemporaryFolder b("volley-tmptest");
    ASSERT_TRUE(a.valid());
    ASSERT_TRUE(b.valid());
    EXPECT_NE(a.path(), b.path());
    EXPECT_EQ(fs::path(a.path()).filename().string().rfind("volley-tmptest-", 0), 0u) << a.path();
    fs::create_directories(a / "inner/deeper");
    std::ofstream(a / "inner/deeper/file.txt") << "x";
    // A test that takes away the write permission must not leave the folder behind.
    fs::permissions(a / "inner", fs::perms::owner_read | fs::perms::owner_exec);
    kept = a.path();
  }
  EXPECT_FALSE(fs::exists(kept));
}

TEST(TemporaryFolderTest, AMovedFolderIsRemovedOnceByItsLastOwner) {
  TemporaryFolder first("volley-tmptest");
  const std::string path = first.path();
  TemporaryFolder second(std::move(first));
  EXPECT_FALSE(first.valid());  // NOLINT(bugprone-use-after-move): the moved-from state is the point
  EXPECT_EQ(second.path(), path);
  {
    TemporaryFolder third("volley-tmptest");
    const std::string replaced = third.path();
    third = std::move(second);
    EXPECT_FALSE(fs::exists(replaced)) << "the folder third held goes when it takes another";
    EXPECT_TRUE(fs::exists(path));
  }
  EXPECT_FALSE(fs::exists(path));
}

}  // namespace
}  // namespace volley::storage
