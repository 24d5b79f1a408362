// ServerLog: JSON lines on stdout, one mutex so lines never interleave.
#include "server/ServerLog.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace volley::server {

namespace {

// Builds each log line as one complete string in the calling thread and takes the mutex only to
// write and flush it, so threads format in parallel. The threshold is a separate atomic that is
// read before any formatting, which keeps dropped lines cheap and lets the level change while
// other threads log.
std::atomic<int> minimumLevel{static_cast<int>(LogLevel::Info)};
std::mutex writeLock;

void appendEscaped(std::string& out, std::string_view text) {
  out.push_back('"');
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out.push_back(ch);
        }
    }
  }
  out.push_back('"');
}

const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  // Reached only by a value outside the enum.
  return "info";
}

}  // namespace

void SetLogLevel(LogLevel level) { minimumLevel = static_cast<int>(level); }
bool LogEnabled(LogLevel level) { return static_cast<int>(level) >= minimumLevel.load(); }

void LogLine(LogLevel level, std::string_view event, std::initializer_list<LogField> fields) {
  if (!LogEnabled(level)) return;
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  // Fills the caller's own struct; plain gmtime shares one static result between threads.
  gmtime_r(&seconds, &utc);
  char stamp[80];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
  std::string line = "{\"ts\":\"";
  line += stamp;
  line += "\",\"level\":\"";
  line += levelName(level);
  line += "\",\"event\":";
  appendEscaped(line, event);
  for (const auto& [key, value] : fields) {
    line.push_back(',');
    appendEscaped(line, key);
    line.push_back(':');
    if (const auto* text = std::get_if<std::string_view>(&value)) {
      appendEscaped(line, *text);
    } else if (const auto* number = std::get_if<long long>(&value)) {
      line += std::to_string(*number);
    } else if (const auto* real = std::get_if<double>(&value)) {
      char buf[32];
      // Three decimals at a fixed point: 0.12345 is written as 0.123.
      std::snprintf(buf, sizeof buf, "%.3f", *real);
      line += buf;
    } else {
      line += std::get<bool>(value) ? "true" : "false";
    }
  }
  line += "}\n";
  // Write and flush stay under one lock, so a line is handed over whole before the next one
  // starts.
  const std::lock_guard<std::mutex> lock(writeLock);
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

}  // namespace volley::server
