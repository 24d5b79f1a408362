// EventSink: where analytics and attribution events go: named events with ordered parameters.
#pragma once

#include <cstdint>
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

// Parameters in the order they were added; keys are unique (Set replaces).
class EventParams {
 public:
  EventParams() = default;
  EventParams(std::initializer_list<EventParam> params) {
    for (const EventParam& p : params) Set(p.key, p.value);
  }
  void Set(std::string_view key, EventValue value);
  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  const EventValue* Find(std::string_view key) const;
  const std::vector<EventParam>& Items() const { return items_; }
  bool empty() const { return items_.empty(); }
  size_t size() const { return items_.size(); }

 private:
  std::vector<EventParam> items_;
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
  // Now in UTC, "2026-12-26T09:21:17.123Z".
  static std::string UtcNow();

 private:
  bool open(std::string* error);
  void close();
  bool rotate(std::string* error);

  Options options_;
  int fd_ = -1;
  int64_t size_ = 0;
};

}  // namespace volley::services
