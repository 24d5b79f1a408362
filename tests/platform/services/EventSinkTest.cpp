// The JSON-lines sink: one whole line per event, rotation at the size limit, a damaged file and
// an unwritable folder.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/EventSink.h"
#include "platform/storage/TempFolder.h"

namespace volley::services {
namespace {

// Checks the analytics sink by sending events to files in a temporary folder and reading them
// back, mostly with a fixed clock so that lines can be compared byte for byte. Besides the normal
// path it covers rotation, a file that ends in half a line, and places that cannot be written. The
// line formatter is compared with the output of nlohmann::json, and the parameter set and the real
// clock are tested on their own.
std::string fixedTime() { return "2026-12-26T09:00:00.000Z"; }

// A last line without a newline still counts as a line, and a file that cannot be opened gives an
// empty list.
std::vector<std::string> lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The default limit is 1 << 20, or 1,048,576 bytes, far more than these tests write, so rotation
// happens only where a smaller limit is passed.
JsonLinesEventSink::Options options(const std::string& path, int64_t maxBytes = 1 << 20) {
  JsonLinesEventSink::Options o;
  o.path = path;
  o.maxBytes = maxBytes;
  o.clock = &fixedTime;
  return o;
}

TEST(JsonLinesEventSink, EachEventIsOneLineWithTimeEventAndOrderedParameters) {
  storage::TempFolder dir;
  JsonLinesEventSink sink(options(dir / "analytics.jsonl"));
  EventParams params;
  params.Set("step_name", std::string("1_moveStart"));
  params.Set("time_from_session_start", int32_t{3});
  // Nine billion does not fit in 32 bits, so a value narrowed on its way to the file would come
  // back different.
  params.Set("battle_count", int64_t{9'000'000'000});
  params.Set("text", std::string("quote \" and bad byte \xff"));
  ASSERT_TRUE(sink.Send("tutorial", params, true, nullptr));
  ASSERT_TRUE(sink.Send("login", {}, false, nullptr));
  // Written through at once: another reader sees both lines while the sink is open.
  const auto got = lines(dir / "analytics.jsonl");
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1], R"({"time":"2026-12-26T09:00:00.000Z","event":"login","parameters":{}})");
  // ordered_json keeps the keys in file order. Plain json would sort them, and the order check
  // below would then say nothing about the file.
  const auto first = nlohmann::ordered_json::parse(got[0]);
  EXPECT_EQ(first["event"], "tutorial");
  std::vector<std::string> keys;
  for (const auto& [k, v] : first["parameters"].items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"step_name", "time_from_session_start", "battle_count", "text"}));
  EXPECT_EQ(first["parameters"]["battle_count"], 9'000'000'000);
  // The byte 0xFF can never occur in UTF-8, so it is written as the replacement character U+FFFD,
  // whose bytes are EF BF BD.
  EXPECT_EQ(first["parameters"]["text"], "quote \" and bad byte \xEF\xBF\xBD");
}

TEST(JsonLinesEventSink, TheFileIsRotatedBeforeItPassesItsLimitSoTwoFilesBoundTheDisk) {
  storage::TempFolder dir;
  const std::string path = dir / "analytics.jsonl";
  JsonLinesEventSink sink(options(path, 400));
  // A line takes 80 bytes with its newline for a one-digit id and 81 for a two-digit one. Forty
  // events make 3230 bytes against a limit of 400, so the file must rotate several times and older
  // events are dropped.
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(sink.Send("death", {{"arena_id", i}}, false, nullptr));
  EXPECT_LE(std::filesystem::file_size(path), 400u);
  EXPECT_LE(std::filesystem::file_size(sink.RotatedPath()), 400u);
  const auto current = lines(path);
  ASSERT_FALSE(current.empty());
  // The newest event has to be in the current file, not in the rotated one.
  EXPECT_NE(current.back().find("\"arena_id\":39"), std::string::npos);
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"analytics.jsonl", "analytics.jsonl.1"}));
}

TEST(JsonLinesEventSink, ALineCutOffByADeadProcessIsEndedSoTheNextEventStandsAlone) {
  storage::TempFolder dir;
  const std::string path = dir / "analytics.jsonl";
  // The temporary stream is closed at the end of this statement, so the bytes are on disk before
  // the sink opens the file. The second line has no newline, as if the process had died while
  // writing it.
  std::ofstream(path) << R"({"time":"x","event":"login","parameters":{})"
                      << "\n"
                      << R"({"time":"x","eve)";
  JsonLinesEventSink sink(options(path));
  ASSERT_TRUE(sink.Send("get_level", {{"level", 2}}, false, nullptr));
  const auto got = lines(path);
  // Without a newline added first, the new event would be glued to the broken line and the file
  // would have two lines instead of three.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[1], R"({"time":"x","eve)");
  EXPECT_EQ(nlohmann::json::parse(got[2])["parameters"]["level"], 2);
}

TEST(JsonLinesEventSink, AnUnwritablePlaceFailsEachEventWithAReasonAndWorksOnceItIsFixed) {
  storage::TempFolder dir;
  // The file's name taken by a folder, then a folder that cannot be written.
  std::filesystem::create_directory(dir / "analytics.jsonl");
  JsonLinesEventSink blocked(options(dir / "analytics.jsonl"));
  std::string error;
  EXPECT_FALSE(blocked.Send("login", {}, false, &error));
  EXPECT_NE(error.find("analytics.jsonl"), std::string::npos);

  // A data folder that is not a folder at all (a file stands in its place), later put right.
  const std::string folder = dir / "data";
  std::ofstream(folder) << "not a folder";
  JsonLinesEventSink sink(options(folder + "/analytics.jsonl"));
  // Failing twice and then succeeding with the same sink shows that a failed open is tried again
  // on a later Send.
  EXPECT_FALSE(sink.Send("login", {}, false, &error));
  EXPECT_FALSE(sink.Send("login", {}, false, &error));
  std::filesystem::remove(folder);
  std::filesystem::create_directory(folder);
  EXPECT_TRUE(sink.Send("login", {}, false, &error));
  // One line, not three: events that failed earlier are not kept and written later.
  EXPECT_EQ(lines(folder + "/analytics.jsonl").size(), 1u);
}

// The line is written by hand, not through nlohmann::json (which allocates for every event), and
// must stay the same bytes: escapes, UTF-8, integers, and text that is not UTF-8 (replaced).
TEST(JsonLinesEventSink, LinesAreTheBytesNlohmannJsonWrites) {
  // Builds the expected line with the library: compact, with non-ASCII text left as it is and
  // invalid UTF-8 replaced instead of throwing.
  auto reference = [](std::string_view time, std::string_view name, const EventParams& params) {
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const EventParam& p : params.Items()) std::visit([&](const auto& v) { parameters[p.key] = v; }, p.value);
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["time"] = std::string(time);
    line["event"] = std::string(name);
    line["parameters"] = std::move(parameters);
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  };
  // The invalid samples each break UTF-8 in another way: a stray byte, a two-byte form of NUL, an
  // encoded surrogate, a code point above U+10FFFF and a sequence that ends too soon.
  const std::string texts[] = {
      "",
      "plain",
      "quote \" backslash \\ slash /",
      "\b\f\n\r\t",
      std::string("\x01\x1f\x7f nul ") + '\0' + " end",
      "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAE",  // 2, 3 and 4 bytes
      "bad \xff byte",
      "overlong \xC0\x80",
      "surrogate \xED\xA0\x80",
      "past the last \xF4\x90\x80\x80",
      "cut off \xE2\x82",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    EventParams params;
    params.Set("text", text);
    // The text also serves as a key here and as the event name below, because those need the same
    // escaping as values. The first sample makes an empty key.
    params.Set(text, int32_t{-7});
    // The smallest 64-bit value has no positive counterpart, so a writer that negates before
    // printing digits would overflow here.
    params.Set("min", std::numeric_limits<int64_t>::min());
    params.Set("max", std::numeric_limits<int64_t>::max());
    EXPECT_EQ(JsonLinesEventSink::Line("2026-12-26T09:00:00.000Z", text, params),
              reference("2026-12-26T09:00:00.000Z", text, params));
  }
  EXPECT_EQ(JsonLinesEventSink::Line("t", "login", {}), reference("t", "login", {}));
}

TEST(EventParams, AClearedSetReusesItsStorageAndShowsOnlyWhatWasSetSince) {
  EventParams params;
  params.SetText("a", "a long text that does not fit a short string");
  params.Set("b", int32_t{1});
  params.SetText("c", "x");
  params.Clear();
  EXPECT_TRUE(params.empty());
  EXPECT_FALSE(params.Has("a"));
  params.Set("b", int64_t{5});  // an integer where a text was, and the other way round
  params.SetText("a", "y");
  params.SetText("a", "z");  // replaces
  ASSERT_EQ(params.size(), 2u);
  // Before Clear, "a" came first. Now "b" does, so the order follows the new calls and not the
  // reused slots.
  EXPECT_EQ(params.Items()[0].key, "b");
  EXPECT_EQ(std::get<int64_t>(params.Items()[0].value), 5);
  EXPECT_EQ(params.Items()[1].key, "a");
  EXPECT_EQ(std::get<std::string>(*params.Find("a")), "z");
  EXPECT_EQ(JsonLinesEventSink::Line("t", "e", params), R"({"time":"t","event":"e","parameters":{"b":5,"a":"z"}})");
}

TEST(JsonLinesEventSink, TheClockWritesUtcWithMilliseconds) {
  std::array<char, 32> buffer{};
  const std::string_view now = JsonLinesEventSink::UtcNow(buffer);
  ASSERT_EQ(now.size(), 24u) << now;
  // Each 'd' stands for any digit, and every other character must match exactly. The pattern has
  // 24 characters, so the size check above must stop the test before now is indexed.
  const std::string_view pattern = "dddd-dd-ddTdd:dd:dd.dddZ";
  for (size_t i = 0; i < pattern.size(); ++i)
    EXPECT_TRUE(pattern[i] == 'd' ? std::isdigit(static_cast<unsigned char>(now[i])) != 0 : now[i] == pattern[i])
        << now;
  // The date is the C library's UTC date (read before and after, should midnight pass between).
  auto today = [] {
    const std::time_t t = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
    return std::string(text);
  };
  const std::string before = today();
  const std::string date(JsonLinesEventSink::UtcNow(buffer).substr(0, 10));
  const std::string after = today();
  EXPECT_TRUE(date == before || date == after) << date;
}

}  // namespace
}  // namespace volley::services
