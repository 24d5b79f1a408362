// FileReadJob and FileWriteJob: one worker thread per whole-file operation, polled by the main thread.
#include <chrono>
#include <exception>
#include <new>
#include <system_error>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/storage/Files.h"

namespace volley::storage {

namespace {

const std::string kNothing;

}  // namespace

// The flag is raised in Start() as well as by the worker, so that a poll right after Start()
// cannot see a job that has not begun yet as finished. The worker's release store at its end
// publishes the result to the acquire load in running().

FileReadJob::~FileReadJob() {
  if (worker.joinable()) {
    worker.join();
  }
}

bool FileReadJob::Start(std::string path, size_t maxBytes) {
  if (running()) {
    return false;
  }
  if (worker.joinable()) {
    worker.join();
  }
  how = ReadOutcome::Failed;
  bytes.clear();
  failure.clear();
  isRunning.store(true, std::memory_order_release);
  try {
    worker = std::thread([this, path = std::move(path), maxBytes] {
      isRunning.store(true, std::memory_order_relaxed);
      // Nothing may escape the worker: an exception here would end the process.
      try {
        ReadOutcome outcome = ReadOutcome::Failed;
        std::optional<std::string> content = ReadAllBytes(path, maxBytes, &outcome, &failure);
        if (content) bytes = std::move(*content);
        how = outcome;
      } catch (const std::bad_alloc&) {
        bytes.clear();
        how = ReadOutcome::Failed;
        failure = "cannot read '" + path + "': out of memory";
      } catch (...) {
        bytes.clear();
        how = ReadOutcome::Failed;
        failure = "cannot read '" + path + "': unexpected failure";
      }
      isRunning.store(false, std::memory_order_release);
    });
  } catch (const std::exception& e) {
    isRunning.store(false, std::memory_order_release);
    engine::Log::error(std::string("Cannot start the file reader: ") + e.what());
    return false;
  }
  return true;
}

bool FileReadJob::WaitFor(double seconds) const {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (running()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

bool FileReadJob::succeeded() const { return !running() && how == ReadOutcome::Read; }

ReadOutcome FileReadJob::outcome() const { return running() ? ReadOutcome::Failed : how; }

const std::string& FileReadJob::result() const { return running() ? kNothing : bytes; }

const std::string& FileReadJob::error() const { return running() ? kNothing : failure; }

FileWriteJob::~FileWriteJob() {
  if (worker.joinable()) {
    worker.join();
  }
}

bool FileWriteJob::Start(std::string path, std::string data, std::function<void()> afterWrite) {
  if (running()) {
    return false;
  }
  if (worker.joinable()) {
    worker.join();
  }
  ok = false;
  failure.clear();
  isRunning.store(true, std::memory_order_release);
  try {
    worker = std::thread([this, path = std::move(path), data = std::move(data), after = std::move(afterWrite)] {
      isRunning.store(true, std::memory_order_relaxed);
      try {
        std::string why;
        ok = WriteAllBytesAtomic(path, data, &why);
        if (!ok) {
          failure = std::move(why);
        }
      } catch (...) {
        ok = false;
        failure = "cannot write '" + path + "': out of memory";
      }
      if (ok && after) {
        // The write stands whatever the housekeeping does.
        try {
          after();
        } catch (const std::exception& e) {
          engine::Log::warning(std::string("After writing '") + path + "': " + e.what());
        } catch (...) {
          engine::Log::warning("After writing '" + path + "': an unknown failure");
        }
      }
      isRunning.store(false, std::memory_order_release);
    });
  } catch (const std::exception& e) {
    isRunning.store(false, std::memory_order_release);
    engine::Log::error(std::string("Cannot start the file writer: ") + e.what());
    return false;
  }
  return true;
}

bool FileWriteJob::succeeded() const { return !running() && ok; }

const std::string& FileWriteJob::error() const { return running() ? kNothing : failure; }

}  // namespace volley::storage
