// Log: writes the engine's info, warning and error lines to stderr and to every active capture.
#include "platform/engine/Log.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <mutex>

namespace volley::engine {

namespace {

// Worker threads (file saving) log too, so the shared state sits behind one lock.
struct LogState {
  std::mutex mutex;
  LogLevel printLevel = LogLevel::Info;
  bool printing = true;
  // Plain pointers, not owned: each capture adds itself when built and takes itself out when
  // destroyed.
  std::vector<LogCapture*> captures;  // outermost first
  // Indexed by the numeric value of LogLevel, so the enum must keep running from 0 to 2 to match
  // these three slots.
  int64_t written[3] = {0, 0, 0};     // by level
};

// Created on first call, so a line logged while other static objects are still being built finds a
// ready state.
LogState& state() {
  static LogState s;
  return s;
}

const char* prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "[info] ";
    case LogLevel::Warning:
      return "[warning] ";
    case LogLevel::Error:
      return "[error] ";
  }
  return "[error] ";
}

}  // namespace

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::warning(std::string_view text) { write(LogLevel::Warning, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

// The lock is held for the whole call, so lines from several threads reach stderr and the captures
// in the same order. The mutex is not recursive: nothing called from here may log.
void Log::write(LogLevel level, std::string_view text) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  // Level and switch gate only the printing. With the print level at Warning, an Info line is not
  // printed but is still counted and captured below.
  if (s.printing && static_cast<int>(level) >= static_cast<int>(s.printLevel)) {
    // A string_view need not end in a zero byte, so its length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
  }
  ++s.written[static_cast<size_t>(level)];
  for (LogCapture* c : s.captures) c->entries_.push_back(LogEntry{level, std::string(text)});
}

int64_t Log::linesWritten(LogLevel level) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  return s.written[static_cast<size_t>(level)];
}

void Log::setPrintLevel(LogLevel level) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.printLevel = level;
}

void Log::setPrinting(bool on) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.printing = on;
}

// From here on write() appends to this object through the stored pointer, so its address must stay
// the same while it lives.
LogCapture::LogCapture() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.captures.push_back(this);
}

// Leaves the list under the lock before entries_ is destroyed, so write() cannot append to a dead
// capture.
LogCapture::~LogCapture() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  // Captures normally end innermost first, but any order is accepted.
  auto it = std::find(s.captures.begin(), s.captures.end(), this);
  if (it != s.captures.end()) s.captures.erase(it);
}

bool LogCapture::contains(LogLevel level, std::string_view fragment) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const LogEntry& e) { return e.level == level && e.text.find(fragment) != std::string::npos; });
}

bool LogCapture::containsText(std::string_view fragment) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const LogEntry& e) { return e.text.find(fragment) != std::string::npos; });
}

int LogCapture::count(LogLevel level) const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace volley::engine
