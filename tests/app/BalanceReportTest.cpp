// `volley balance-report`: its arguments, the figures it reads from played matches, and a short run.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "app/BalanceReport.h"
#include "app/CommandLine.h"
#include "app/RunVolley.h"

namespace {

using volley::MatchReport;
using volley::app::BalanceSample;
using volley::app::ComputeBalance;
using volley::app::CurrencyFlow;
using volley::app::ParseBalanceReportArgs;

using Outcome = volley::testing::VolleyRun;

// Tests the balance report at three depths: reading its arguments, computing figures from
// hand-made matches, and running the program to search its printed text. In the middle part
// sample() builds one match, ComputeBalance() turns a list of them into figures, and targetOk()
// looks up a single verdict. The program runs go through this helper, which drops the error
// stream, so only standard output and the exit code are examined.
Outcome runVolley(const std::string& args) {
  return volley::testing::RunVolley(args, volley::testing::Stderr::Dropped);
}

TEST(BalanceReportArgs, ReadsTheCountAndRefusesTheRest) {
  EXPECT_EQ(ParseBalanceReportArgs({}).options.matches, 200);
  EXPECT_EQ(ParseBalanceReportArgs({"--matches", "7"}).options.matches, 7);
  // Each entry fails for its own reason: no value, below the smallest count, not a number, above
  // the limit of 2000, trailing text after a number, and an unknown option.
  const std::vector<std::vector<std::string>> bad = {{"--matches"},         {"--matches", "0"},  {"--matches", "x"},
                                                     {"--matches", "2001"}, {"--matches", "5x"}, {"--mode"}};
  for (const auto& args : bad) EXPECT_NE(ParseBalanceReportArgs(args).error, "") << args.back();
  // The general parser takes --seed for itself and passes the rest on unread, so commandArgs holds
  // only what the report's own parser understands.
  auto parsed = volley::app::ParseCommandLine({"balance-report", "--matches", "5", "--seed", "3"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.command, "balance-report");
  EXPECT_EQ(parsed.options.seed, 3u);
  EXPECT_EQ(parsed.options.commandArgs, (std::vector<std::string>{"--matches", "5"}));
}

// Health 400 against damage 100 means four hits per kill, inside the 2-5 target, so a test must
// change these to make that target fail. Place 0 and ring -1 serve the modes that have neither.
BalanceSample sample(const char* mode, double seconds, int64_t soft, int place = 0, double ring = -1) {
  BalanceSample s;
  s.report.mode = mode;
  s.report.gameSeconds = seconds;
  s.report.playerPlace = place;
  s.report.ringRadiusShare = ring;
  s.report.playerMaxHealth = 400;
  s.report.playerHitDamage = 100;
  s.report.playerDeaths = 1;
  s.report.hasProfile = true;
  s.report.profile.soft = soft;
  return s;
}

// Matches the beginning of the name, so callers can leave out the rest of the wording. An unknown
// name records a failure as well as returning false; otherwise a misspelled name would pass an
// EXPECT_FALSE.
bool targetOk(const volley::app::BalanceFigures& f, const std::string& start) {
  for (const auto& t : f.targets)
    if (t.name.rfind(start, 0) == 0) return t.ok;
  ADD_FAILURE() << "no target " << start;
  return false;
}

TEST(BalanceFigures, FollowTheMatchesTheyAreGiven) {
  std::vector<BalanceSample> samples = {sample("arena", 60, 300), sample("io", 50, 600),
                                        sample("battleroyale", 100, 900, 2, 0.4),
                                        sample("battleroyale", 120, 1200, 1, 0.7)};
  // After match 2 the balance of 600 is short of 1500; after match 4 the 1200 covers 750, which is
  // where the upgrade becomes affordable.
  samples[1].cheapestUpgrade = 1500;
  samples[3].cheapestUpgrade = 750;  // affordable from here on
  // Both currencies have a source, but only soft has something that takes it, and that difference
  // decides the last two verdicts.
  std::vector<CurrencyFlow> flows = {{"soft", {"match rewards"}, {"item upgrades"}, 0},
                                     {"hard", {"daily bonus"}, {}, 0}};
  const auto f = ComputeBalance(samples, flows, 63);
  EXPECT_EQ(f.matches, 4);
  // The four matches last 60 + 50 + 100 + 120 = 330 seconds.
  EXPECT_NEAR(f.gameHours, 330.0 / 3600.0, 1e-9);
  EXPECT_TRUE(targetOk(f, "2-5 hits per kill"));
  EXPECT_TRUE(targetOk(f, "IO: the player lives 30-120 s"));
  EXPECT_TRUE(targetOk(f, "Battle Royale of 10 lasts"));  // 110 s on average
  EXPECT_TRUE(targetOk(f, "Battle Royale: the ring"));    // one of two
  EXPECT_TRUE(targetOk(f, "arenas last"));
  EXPECT_TRUE(targetOk(f, "the first upgrade affordable"));  // after match 4
  EXPECT_TRUE(targetOk(f, "soft currency"));
  EXPECT_FALSE(targetOk(f, "hard currency")) << "a currency nothing takes only grows";
  // Each sample's soft value is a balance at that point, not a gain: the result is the final 1200,
  // not the 3000 that adding them would give.
  EXPECT_EQ(f.currencies[0].earnedInRun, 1200);

  // Shorter fights, a ring that never closed in, no way to spend: each target goes off.
  std::vector<BalanceSample> poor = {sample("arena", 20, 0), sample("io", 10, 0),
                                     sample("battleroyale", 30, 0, 5, 0.9)};
  for (auto& s : poor) s.report.playerHitDamage = 400;  // one hit kills
  for (auto& s : poor) s.cheapestUpgrade = 900;
  const auto g = ComputeBalance(poor, {{"soft", {"match rewards"}, {"item upgrades"}, 0}}, 63);
  for (const char* t : {"2-5 hits per kill", "IO: the player lives", "Battle Royale of 10", "Battle Royale: the ring",
                        "arenas last", "the first upgrade affordable", "soft currency"})
    EXPECT_FALSE(targetOk(g, t)) << t;
}

// A few real matches of a new player: the guided game first, the figures counted from what was
// played, and another seed playing other matches.
TEST(BalanceReportCommand, AShortRunReportsTheMatchesItPlayed) {
  const Outcome a = runVolley("balance-report --matches 4 --seed 2");
  ASSERT_EQ(a.exitCode, 0) << a.out;
  // The comma belongs to the search text: without it a count such as 40 would match too.
  EXPECT_NE(a.out.find("Matches played: 4,"), std::string::npos) << a.out;
  EXPECT_NE(a.out.find("Match length, guided:"), std::string::npos) << a.out;
  EXPECT_NE(a.out.find("Match length, arena:"), std::string::npos) << a.out;
  // The starting loadout read off the fighters of the played matches, not a constant: a few hits.
  const std::string hitsLine = "Hits per kill for equal fighters (health / damage at spawn): ";
  const size_t at = a.out.find(hitsLine);
  // Stops here if the line is missing, because the position is used to cut out the number. Eight
  // characters are enough for it, and stod ignores whatever follows the digits.
  ASSERT_NE(at, std::string::npos) << a.out;
  const double hits = std::stod(a.out.substr(at + hitsLine.size(), 8));
  EXPECT_GE(hits, 2.0);
  EXPECT_LE(hits, 5.0);
  EXPECT_NE(a.out.find("Targets"), std::string::npos);
  const Outcome b = runVolley("balance-report --matches 4 --seed 3");
  ASSERT_EQ(b.exitCode, 0) << b.out;
  // Compares 200 characters from the first match length onward, so a difference in the lines
  // before it cannot satisfy the check.
  const auto lengths = [](const std::string& out) { return out.substr(out.find("Match length"), 200); };
  EXPECT_NE(lengths(a.out), lengths(b.out)) << "other matches, other figures";
  // A refused argument must reach the shell as exit code 2, not just as a parser error.
  EXPECT_EQ(runVolley("balance-report --matches 0").exitCode, 2);
}

}  // namespace
