// EventSink: ordered event parameters and the JSON-lines file sink.
#include "platform/services/EventSink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <nlohmann/json.hpp>

namespace volley::services {

void EventParams::Set(std::string_view key, EventValue value) {
  for (EventParam& p : items_) {
    if (p.key == key) {
      p.value = std::move(value);
      return;
    }
  }
  items_.push_back({std::string(key), std::move(value)});
}

const EventValue* EventParams::Find(std::string_view key) const {
  for (const EventParam& p : items_)
    if (p.key == key) return &p.value;
  return nullptr;
}

JsonLinesEventSink::JsonLinesEventSink(Options options) : options_(std::move(options)) {}

JsonLinesEventSink::~JsonLinesEventSink() { close(); }

std::string JsonLinesEventSink::UtcNow() {
  const auto now = std::chrono::system_clock::now();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms % 1000));
  return text;
}

std::string JsonLinesEventSink::Line(std::string_view time, std::string_view name, const EventParams& params) {
  nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
  for (const EventParam& p : params.Items()) {
    std::visit([&](const auto& v) { parameters[p.key] = v; }, p.value);
  }
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["time"] = std::string(time);
  line["event"] = std::string(name);
  line["parameters"] = std::move(parameters);
  // Bytes that are not UTF-8 become replacement characters rather than a failed line.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void JsonLinesEventSink::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool JsonLinesEventSink::open(std::string* error) {
  if (fd_ >= 0) return true;
  const int fd = ::open(options_.path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (error) *error = options_.path + ": " + std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    if (error) *error = options_.path + ": not a regular file";
    return false;
  }
  fd_ = fd;
  size_ = static_cast<int64_t>(info.st_size);
  if (size_ > 0) {
    // A cut-off last line is ended, so the next event starts a line of its own.
    char last = '\n';
    const int reader = ::open(options_.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (reader >= 0) {
      if (::pread(reader, &last, 1, static_cast<off_t>(size_ - 1)) != 1) last = '\n';
      ::close(reader);
    }
    if (last != '\n' && ::write(fd_, "\n", 1) == 1) ++size_;
  }
  return true;
}

bool JsonLinesEventSink::rotate(std::string* error) {
  close();
  if (std::rename(options_.path.c_str(), RotatedPath().c_str()) != 0 && errno != ENOENT) {
    if (error) *error = options_.path + ": cannot rotate: " + std::strerror(errno);
    return false;
  }
  return open(error);
}

bool JsonLinesEventSink::Send(std::string_view name, const EventParams& params, bool /*flush*/, std::string* error) {
  // Every event reaches the system at once (one write per line); `flush` asks for nothing more.
  std::string line = Line(options_.clock ? options_.clock() : UtcNow(), name, params);
  line += '\n';
  if (!open(error)) return false;
  const int64_t length = static_cast<int64_t>(line.size());
  if (size_ > 0 && size_ + length > options_.maxBytes && !rotate(error)) return false;
  size_t done = 0;
  while (done < line.size()) {
    const ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (error) *error = options_.path + ": " + std::strerror(errno);
      close();  // opened afresh next time, which also ends a half-written line
      return false;
    }
    done += static_cast<size_t>(n);
  }
  size_ += length;
  return true;
}

}  // namespace volley::services
