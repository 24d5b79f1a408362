// FileReadJob and FileWriteJob: one worker thread per whole-file operation, polled by the main thread.
#include <exception>
#include <system_error>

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

bool FileReadJob::Start(std::string path) {
  if (running()) {
    return false;
  }
  if (worker.joinable()) {
    worker.join();
  }
  ok = false;
  bytes.clear();
  isRunning.store(true, std::memory_order_release);
  try {
    worker = std::thread([this, path = std::move(path)] {
      isRunning.store(true, std::memory_order_relaxed);
      std::optional<std::string> content = ReadAllBytes(path);
      if (content) {
        bytes = std::move(*content);
        ok = true;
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

bool FileReadJob::succeeded() const { return !running() && ok; }

const std::string& FileReadJob::result() const { return running() ? kNothing : bytes; }

FileWriteJob::~FileWriteJob() {
  if (worker.joinable()) {
    worker.join();
  }
}

bool FileWriteJob::Start(std::string path, std::string data) {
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
    worker = std::thread([this, path = std::move(path), data = std::move(data)] {
      isRunning.store(true, std::memory_order_relaxed);
      std::string why;
      ok = WriteAllBytesAtomic(path, data, &why);
      if (!ok) {
        failure = std::move(why);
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
