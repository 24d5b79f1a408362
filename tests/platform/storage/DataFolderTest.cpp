// DataFolder: the default XDG location, creation on first use and the --data-dir override.
#include "platform/storage/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/engine/Log.h"
#include "platform/storage/TempFolder.h"

namespace volley::storage {
namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnv {
 public:
  // The old value is copied because the pointer from getenv may no longer be valid after the
  // variable changes. A null value means the variable is unset for the scope.
  ScopedEnv(const char* variable, const char* value) : name(variable) {
    if (const char* old = std::getenv(variable)) previous = old;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  // A variable that was not set before is removed again, not set to an empty string.
  ~ScopedEnv() {
    if (previous) {
      ::setenv(name, previous->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }

 private:
  // Only the pointer is kept and the destructor uses it again, so the name must outlive the
  // object. String literals do.
  const char* name;
  std::optional<std::string> previous;
};

class DataFolderTest : public testing::Test {
 protected:
  // The folder path is static and may point into a TempFolder that is already deleted, so it must
  // not reach the next test.
  void TearDown() override { DataFolder::Reset(); }
};

TEST_F(DataFolderTest, DefaultPathFollowsXdgDataHomeElseHome) {
  ScopedEnv home("HOME", "/home/tester");
  struct Case {
    const char* xdg;
    const char* expected;
  };
  const Case cases[] = {
      {"/data/xdg", "/data/xdg/volley-arena"},
      {nullptr, "/home/tester/.local/share/volley-arena"},
      {"", "/home/tester/.local/share/volley-arena"},
      {"relative/dir", "/home/tester/.local/share/volley-arena"},  // XDG allows absolute paths only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdg == nullptr ? "unset" : c.xdg);
    // Destroyed at the end of each pass, so no case sees the value of the one before.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(DataFolder::DefaultPath(), c.expected);
  }
}

TEST_F(DataFolderTest, DefaultFolderIsCreatedOnFirstUse) {
  TempFolder temp;
  ScopedEnv xdg("XDG_DATA_HOME", (temp / "share").c_str());
  // Forgets any path resolved earlier, so that Path() below has to look at the changed variable.
  DataFolder::Reset();
  const std::string expected = temp / "share/volley-arena";
  ASSERT_FALSE(std::filesystem::exists(expected));
  EXPECT_EQ(DataFolder::Path(), expected);
  EXPECT_TRUE(std::filesystem::is_directory(expected));
  EXPECT_EQ(DataFolder::Combine("debug_symbols"), expected + "/debug_symbols");
}

TEST_F(DataFolderTest, SetPathOverridesAndCreatesMissingFolders) {
  TempFolder temp;
  // The trailing slash is dropped from the stored path; otherwise Combine's result would contain
  // two.
  DataFolder::SetPath(temp / "a/b/c/");
  EXPECT_EQ(DataFolder::Path(), temp / "a/b/c");
  EXPECT_TRUE(std::filesystem::is_directory(temp / "a/b/c"));
  EXPECT_EQ(DataFolder::Combine("preferences.sqlite"), temp / "a/b/c/preferences.sqlite");
}

TEST_F(DataFolderTest, FolderThatCannotBeCreatedIsLoggedAndKept) {
  TempFolder temp;
  // A regular file in the parent's place makes creating the folder fail even for root, which a
  // permission change would not.
  std::ofstream(temp / "file") << "x";
  engine::LogCapture log;
  DataFolder::SetPath(temp / "file/sub");
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Cannot create the data folder"));
  EXPECT_EQ(DataFolder::Path(), temp / "file/sub");
  EXPECT_FALSE(std::filesystem::exists(temp / "file/sub"));
}

}  // namespace
}  // namespace volley::storage
