// Files: whole-file reads and crash-safe whole-file writes, directly or on a worker thread.
#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace volley::storage {

// True for an existing regular file (not a folder).
bool FileExists(const std::string& path);

// The whole content as bytes in a string; nullopt when the file is missing or unreadable.
std::optional<std::string> ReadAllBytes(const std::string& path);

// Writes a temporary file beside `path`, flushes it (fsync), renames it over `path`: a crash
// never leaves a half-written file. false + *error on failure; the old file then stays intact.
bool WriteAllBytesAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// True when the file is gone afterwards (also when it never existed); a folder is not removed.
bool DeleteFileIfExists(const std::string& path);

// Reads one whole file on a worker thread, one thread per job. running() is true from Start()
// until the worker has finished; the main thread polls it and never waits otherwise. The
// destructor joins. Main-thread API; read succeeded() and result() only once running() is false.
class FileReadJob {
 public:
  FileReadJob() = default;
  ~FileReadJob();
  FileReadJob(const FileReadJob&) = delete;
  FileReadJob& operator=(const FileReadJob&) = delete;

  // False when a read is still running or the thread cannot start (logged). A finished job may
  // be started again.
  bool Start(std::string path);
  bool running() const { return isRunning.load(std::memory_order_acquire); }
  // The file was read. A missing file is a failure with an empty result.
  bool succeeded() const;
  // The bytes read; empty while running or after a failure.
  const std::string& result() const;

 private:
  std::thread worker;
  std::atomic<bool> isRunning{false};
  bool ok = false;
  std::string bytes;
};

// Writes one whole file (atomically, as WriteAllBytesAtomic) on a worker thread; the same
// polling rules as FileReadJob. The worker touches only the path and bytes it was given.
class FileWriteJob {
 public:
  FileWriteJob() = default;
  ~FileWriteJob();
  FileWriteJob(const FileWriteJob&) = delete;
  FileWriteJob& operator=(const FileWriteJob&) = delete;

  // False when a write is still running or the thread cannot start (logged).
  bool Start(std::string path, std::string bytes);
  bool running() const { return isRunning.load(std::memory_order_acquire); }
  bool succeeded() const;
  // Why the write failed; empty while running or after success.
  const std::string& error() const;

 private:
  std::thread worker;
  std::atomic<bool> isRunning{false};
  bool ok = false;
  std::string failure;
};

}  // namespace volley::storage
