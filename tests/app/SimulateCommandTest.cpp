// `volley simulate`: its arguments, and an IO match played headless through the real start-up.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/Simulation.h"

namespace {

namespace fs = std::filesystem;
using volley::GameMode;
using volley::app::ParseSimulateArgs;

struct Outcome {
  int exitCode = -1;
  std::string out;  // stdout only
};

Outcome runVolley(const std::string& args) {
  Outcome r;
  const std::string cmd = std::string(VOLLEY_TEST_BINARY) + " " + args + " 2>/dev/null";
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) r.out.append(buf.data(), n);
  const int status = pclose(pipe);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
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

TEST(SimulateCommand, BadArgumentsExitWithTwo) {
  EXPECT_EQ(runVolley("simulate --mode tag").exitCode, 2);
  EXPECT_EQ(runVolley("simulate --seconds nope").exitCode, 2);
}

}  // namespace
