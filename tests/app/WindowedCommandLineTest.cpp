// The window's part of the command line: watch, screenshots and benchmarks, and what they refuse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace volley::app {
namespace {

// Feeds argument lists to ParseCommandLine and compares the error text and the parsed options; an
// empty error means the line was accepted.
TEST(WindowedCommandLine, WatchTakesItsOwnOptionsAndTheWindowsOnes) {
  const ParseResult r = ParseCommandLine(
      {"watch", "--mode", "arena", "--bots", "19", "--screenshot", "shot.png", "--frames", "600", "--seed", "4"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.command, "watch");
  // The subcommand's options stay as unparsed text in their given order, while --screenshot,
  // --frames and --seed are taken out even though they stand behind them.
  EXPECT_EQ(r.options.commandArgs, (std::vector<std::string>{"--mode", "arena", "--bots", "19"}));
  EXPECT_EQ(r.options.screenshot, "shot.png");
  EXPECT_EQ(*r.options.frames, 600);
  EXPECT_EQ(r.options.seed, 4u);

  // With no subcommand the command stays empty, which means the game itself, so --screenshot is
  // accepted.
  const ParseResult game = ParseCommandLine({"--screenshot", "lobby.png"});
  ASSERT_EQ(game.error, "");
  EXPECT_EQ(game.options.command, "");
  EXPECT_EQ(game.options.screenshot, "lobby.png");
}

TEST(WindowedCommandLine, WindowOptionsWithoutAWindowAreRefused) {
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--headless", "--screenshot", "x.png"}, "--screenshot needs the window (the game or watch)"},
      {{"simulate", "--mode", "io", "--benchmark"}, "--benchmark needs the window (the game or watch)"},
      {{"check-assets", "--screenshot", "x.png"}, "--screenshot needs the window (the game or watch)"},
      {{"watch", "--headless"}, "watch needs the window; it has no --headless"},
      {{"--screenshot"}, "--screenshot needs a value"},
      {{"--screenshot", ""}, "--screenshot needs a file name"},
  };
  // The first argument labels a failure, so every case needs at least one. A missing value and an
  // empty value get different messages.
  for (const auto& c : cases) EXPECT_EQ(ParseCommandLine(c.args).error, c.error) << c.args.front();
}

}  // namespace
}  // namespace volley::app
