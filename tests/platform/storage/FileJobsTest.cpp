// FileReadJob and FileWriteJob: worker-thread reads and writes polled through running().
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "platform/storage/Files.h"
#include "platform/storage/TempFolder.h"

namespace volley::storage {
namespace {

// Polls like the main thread does, one short sleep per "frame". The bound only keeps a broken
// job from hanging the suite.
template <typename Job>
bool PollUntilDone(const Job& job) {
  for (int frame = 0; frame < 20000 && job.running(); ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return !job.running();
}

TEST(FileJobsTest, WriteThenReadThroughJobs) {
  TempFolder dir;
  const std::string path = dir / "debug_symbols";
  std::string bytes(3 << 20, '\0');
  std::mt19937 rng(1);
  for (auto& c : bytes) c = static_cast<char>(rng());

  FileWriteJob writer;
  ASSERT_TRUE(writer.Start(path, bytes));
  ASSERT_TRUE(PollUntilDone(writer));
  EXPECT_TRUE(writer.succeeded());
  EXPECT_EQ(writer.error(), "");

  FileReadJob reader;
  ASSERT_TRUE(reader.Start(path));
  ASSERT_TRUE(PollUntilDone(reader));
  EXPECT_TRUE(reader.succeeded());
  EXPECT_EQ(reader.result(), bytes);
}

TEST(FileJobsTest, FailuresAreReportedWithoutResult) {
  TempFolder dir;
  FileReadJob reader;
  ASSERT_TRUE(reader.Start(dir / "missing"));
  ASSERT_TRUE(PollUntilDone(reader));
  EXPECT_FALSE(reader.succeeded());
  EXPECT_EQ(reader.result(), "");

  FileWriteJob writer;
  ASSERT_TRUE(writer.Start(dir.path, "bytes"));  // the folder itself
  ASSERT_TRUE(PollUntilDone(writer));
  EXPECT_FALSE(writer.succeeded());
  EXPECT_FALSE(writer.error().empty());
}

// A read from a named pipe blocks in open() until a writer appears, so the job is certainly
// still running while the test looks at it.
TEST(FileJobsTest, RunsUntilTheWorkerEndsRefusesASecondStartAndCanBeReused) {
  TempFolder dir;
  const std::string pipe = dir / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);

  FileReadJob reader;
  ASSERT_TRUE(reader.Start(pipe));
  EXPECT_TRUE(reader.running());
  EXPECT_FALSE(reader.succeeded());
  EXPECT_EQ(reader.result(), "");
  EXPECT_FALSE(reader.Start(dir / "other"));

  const int fd = ::open(pipe.c_str(), O_WRONLY);  // releases the worker's open()
  ASSERT_GE(fd, 0);
  ::close(fd);
  ASSERT_TRUE(PollUntilDone(reader));
  EXPECT_FALSE(reader.succeeded());  // a pipe is not a regular file

  const std::string file = dir / "file";
  ASSERT_TRUE(WriteAllBytesAtomic(file, "second read"));
  ASSERT_TRUE(reader.Start(file));
  ASSERT_TRUE(PollUntilDone(reader));
  EXPECT_TRUE(reader.succeeded());
  EXPECT_EQ(reader.result(), "second read");
}

TEST(FileJobsTest, DestructorJoinsARunningJob) {
  TempFolder dir;
  const std::string path = dir / "big";
  {
    FileWriteJob writer;
    ASSERT_TRUE(writer.Start(path, std::string(8 << 20, 'z')));
  }
  // The writer has finished its rename by the time the job object is gone.
  EXPECT_EQ(ReadAllBytes(path).value().size(), 8u << 20);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"big"});
}

}  // namespace
}  // namespace volley::storage
