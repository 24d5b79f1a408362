// Files: POSIX reads and writes; the write goes through a temporary file, fsync and rename.
#include "platform/storage/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>

namespace volley::storage {

namespace {

// The fault hook: read by every operation (any thread), set only while none runs.
struct FaultHookSlot {
  // Guards `hook` only; `installed` is read without it.
  std::mutex mutex;
  // Shared, so an operation that has copied the pointer keeps the hook alive even if the slot is
  // changed meanwhile.
  std::shared_ptr<const FileFaultHook> hook;
  // Lets file operations skip the mutex while no hook is set.
  std::atomic<bool> installed{false};
};

FaultHookSlot& faultSlot() {
  static FaultHookSlot slot;
  return slot;
}

// Copies the pointer under the lock but calls the hook after releasing it, so a slow hook does not
// hold up other threads and a hook that reaches the slot again does not deadlock. Several threads
// may therefore be inside the hook at once.
FileFault askHook(FileStep step, const std::string& path) {
  FaultHookSlot& slot = faultSlot();
  if (!slot.installed.load(std::memory_order_acquire)) return {};
  std::shared_ptr<const FileFaultHook> hook;
  {
    std::lock_guard<std::mutex> lock(slot.mutex);
    hook = slot.hook;
  }
  return hook && *hook ? (*hook)(step, path) : FileFault{};
}

std::string ErrnoText(int code) { return std::strerror(code); }

void SetError(std::string* error, std::string text) {
  if (error != nullptr) {
    *error = std::move(text);
  }
}

// "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".", so the result can always be opened as
// a folder name.
std::string ParentFolder(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename itself durable; a failure here is not worth failing the write for.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// Plain ASCII ranges rather than isalnum, whose answer depends on the locale.
bool isTempSuffixCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

void SetFileFaultHook(FileFaultHook hook) {
  FaultHookSlot& slot = faultSlot();
  std::lock_guard<std::mutex> lock(slot.mutex);
  const bool any = static_cast<bool>(hook);
  slot.hook = any ? std::make_shared<const FileFaultHook>(std::move(hook)) : nullptr;
  // Stored after the hook itself; the release pairs with the acquire load in askHook.
  slot.installed.store(any, std::memory_order_release);
}

// stat follows symbolic links, so a link to a regular file counts. A folder, or a path that cannot
// be examined, gives false.
bool FileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A file of exactly maxBytes is accepted. On failure nothing read so far is returned, only the
// outcome and the text.
std::optional<std::string> ReadAllBytes(const std::string& path, size_t maxBytes, ReadOutcome* outcome,
                                        std::string* error) {
  // Does not close the descriptor: each exit after the open has to do that first.
  auto fail = [&](ReadOutcome how, std::string why) -> std::optional<std::string> {
    if (outcome != nullptr) *outcome = how;
    SetError(error, std::move(why));
    return std::nullopt;
  };
  const FileFault fault = askHook(FileStep::Read, path);
  if (fault.action != FaultAction::Go)
    return fail(ReadOutcome::Failed, "cannot read '" + path + "': " + ErrnoText(fault.error));
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // Saved at once, because building the message may change errno.
    const int code = errno;
    return fail(code == ENOENT || code == ENOTDIR ? ReadOutcome::Missing : ReadOutcome::Failed,
                "cannot open '" + path + "': " + ErrnoText(code));
  }
  struct stat info {};
  // Checks the open descriptor, not the path, so the answer is about the very file that will be
  // read.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return fail(ReadOutcome::Failed, "cannot read '" + path + "': not a regular file");
  }
  if (static_cast<uint64_t>(info.st_size) > maxBytes) {
    ::close(fd);
    return fail(ReadOutcome::TooLarge, "cannot read '" + path + "': " + std::to_string(info.st_size) +
                                           " bytes, more than the limit of " + std::to_string(maxBytes));
  }
  std::string bytes;
  try {
    // Inside the try because reserve can throw too, and the descriptor must still be closed then.
    bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n > 0) {
        // The file may grow while it is read: the limit holds for what is read, not the size seen.
        if (static_cast<size_t>(n) > maxBytes - bytes.size()) {
          ::close(fd);
          return fail(ReadOutcome::TooLarge,
                      "cannot read '" + path + "': more than the limit of " + std::to_string(maxBytes) + " bytes");
        }
        // Reached only when the block fits, so bytes.size() never passes maxBytes and the
        // subtraction above cannot wrap. With a limit of 100 and 90 bytes held, 10 are left and a
        // block of 11 is refused.
        bytes.append(buffer, static_cast<size_t>(n));
      } else if (n == 0) {
        break;
      } else if (errno != EINTR) {
        const int code = errno;
        ::close(fd);
        return fail(ReadOutcome::Failed, "cannot read '" + path + "': " + ErrnoText(code));
      }
    }
  } catch (const std::bad_alloc&) {
    ::close(fd);
    return fail(ReadOutcome::Failed, "cannot read '" + path + "': out of memory");
  }
  ::close(fd);
  if (outcome != nullptr) *outcome = ReadOutcome::Read;
  return bytes;
}

// The temporary file sits beside the target so that rename stays within one file system and swaps
// the content in a single step: a reader finds either the old file or the whole new one. Ordinary
// failures up to the rename remove the temporary file and leave the target as it was.
bool WriteAllBytesAtomic(const std::string& path, std::string_view bytes, std::string* error) {
  if (path.empty() || path.back() == '/') {
    SetError(error, "cannot write '" + path + "': not a file path");
    return false;
  }
  // An injected stop ends the write where it is, as a kill would: nothing is cleaned up.
  auto stopped = [&](FileStep step) {
    SetError(error, "the write of '" + path + "' was stopped before step " + std::to_string(static_cast<int>(step)) +
                        " (injected)");
    return false;
  };
  FileFault fault = askHook(FileStep::CreateTemp, path);
  if (fault.action == FaultAction::Stop) return stopped(FileStep::CreateTemp);
  std::string temp = path + ".tmp-XXXXXX";
  // mkostemp overwrites the six X's in place, so `temp` holds the real name afterwards. An
  // injected failure sets errno and yields -1, taking the same path as a real one.
  const int fd = fault.action == FaultAction::Fail ? (errno = fault.error, -1) : ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    SetError(error, "cannot create a temporary file beside '" + path + "': " + ErrnoText(errno));
    return false;
  }
  // Only for use while fd is open; the steps after the close unlink the file themselves, since
  // closing twice could hit a descriptor another thread has just been given.
  auto fail = [&](const std::string& what, int code) {
    ::close(fd);
    ::unlink(temp.c_str());
    SetError(error, what + " '" + path + "': " + ErrnoText(code));
    return false;
  };
  auto stop = [&](FileStep step) {
    ::close(fd);
    return stopped(step);
  };
  // mkstemp creates 0600; give the file the usual mode for user data.
  ::fchmod(fd, 0644);
  fault = askHook(FileStep::Write, path);
  if (fault.action == FaultAction::Stop) return stop(FileStep::Write);
  if (fault.action == FaultAction::Fail) return fail("cannot write", fault.error);
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      return fail("cannot write", errno);
    }
    // write may take less than asked: if 4 of 10 bytes go out, the next pass sends 6 from offset
    // 4.
    written += static_cast<size_t>(n);
  }
  fault = askHook(FileStep::Flush, path);
  if (fault.action == FaultAction::Stop) return stop(FileStep::Flush);
  if (fault.action == FaultAction::Fail) return fail("cannot flush", fault.error);
  // Must come before the rename; otherwise a power loss could leave the target's name on a file
  // whose data never reached the disk.
  if (::fsync(fd) != 0) {
    return fail("cannot flush", errno);
  }
  if (::close(fd) != 0) {
    const int code = errno;
    ::unlink(temp.c_str());
    SetError(error, "cannot close '" + path + "': " + ErrnoText(code));
    return false;
  }
  fault = askHook(FileStep::Rename, path);
  if (fault.action == FaultAction::Stop) return stopped(FileStep::Rename);
  const int renamed =
      fault.action == FaultAction::Fail ? (errno = fault.error, -1) : ::rename(temp.c_str(), path.c_str());
  if (renamed != 0) {
    // Kept before unlink, which may set errno itself.
    const int code = errno;
    ::unlink(temp.c_str());
    SetError(error, "cannot replace '" + path + "': " + ErrnoText(code));
    return false;
  }
  // From here the new content is in place; a fault can only stop what is left.
  if (askHook(FileStep::FlushFolder, path).action == FaultAction::Stop) return stopped(FileStep::FlushFolder);
  SyncFolder(ParentFolder(path));
  // A stop here or at the step before returns false although the target already has the new
  // content, so false does not prove that the old content is still there.
  if (askHook(FileStep::Done, path).action == FaultAction::Stop) return stopped(FileStep::Done);
  return true;
}

// Recognizes the names WriteAllBytesAtomic creates. "save.dat.tmp-a1B2c3" has 19 characters, so
// the marker is looked for at 19 - 6 - 5 = 8 and the target is "save.dat". `target` is a view into
// `name` and is set only on success.
bool IsTemporaryFileName(std::string_view name, std::string_view* target) {
  static constexpr std::string_view marker = ".tmp-";
  static constexpr size_t suffix = 6;
  // Eleven characters would be marker and suffix with no target before them; refusing them also
  // keeps the subtraction below from wrapping.
  if (name.size() <= marker.size() + suffix) return false;
  const size_t at = name.size() - suffix - marker.size();
  if (name.substr(at, marker.size()) != marker) return false;
  for (char c : name.substr(at + marker.size()))
    if (!isTempSuffixCharacter(c)) return false;
  if (target != nullptr) *target = name.substr(0, at);
  return true;
}

// Cannot tell a leftover from the temporary file of a write in progress, whose rename would then
// fail, so `ours` must refuse targets being written. A missing folder counts as nothing to remove,
// without an error.
size_t RemoveTemporaryFiles(const std::string& folder, const std::function<bool(std::string_view target)>& ours,
                            std::string* error) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) {
    if (errno != ENOENT) SetError(error, "cannot list '" + folder + "': " + ErrnoText(errno));
    return 0;
  }
  size_t removed = 0;
  std::string failures;
  while (const dirent* entry = ::readdir(dir)) {
    // Points into the entry, which the next readdir may overwrite; `target` is a view of the same
    // bytes.
    const std::string_view name = entry->d_name;
    std::string_view target;
    if (!IsTemporaryFileName(name, &target) || !ours(target)) continue;
    const std::string path = folder + "/" + std::string(name);
    struct stat info {};
    // lstat does not follow links, so a symbolic link with a matching name is left alone, as is a
    // folder.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (::unlink(path.c_str()) == 0) {
      ++removed;
    } else if (errno != ENOENT) {
      // One file that cannot be removed does not end the sweep; the texts are joined and reported
      // together, beside the count of those that went.
      if (!failures.empty()) failures += "; ";
      failures += "cannot remove '" + path + "': " + ErrnoText(errno);
    }
  }
  ::closedir(dir);
  if (!failures.empty()) SetError(error, failures);
  return removed;
}

// True means nothing was left at the path, whether it was removed now or was never there. A
// symbolic link is removed itself, not what it points to; a folder is refused.
bool DeleteFileIfExists(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    return errno == ENOENT;
  }
  if (S_ISDIR(info.st_mode)) {
    return false;
  }
  // The file may vanish between lstat and unlink, which is as good as deleting it.
  return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

}  // namespace volley::storage
