// The volley command line: options, commands and the errors bad input gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace volley::app {
namespace {

// `--data-dir` stands before the command and `--seed` after its arguments, and neither may end up
// in commandArgs: only the words left over, `export` and `out.json`, stay there in their order.
TEST(CommandLine, OptionsAndCommandsAreReadWhereverTheyStand) {
  ParseResult r = ParseCommandLine({"--data-dir", "/tmp/d", "profile", "export", "out.json", "--seed", "7"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.dataDir, "/tmp/d");
  EXPECT_EQ(r.options.command, "profile");
  EXPECT_EQ(r.options.commandArgs, (std::vector<std::string>{"export", "out.json"}));
  EXPECT_EQ(r.options.seed, 7u);
  EXPECT_TRUE(r.options.seedGiven);

  r = ParseCommandLine({"--headless", "--frames", "120"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  // Stops the test when no frame count was read, since the next line dereferences the optional.
  ASSERT_TRUE(r.options.frames.has_value());
  EXPECT_EQ(*r.options.frames, 120);
  EXPECT_EQ(r.options.command, "");
}

TEST(CommandLine, BadInputIsRefusedWithAMessageNamingIt) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // `-3` looks like an option but has to be taken as the value of `--frames`, so that the message
  // can quote it. 4294967296 is one more than an unsigned 32-bit seed can hold.
  const Case cases[] = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "-3"}, "--frames needs a whole number of frames (0 or more), not '-3'"},
      {{"--frames", "12x"}, "--frames needs a whole number of frames (0 or more), not '12x'"},
      {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295, not '4294967296'"},
      {{"--data-dir", ""}, "--data-dir needs a folder"},
      {{"--backend", "localhost:8080"},
       "--backend needs a server address starting with http:// or https://, not 'localhost:8080'"},
      {{"--fast"}, "unknown option '--fast'"},
      {{"-x"}, "unknown option '-x'"},
      {{"play"}, "unknown command 'play'"},
      {{"check-assets", "extra"}, "check-assets takes no arguments"},
  };
  // The whole message is compared, so any change of wording in the parser has to be made in the
  // table too.
  for (const Case& c : cases) EXPECT_EQ(ParseCommandLine(c.args).error, c.error) << c.args[0];
}

}  // namespace
}  // namespace volley::app
