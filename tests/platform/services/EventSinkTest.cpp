// The JSON-lines sink: one whole line per event, rotation at the size limit, a damaged file and
// an unwritable folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/EventSink.h"
#include "platform/storage/TempFolder.h"

namespace volley::services {
namespace {

std::string fixedTime() { return "2026-12-26T09:00:00.000Z"; }

std::vector<std::string> lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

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
  params.Set("battle_count", int64_t{9'000'000'000});
  params.Set("text", std::string("quote \" and bad byte \xff"));
  ASSERT_TRUE(sink.Send("tutorial", params, true, nullptr));
  ASSERT_TRUE(sink.Send("login", {}, false, nullptr));
  // Written through at once: another reader sees both lines while the sink is open.
  const auto got = lines(dir / "analytics.jsonl");
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1], R"({"time":"2026-12-26T09:00:00.000Z","event":"login","parameters":{}})");
  const auto first = nlohmann::ordered_json::parse(got[0]);
  EXPECT_EQ(first["event"], "tutorial");
  std::vector<std::string> keys;
  for (const auto& [k, v] : first["parameters"].items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"step_name", "time_from_session_start", "battle_count", "text"}));
  EXPECT_EQ(first["parameters"]["battle_count"], 9'000'000'000);
  EXPECT_EQ(first["parameters"]["text"], "quote \" and bad byte \xEF\xBF\xBD");
}

TEST(JsonLinesEventSink, TheFileIsRotatedBeforeItPassesItsLimitSoTwoFilesBoundTheDisk) {
  storage::TempFolder dir;
  const std::string path = dir / "analytics.jsonl";
  JsonLinesEventSink sink(options(path, 400));
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(sink.Send("death", {{"arena_id", i}}, false, nullptr));
  EXPECT_LE(std::filesystem::file_size(path), 400u);
  EXPECT_LE(std::filesystem::file_size(sink.RotatedPath()), 400u);
  const auto current = lines(path);
  ASSERT_FALSE(current.empty());
  EXPECT_NE(current.back().find("\"arena_id\":39"), std::string::npos);
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"analytics.jsonl", "analytics.jsonl.1"}));
}

TEST(JsonLinesEventSink, ALineCutOffByADeadProcessIsEndedSoTheNextEventStandsAlone) {
  storage::TempFolder dir;
  const std::string path = dir / "analytics.jsonl";
  std::ofstream(path) << R"({"time":"x","event":"login","parameters":{})"
                      << "\n"
                      << R"({"time":"x","eve)";
  JsonLinesEventSink sink(options(path));
  ASSERT_TRUE(sink.Send("get_level", {{"level", 2}}, false, nullptr));
  const auto got = lines(path);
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
  EXPECT_FALSE(sink.Send("login", {}, false, &error));
  EXPECT_FALSE(sink.Send("login", {}, false, &error));
  std::filesystem::remove(folder);
  std::filesystem::create_directory(folder);
  EXPECT_TRUE(sink.Send("login", {}, false, &error));
  EXPECT_EQ(lines(folder + "/analytics.jsonl").size(), 1u);
}

}  // namespace
}  // namespace volley::services
