// EventSink: ordered event parameters and the JSON-lines file sink.
#include "platform/services/EventSink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace volley::services {

// Searches only the first count_ slots, so a key left in spare storage by Clear() never matches.
// The pointer is good until append() grows the vector.
EventParam* EventParams::find(std::string_view key) {
  for (size_t i = 0; i < count_; ++i)
    if (items_[i].key == key) return &items_[i];
  return nullptr;
}

EventParam& EventParams::append(std::string_view key) {
  // Takes the next spare slot if there is one and grows the vector only when all are in use. The
  // caller has already checked that the key is absent, which keeps keys unique. The slot still
  // holds its old value, so Set and SetText must both overwrite it.
  if (count_ == items_.size()) items_.emplace_back();
  EventParam& p = items_[count_++];
  p.key.assign(key.data(), key.size());
  return p;
}

void EventParams::Set(std::string_view key, EventValue value) {
  EventParam* p = find(key);
  if (!p) p = &append(key);
  p->value = std::move(value);
}

void EventParams::SetText(std::string_view key, std::string_view text) {
  EventParam* p = find(key);
  if (!p) p = &append(key);
  // Assigning into the string the slot already holds reuses its capacity. A slot that last held an
  // integer has no string to reuse and gets a new one.
  if (auto* held = std::get_if<std::string>(&p->value))
    held->assign(text.data(), text.size());
  else
    p->value.emplace<std::string>(text);
}

const EventValue* EventParams::Find(std::string_view key) const {
  for (const EventParam& p : Items())
    if (p.key == key) return &p.value;
  return nullptr;
}

namespace {

// Where char is signed, a byte such as 0xC3 is negative and would compare below 0x20, so
// appendQuoted would escape it as a control character.
unsigned char byte(char c) { return static_cast<unsigned char>(c); }

// Strict UTF-8 (RFC 3629): no overlong forms, no surrogates, nothing past U+10FFFF, no cut-off
// sequence; the same text nlohmann::json takes without replacing anything.
bool validUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = byte(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    // C0 and C1 could only begin overlong forms of ASCII, so two-byte sequences start at C2. For
    // example, C3 A9 passes with length 2, and the scan moves on by two.
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      // Only the second byte has a narrower range after some lead bytes: E0 needs A0 or more
      // (below is overlong), ED at most 9F (above are surrogates, so ED A0 80 is refused). F0 and
      // F4 are bounded likewise below.
      if (c == 0xE0) low = 0xA0;
      if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      if (c == 0xF0) low = 0x90;
      if (c == 0xF4) high = 0x8F;
    } else {
      // A continuation byte with no lead, C0, C1 or anything from F5 up cannot start a sequence.
      return false;
    }
    // Must come before the bytes after the lead are read, since a sequence cut off by the end of
    // the text would be read past it.
    if (s.size() - i < length) return false;
    if (byte(s[i + 1]) < low || byte(s[i + 1]) > high) return false;
    for (size_t k = 2; k < length; ++k)
      if (byte(s[i + k]) < 0x80 || byte(s[i + k]) > 0xBF) return false;
    i += length;
  }
  return true;
}

bool plainText(const EventValue& v) {
  // An integer holds no text, so it can never force the slower path.
  const auto* text = std::get_if<std::string>(&v);
  return !text || validUtf8(*text);
}

// A JSON string as nlohmann::json writes it without ASCII escaping: the short escapes, \u00xx
// for the other control characters, every other byte as it is.
void appendQuoted(std::string& out, std::string_view s) {
  out += '"';
  for (const char ch : s) {
    switch (ch) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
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
        if (byte(ch) < 0x20) {
          static constexpr char kHex[] = "0123456789abcdef";
          const char escaped[6] = {'\\', 'u', '0', '0', kHex[byte(ch) >> 4], kHex[byte(ch) & 0xF]};
          out.append(escaped, sizeof escaped);
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

template <class I>
void appendInteger(std::string& out, I value) {
  // The longest 64-bit value, the most negative one, takes 20 characters, so to_chars cannot run
  // out of room and its error code needs no check. It writes no terminator; result.ptr marks the
  // end.
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

// Through nlohmann::json, which replaces bytes that are not UTF-8 (allocates; only for such text).
std::string lineThroughJson(std::string_view time, std::string_view name, const EventParams& params) {
  // The ordered variant keeps the parameters in the order they were added, as the direct path
  // does; the plain json type would sort them by key.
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

}  // namespace

JsonLinesEventSink::JsonLinesEventSink(Options options) : options_(std::move(options)) {}

JsonLinesEventSink::~JsonLinesEventSink() { close(); }

std::string_view JsonLinesEventSink::UtcNow(std::array<char, 32>& buffer) {
  using namespace std::chrono;
  const auto now = time_point_cast<milliseconds>(system_clock::now());
  // Splitting at midnight UTC gives the calendar date from the day part and the clock fields from
  // the remainder.
  const auto day = floor<days>(now);
  const year_month_day date{day};
  const hh_mm_ss<milliseconds> time{now - day};
  const int n =
      std::snprintf(buffer.data(), buffer.size(), "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                    static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                    static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                    static_cast<int>(time.seconds().count()), static_cast<int>(time.subseconds().count()));
  // snprintf returns the length it wanted, which may exceed the buffer, so it is capped at 31. The
  // usual form takes 24 characters. The view points into the caller's buffer and lives only as
  // long as that does.
  return {buffer.data(), n > 0 ? std::min(static_cast<size_t>(n), buffer.size() - 1) : 0};
}

std::string JsonLinesEventSink::UtcNow() {
  std::array<char, 32> buffer{};
  return std::string(UtcNow(buffer));
}

void JsonLinesEventSink::AppendLine(std::string& out, std::string_view time, std::string_view name,
                                    const EventParams& params) {
  bool plain = validUtf8(time) && validUtf8(name);
  // One bad key or value sends the whole line through the JSON library, so a line is never put
  // together from both paths.
  for (const EventParam& p : params.Items()) plain = plain && validUtf8(p.key) && plainText(p.value);
  if (!plain) {
    out += lineThroughJson(time, name, params);
    return;
  }
  out += "{\"time\":";
  appendQuoted(out, time);
  out += ",\"event\":";
  appendQuoted(out, name);
  out += ",\"parameters\":{";
  bool first = true;
  for (const EventParam& p : params.Items()) {
    if (!first) out += ',';
    first = false;
    appendQuoted(out, p.key);
    out += ':';
    std::visit(
        [&](const auto& v) {
          // Decided at compile time for each alternative, because appendInteger would not compile
          // for a string. Integers are written bare, so a count of 5 gives "count":5 without
          // quotes.
          if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
            appendQuoted(out, v);
          else
            appendInteger(out, v);
        },
        p.value);
  }
  out += "}}";
}

std::string JsonLinesEventSink::Line(std::string_view time, std::string_view name, const EventParams& params) {
  std::string out;
  AppendLine(out, time, name, params);
  return out;
}

void JsonLinesEventSink::close() {
  if (fd_ >= 0) ::close(fd_);
  // Marks the file as closed, so closing twice does no harm and the next open() really opens.
  fd_ = -1;
}

bool JsonLinesEventSink::open(std::string* error) {
  if (fd_ >= 0) return true;
  // O_APPEND puts each write at the file's current end. The mode only matters when the file is
  // created.
  const int fd = ::open(options_.path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (error) *error = options_.path + ": " + std::strerror(errno);
    return false;
  }
  struct stat info {};
  // Size tracking and renaming make sense only for a regular file, so a device or pipe at this
  // path is refused.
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
    // fd_ is write-only, so the last byte is read through a second descriptor. If that fails,
    // `last` stays a line end and nothing is added.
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
  // Closed before the rename, since an open descriptor would follow the file to its new name. A
  // missing file is no error: there is nothing to keep, and open() creates a new one.
  close();
  if (std::rename(options_.path.c_str(), RotatedPath().c_str()) != 0 && errno != ENOENT) {
    if (error) *error = options_.path + ": cannot rotate: " + std::strerror(errno);
    return false;
  }
  return open(error);
}

bool JsonLinesEventSink::Send(std::string_view name, const EventParams& params, bool /*flush*/, std::string* error) {
  // Every event reaches the system at once (one write per line); `flush` asks for nothing more.
  std::array<char, 32> now{};
  // `time` only views clockText or `now`, so both are declared out here to outlive the branch that
  // fills them.
  std::string clockText;  // a test's clock
  std::string_view time;
  if (options_.clock) {
    clockText = options_.clock();
    time = clockText;
  } else {
    time = UtcNow(now);
  }
  std::string& line = line_;
  line.clear();
  AppendLine(line, time, name, params);
  line += '\n';
  // Must precede the size check, because open() is what sets size_ from the file on disk.
  if (!open(error)) return false;
  const int64_t length = static_cast<int64_t>(line.size());
  // With maxBytes 100, a file of 70 takes a line of 30, but a file of 80 is rotated first. An
  // empty file is not rotated, so a line longer than the limit is still written, alone at the
  // start of a file.
  if (size_ > 0 && size_ + length > options_.maxBytes && !rotate(error)) return false;
  size_t done = 0;
  while (done < line.size()) {
    // A write may take only part of the line, so the loop goes on from `done`. EINTR means nothing
    // was written and the same bytes are tried again.
    const ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (error) *error = options_.path + ": " + std::strerror(errno);
      close();  // opened afresh next time, which also ends a half-written line
      return false;
    }
    done += static_cast<size_t>(n);
  }
  // Counted only once the whole line is out; after a failure the file is closed and open() reads
  // the true size again.
  size_ += length;
  return true;
}

}  // namespace volley::services
