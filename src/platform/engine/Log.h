// Log: info, warning and error lines with the system's fixed texts; tests capture them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace volley::engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogEntry {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void info(std::string_view text);
  static void warning(std::string_view text);
  static void error(std::string_view text);
  static void write(LogLevel level, std::string_view text);

  // Lines below this level are not printed (they still reach captures). Default: Info.
  static void setPrintLevel(LogLevel level);
  // Printing to stderr on or off (captures still see every line). Default: on.
  static void setPrinting(bool on);
  // Lines of `level` written since the process started (printed or not): a long run counts its
  // errors without keeping them.
  static int64_t linesWritten(LogLevel level);
};

// Records every line written while it lives; captures nest, the innermost and outer ones all see
// each line. Main thread only.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& entries() const { return entries_; }
  // True when some line of `level` contains `fragment`.
  bool contains(LogLevel level, std::string_view fragment) const;
  bool containsText(std::string_view fragment) const;  // any level
  int count(LogLevel level) const;
  void clear() { entries_.clear(); }

 private:
  friend class Log;
  std::vector<LogEntry> entries_;
};

}  // namespace volley::engine
