// `volley simulate`: its arguments, and an IO match played headless through the real start-up.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/RunVolley.h"
#include "app/Simulation.h"

namespace {

namespace fs = std::filesystem;
using volley::GameMode;
using volley::app::ParseSimulateArgs;

using Outcome = volley::testing::VolleyRun;

Outcome runVolley(const std::string& args) {
  return volley::testing::RunVolley(args, volley::testing::Stderr::Dropped);
}

TEST(SimulateArgs, ReadsTheModeLengthCountAndForm) {
  auto r = ParseSimulateArgs({"--mode", "io", "--seconds", "12.5", "--matches", "3", "--json", "--bots", "0"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.mode, GameMode::IO);
  EXPECT_DOUBLE_EQ(r.options.seconds, 12.5);
  EXPECT_EQ(r.options.matches, 3);
  EXPECT_EQ(r.options.bots, 0);
  EXPECT_EQ(ParseSimulateArgs({"--bots", "99"}).options.bots, 99);  // 100 fighters with the player
  EXPECT_TRUE(r.options.json);
  auto arena = ParseSimulateArgs({"--mode", "arena", "--arena", "7"});
  ASSERT_EQ(arena.error, "");
  EXPECT_EQ(arena.options.mode, GameMode::Arena);
  EXPECT_EQ(arena.options.arenaId, 7);
  EXPECT_TRUE(ParseSimulateArgs({"--mode", "mixed"}).options.mixed);
}

TEST(SimulateArgs, WithoutACountTheRunsFillTheTime) {
  const auto filled = ParseSimulateArgs({"--mode", "arena", "--seconds", "600", "--watch-ads"});
  ASSERT_EQ(filled.error, "");
  EXPECT_TRUE(filled.options.fillTime);
  EXPECT_TRUE(filled.options.watchAds);
  EXPECT_GT(filled.options.matches, 1);
  const auto counted = ParseSimulateArgs({"--mode", "arena", "--seconds", "600", "--matches", "2"});
  EXPECT_FALSE(counted.options.fillTime);
  EXPECT_FALSE(counted.options.watchAds);
  EXPECT_EQ(counted.options.matches, 2);
  // A flag without a value keeps the next option for itself on the command line too.
  auto parsed = volley::app::ParseCommandLine({"simulate", "--watch-ads", "--seed", "4", "--json"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.seed, 4u);
  EXPECT_EQ(parsed.options.commandArgs, (std::vector<std::string>{"--watch-ads", "--json"}));
}

TEST(SimulateArgs, RefusesWhatItCannotPlay) {
  const std::vector<std::vector<std::string>> bad = {
      {"--mode", "tag"},  {"--arena", "3"}, {"--seconds", "0"}, {"--seconds", "-3"}, {"--seconds", "ten"},
      {"--matches", "0"}, {"--bots", "-1"}, {"--bots", "100"},  {"--mode"},          {"--frobnicate"}};
  for (const auto& args : bad) EXPECT_NE(ParseSimulateArgs(args).error, "") << args[0];
}

TEST(SimulateArgs, TheCommandLineHandsItsOptionsOnAndKeepsTheGlobalOnes) {
  auto parsed = volley::app::ParseCommandLine({"simulate", "--mode", "io", "--seed", "9", "--json", "--seconds", "5"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.command, "simulate");
  EXPECT_EQ(parsed.options.seed, 9u);
  EXPECT_EQ(parsed.options.commandArgs, (std::vector<std::string>{"--mode", "io", "--json", "--seconds", "5"}));
}

// The same seed plays the same match: the two runs agree on the final state; the scripted player
// walks and collects bottles; nothing logs an error.
TEST(SimulateCommand, AnIoMatchIsTheSameForTheSameSeedAndLogsNoError) {
  const std::string args = "simulate --mode io --seconds 40 --seed 17 --json";
  Outcome a = runVolley(args);
  Outcome b = runVolley(args);
  ASSERT_EQ(a.exitCode, 0) << a.out;
  ASSERT_EQ(b.exitCode, 0) << b.out;
  const auto ja = nlohmann::json::parse(a.out, nullptr, false);
  const auto jb = nlohmann::json::parse(b.out, nullptr, false);
  ASSERT_FALSE(ja.is_discarded()) << a.out;
  ASSERT_FALSE(jb.is_discarded()) << b.out;
  const auto& m = ja["matches"][0];
  EXPECT_EQ(m["mode"], "io");
  EXPECT_EQ(m["errors"], 0);
  // The match runs its 40 s unless the player runs out of lives first: a second life is a
  // watched video or paid hard currency, never free.
  EXPECT_GT(m["game_seconds"].get<double>(), 5.0);
  EXPECT_LE(m["game_seconds"].get<double>(), 40.5);
  EXPECT_EQ(m["game_seconds"], jb["matches"][0]["game_seconds"]);
  EXPECT_GT(m["player"]["bottles"].get<int>(), 0);
  EXPECT_EQ(m["state_hash"], jb["matches"][0]["state_hash"]);
  EXPECT_EQ(m["player"], jb["matches"][0]["player"]);
  ASSERT_FALSE(m["fighters"].empty());
  EXPECT_FALSE(m["fighters"][0]["bot"].get<bool>());

  Outcome other = runVolley("simulate --mode io --seconds 40 --seed 18 --json");
  ASSERT_EQ(other.exitCode, 0);
  const auto jo = nlohmann::json::parse(other.out, nullptr, false);
  EXPECT_NE(jo["matches"][0]["state_hash"], m["state_hash"]);
}

nlohmann::json parseReport(const Outcome& o) { return nlohmann::json::parse(o.out, nullptr, false); }

// Ten minutes of arena runs: match after match through the results screens, the profile's coins,
// level and experience only ever rising, no error, and no second life nobody paid for.
TEST(SimulateCommand, TenMinutesOfArenasRaiseTheProfileMatchByMatch) {
  const Outcome o = runVolley("simulate --mode arena --seconds 600 --seed 3 --json");
  ASSERT_EQ(o.exitCode, 0) << o.out;
  const auto j = parseReport(o);
  ASSERT_FALSE(j.is_discarded()) << o.out;
  const auto& matches = j["matches"];
  ASSERT_GE(matches.size(), 3u) << o.out;
  double seconds = 0;
  int64_t soft = 0;
  std::pair<int, int> progress{0, 0};  // level, then experience
  int paidRuns = 0;
  for (const auto& m : matches) {
    EXPECT_EQ(m["mode"], "arena");
    EXPECT_EQ(m["errors"], 0) << m.dump();
    EXPECT_EQ(m["second_lives"]["unpaid"], 0) << m.dump();
    seconds += m["game_seconds"].get<double>();
    const auto& p = m["profile"];
    const int64_t nowSoft = p["soft"].get<int64_t>();
    const std::pair<int, int> now{p["level"].get<int>(), p["exp"].get<int>()};
    EXPECT_GE(nowSoft, soft);
    EXPECT_GE(now, progress);
    if (nowSoft > soft) ++paidRuns;
    soft = nowSoft;
    progress = now;
  }
  EXPECT_GE(paidRuns, 2) << "the rewards of several runs were paid";
  EXPECT_GT(progress.first, 0);
  EXPECT_NEAR(seconds, 600.0, 1.0) << "the runs fill the time";
}

// The same match paid twice: once plainly, once multiplied after a watched video.
TEST(SimulateCommand, WatchingTheVideoPaysTheMultipliedReward) {
  const auto plain = parseReport(runVolley("simulate --mode io --seconds 30 --seed 5 --json"));
  const auto ads = parseReport(runVolley("simulate --mode io --seconds 30 --seed 5 --json --watch-ads"));
  ASSERT_FALSE(plain.is_discarded());
  ASSERT_FALSE(ads.is_discarded());
  ASSERT_EQ(plain["matches"].size(), 1u);
  ASSERT_EQ(ads["matches"].size(), 1u);
  EXPECT_EQ(plain["matches"][0]["state_hash"], ads["matches"][0]["state_hash"]);
  const int64_t plainSoft = plain["matches"][0]["profile"]["soft"].get<int64_t>();
  const int64_t adsSoft = ads["matches"][0]["profile"]["soft"].get<int64_t>();
  EXPECT_GT(plainSoft, 0);
  EXPECT_GE(adsSoft, 2 * plainSoft);
}

TEST(SimulateCommand, BadArgumentsExitWithTwo) {
  EXPECT_EQ(runVolley("simulate --mode tag").exitCode, 2);
  EXPECT_EQ(runVolley("simulate --seconds nope").exitCode, 2);
}

}  // namespace
