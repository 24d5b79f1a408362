// EventSink: where analytics and attribution events go: named events with ordered parameters.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace volley::services {

// A parameter's value: a text or a 32- or 64-bit integer (booleans travel as "True"/"False").
using EventValue = std::variant<std::string, int32_t, int64_t>;

struct EventParam {
  std::string key;
  EventValue value;
};

// Parameters in the order they were added; keys are unique (Set replaces). Clear keeps the storage,
// so an EventParams reused for event after event allocates nothing once it has held the largest.
class EventParams {
 public:
  EventParams() = default;
  EventParams(std::initializer_list<EventParam> params) {
    for (const EventParam& p : params) Set(p.key, p.value);
  }
  void Set(std::string_view key, EventValue value);
  // A text parameter copied into the storage a cleared parameter left behind.
  void SetText(std::string_view key, std::string_view text);
  void Clear() { count_ = 0; }
  // Storage for `count` parameters made now rather than at the first events.
  void Reserve(size_t count) {
    if (items_.size() < count) items_.resize(count);
  }
  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  const EventValue* Find(std::string_view key) const;
  std::span<const EventParam> Items() const { return {items_.data(), count_}; }
  bool empty() const { return count_ == 0; }
  size_t size() const { return count_; }

 private:
  EventParam* find(std::string_view key);
  EventParam& append(std::string_view key);

  std::vector<EventParam> items_;  // the first count_ are the parameters, the rest spare storage
  size_t count_ = 0;
};

// An analytics or attribution SDK. Main thread only.
class IEventSink {
 public:
  virtual ~IEventSink() = default;
  // Reports one event; with `flush` the SDK sends its buffer at once. False with *error set when
  // the event could not be taken (it is then lost; the caller only logs).
  virtual bool Send(std::string_view name, const EventParams& params, bool flush, std::string* error) = 0;
};

// The embedded sink: one JSON object per line, {"time":…,"event":…,"parameters":{…}}, appended to
// a file and handed to the system with each event. When the file would pass `maxBytes` it is
// renamed to "<name>.1" (replacing the older one) and a new file begins, so the two together
// never hold much more than twice `maxBytes`. A file whose last line was cut off (the process
// died mid-write) gets its line ended before the next event, so every whole line stays readable.
// A folder that cannot be written fails each Send; the sink tries the file again with every event.
class JsonLinesEventSink : public IEventSink {
 public:
  struct Options {
    std::string path;  // the file, e.g. DataFolder::Combine("analytics.jsonl")
    int64_t maxBytes = 4 * 1024 * 1024;
    // The "time" member: UTC in ISO 8601 with milliseconds; empty: the system clock (tests set it).
    std::string (*clock)() = nullptr;
  };

  explicit JsonLinesEventSink(Options options);
  ~JsonLinesEventSink() override;
  JsonLinesEventSink(const JsonLinesEventSink&) = delete;
  JsonLinesEventSink& operator=(const JsonLinesEventSink&) = delete;

  bool Send(std::string_view name, const EventParams& params, bool flush, std::string* error) override;

  const std::string& Path() const { return options_.path; }
  std::string RotatedPath() const { return options_.path + ".1"; }
  // One event as the line it is written as (without the line end).
  static std::string Line(std::string_view time, std::string_view name, const EventParams& params);
  // Appends that line to `out`: with `out` kept from event to event, no allocation once it has
  // held the longest line.
  static void AppendLine(std::string& out, std::string_view time, std::string_view name, const EventParams& params);
  // Now in UTC, "2026-12-26T09:21:17.123Z".
  static std::string UtcNow();
  // The same, written into `buffer`.
  static std::string_view UtcNow(std::array<char, 32>& buffer);

 private:
  bool open(std::string* error);
  void close();
  bool rotate(std::string* error);

  Options options_;
  int fd_ = -1;
  int64_t size_ = 0;
  std::string line_;  // the line being written, kept for the next
};

}  // namespace volley::services
