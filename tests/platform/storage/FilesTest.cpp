// Files: whole-file reads, the atomic write and its failures, existence and deletion.
#include "platform/storage/Files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "platform/storage/TempFolder.h"

namespace volley::storage {
namespace {

// Exercises whole-file reads, the atomic write, existence checks and deletion on real files in a
// temporary folder. Fixtures are written with a plain stream here, so the code under test does not
// prepare its own input. The failure cases provoke real system errors, then check that the old
// content is intact and that no extra file is left. One of them changes a limit of the whole
// process and must restore it before anything else writes.
void WritePlain(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

TEST(FilesTest, AtomicWriteReplacesContentAndLeavesNoTemporaryFile) {
  TempFolder dir;
  const std::string path = dir / "debug_symbols";
  std::string error;
  ASSERT_TRUE(WriteAllBytesAtomic(path, "first, longer content", &error)) << error;
  // The explicit length of 6 carries the NUL into the string; the bare literal would end after
  // "sec". It is also shorter than the first content, so leftover bytes would show.
  ASSERT_TRUE(WriteAllBytesAtomic(path, std::string("sec\0nd", 6), &error)) << error;
  EXPECT_EQ(ReadAllBytes(path).value(), std::string("sec\0nd", 6));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"debug_symbols"});
  ASSERT_TRUE(WriteAllBytesAtomic(path, "", &error)) << error;
  EXPECT_EQ(ReadAllBytes(path).value(), "");
}

// Each failure must leave the old file as it was and no temporary file behind.
TEST(FilesTest, FailedWriteKeepsTheOldFileAndReports) {
  TempFolder dir;
  const std::string path = dir / "profile";
  WritePlain(path, "old content");

  {
    SCOPED_TRACE("target is a folder");
    const std::string folder = dir / "folder";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    std::string error;
    EXPECT_FALSE(WriteAllBytesAtomic(folder, "new", &error));
    EXPECT_NE(error.find("Is a directory"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_directory(folder));
  }
  {
    SCOPED_TRACE("parent folder missing");
    std::string error;
    EXPECT_FALSE(WriteAllBytesAtomic(dir / "missing/profile", "new", &error));
    EXPECT_FALSE(error.empty());
  }
  {
    SCOPED_TRACE("the write itself fails half way (file size limit)");
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write returns an error instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered, since an unprivileged process could not raise the hard limit
    // again.
    small.rlim_cur = 4;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    // The result is kept and checked later, because the limit also applies to a log file that the
    // test output may go to.
    const bool written = WriteAllBytesAtomic(path, "new content that does not fit", &error);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  }
  // These checks cover all three cases above: the old bytes are still there, and only the two
  // known entries exist.
  EXPECT_EQ(ReadAllBytes(path).value(), "old content");
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"folder", "profile"}));
}

TEST(FilesTest, WriteIntoAFolderWithoutWritePermissionFailsAndKeepsTheFile) {
  TempFolder dir;
  const std::string locked = dir / "locked";
  ASSERT_EQ(::mkdir(locked.c_str(), 0755), 0);
  WritePlain(locked + "/profile", "locked content");
  // Creating or renaming a file needs write permission on the folder, not on the file, so this
  // alone stops the replacement.
  ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
  if (::access(locked.c_str(), W_OK) == 0) {
    GTEST_SKIP() << "permissions are not enforced for this user (root); the size-limit case covers a failing write";
  }
  std::string error;
  EXPECT_FALSE(WriteAllBytesAtomic(locked + "/profile", "new", &error));
  EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
  ::chmod(locked.c_str(), 0755);
  EXPECT_EQ(ReadAllBytes(locked + "/profile").value(), "locked content");
}

TEST(FilesTest, ReadExistsAndDeleteOnFilesFoldersAndMissingPaths) {
  TempFolder dir;
  const std::string file = dir / "file";
  const std::string empty = dir / "empty";
  const std::string missing = dir / "missing";
  std::string binary;
  // Multiplying by 7 modulo 256 passes through all 256 byte values before repeating, so NUL and
  // line-end bytes are included.
  for (int i = 0; i < 200000; ++i) binary += static_cast<char>(i * 7);
  WritePlain(file, binary);
  WritePlain(empty, "");

  EXPECT_EQ(ReadAllBytes(file).value(), binary);
  EXPECT_EQ(ReadAllBytes(empty).value(), "");  // empty, not missing
  EXPECT_FALSE(ReadAllBytes(missing).has_value());
  EXPECT_FALSE(ReadAllBytes(dir.path).has_value());

  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(FileExists(missing));
  EXPECT_FALSE(FileExists(dir.path));

  EXPECT_TRUE(DeleteFileIfExists(file));
  EXPECT_FALSE(FileExists(file));
  EXPECT_TRUE(DeleteFileIfExists(missing));
  // A missing file counts as deleted, but a folder is refused and stays.
  EXPECT_FALSE(DeleteFileIfExists(dir.path));
  EXPECT_TRUE(std::filesystem::is_directory(dir.path));
}

}  // namespace
}  // namespace volley::storage
