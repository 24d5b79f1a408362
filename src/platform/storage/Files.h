// Files: whole-file reads and crash-safe whole-file writes, directly or on a worker thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace volley::storage {

// True for an existing regular file (not a folder).
bool FileExists(const std::string& path);

// How a read ended.
enum class ReadOutcome {
  Read,      // the whole file is in the result
  Missing,   // there is no file (or no entry at all) at the path
  Failed,    // the file is there but could not be read (permissions, I/O error, out of memory)
  TooLarge,  // the file is there but larger than the caller's limit; nothing was read
};

// The whole content as bytes in a string; nullopt when the file is missing or unreadable, or
// holds more than `maxBytes` (then nothing past the limit is read or reserved). `outcome` and
// `error` (when given) say which.
std::optional<std::string> ReadAllBytes(const std::string& path, size_t maxBytes = std::numeric_limits<size_t>::max(),
                                        ReadOutcome* outcome = nullptr, std::string* error = nullptr);

// Writes a temporary file beside `path` (named `<path>.tmp-XXXXXX`), flushes it (fsync),
// renames it over `path` and flushes the folder: a crash never leaves a half-written file.
// false + *error on failure; the old file then stays intact and the temporary file is removed.
bool WriteAllBytesAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// --- temporary files
// `name` (a file name, no folder) is one of WriteAllBytesAtomic's temporary files: the name of
// its target followed by ".tmp-" and six characters of [A-Za-z0-9]. `target` gets that name.
bool IsTemporaryFileName(std::string_view name, std::string_view* target = nullptr);
// Removes the temporary files in `folder` whose target `ours` accepts (regular files only, never
// a folder or a link's target). Only for a moment when none of those writes can be running (at
// start-up: they are what a killed process left). Returns how many were removed; a file that
// cannot be removed is named in `error`.
size_t RemoveTemporaryFiles(const std::string& folder, const std::function<bool(std::string_view target)>& ours,
                            std::string* error = nullptr);

// --- fault injection (tests and the kill trials; never set in the game)
// The points of a file operation where a fault can be injected. A hook is asked at each point
// before the step runs: Go runs it; Fail makes the step fail as the system would with `error`
// (the operation then cleans up and reports, as for a real failure); Stop ends the operation
// there at once, as a killed process would, leaving whatever the earlier steps made.
enum class FileStep {
  Read,         // reading a file (open and read)
  CreateTemp,   // creating the temporary file
  Write,        // writing the bytes into it
  Flush,        // fsync of the temporary file          (Stop here: the temp is written)
  Rename,       // renaming it over the target           (Stop here: the temp is flushed)
  FlushFolder,  // fsync of the folder                   (Stop here: renamed)
  Done,         // nothing left                          (Stop here: the folder is flushed)
};
enum class FaultAction { Go, Fail, Stop };
struct FileFault {
  FaultAction action = FaultAction::Go;
  int error = 0;  // errno for Fail, e.g. ENOSPC for a full disk, EIO for a read error
};
using FileFaultHook = std::function<FileFault(FileStep step, const std::string& path)>;
// Installs the hook for every later operation, on any thread; an empty hook removes it. Must
// not be changed while a worker runs an operation.
void SetFileFaultHook(FileFaultHook hook);

// True when the file is gone afterwards (also when it never existed); a folder is not removed.
bool DeleteFileIfExists(const std::string& path);

// Reads one whole file on a worker thread, one thread per job. running() is true from Start()
// until the worker has finished; the main thread polls it, or waits with WaitFor. The
// destructor joins. Main-thread API; read succeeded() and result() only once running() is false.
class FileReadJob {
 public:
  FileReadJob() = default;
  ~FileReadJob();
  FileReadJob(const FileReadJob&) = delete;
  FileReadJob& operator=(const FileReadJob&) = delete;

  // False when a read is still running or the thread cannot start (logged). A finished job may
  // be started again. A file larger than `maxBytes` is not read (outcome TooLarge).
  bool Start(std::string path, size_t maxBytes = std::numeric_limits<size_t>::max());
  bool running() const { return isRunning.load(std::memory_order_acquire); }
  // Blocks until the worker has finished or `seconds` of wall time have passed; true when it
  // has. For a caller whose next step must not depend on the worker's pace (seeded runs).
  bool WaitFor(double seconds) const;
  // The file was read. A missing file is a failure with an empty result.
  bool succeeded() const;
  // How the read ended (Failed while running); a worker that runs out of memory reports Failed.
  ReadOutcome outcome() const;
  // The bytes read; empty while running or after a failure.
  const std::string& result() const;
  // Why the read failed; empty while running or after success.
  const std::string& error() const;

 private:
  std::thread worker;
  std::atomic<bool> isRunning{false};
  ReadOutcome how = ReadOutcome::Failed;
  std::string bytes;
  std::string failure;
};

// Writes one whole file (atomically, as WriteAllBytesAtomic) on a worker thread; the same
// polling rules as FileReadJob. The worker touches only the path and bytes it was given.
class FileWriteJob {
 public:
  FileWriteJob() = default;
  ~FileWriteJob();
  FileWriteJob(const FileWriteJob&) = delete;
  FileWriteJob& operator=(const FileWriteJob&) = delete;

  // False when a write is still running or the thread cannot start (logged). `afterWrite`, when
  // given, runs on the worker right after a successful write (before running() turns false):
  // file housekeeping that must wait for the new file stays off the main thread.
  bool Start(std::string path, std::string bytes, std::function<void()> afterWrite = {});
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
