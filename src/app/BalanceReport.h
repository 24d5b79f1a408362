// BalanceReport: `volley balance-report`: a new player's first matches played headless through the
// real screens, and what a designer reads from them, each figure against its target.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "match/MatchReport.h"

namespace volley::app {

struct BalanceReportOptions {
  int matches = 200;  // match scenes to play (each arena of a world run counts as one)
};

struct BalanceReportParse {
  BalanceReportOptions options;
  std::string error;  // empty when good
};

// The words after "balance-report": --matches N (1 to 2000). The seed is the command line's.
BalanceReportParse ParseBalanceReportArgs(const std::vector<std::string>& args);

// One played match as the report reads it: the simulation's report (with the profile after its
// rewards) and what the player could do with the profile then.
struct BalanceSample {
  MatchReport report;
  bool guided = false;  // the first launch's guided match
  // The cheapest forge of one spare item into another of its type (the items of the chests the
  // player's keys open counted in), and whether it lifts the target a level; 0 without one.
  int64_t cheapestUpgrade = 0;
  bool upgradeRaisesLevel = false;
};

struct BalanceTarget {
  std::string name;    // what is measured and the target, "2-5 hits per kill for equal fighters"
  std::string figure;  // the measured value
  bool ok = false;
};

// Where each currency comes from and goes to, by the shipped catalogues and rules.
struct CurrencyFlow {
  std::string currency;  // "soft", "hard", "key1", "key2"
  std::vector<std::string> sources, sinks;
  int64_t earnedInRun = 0;  // gained over the played matches
};

struct BalanceFigures {
  int matches = 0;
  double gameHours = 0;
  std::vector<std::string> lines;  // the descriptive part, one figure a line
  std::vector<BalanceTarget> targets;
  std::vector<CurrencyFlow> currencies;
};

// The figures from the played samples (in playing order) and the currency flows (the catalogue's
// part; earnedInRun is filled here). Pure: tests feed it samples of their own.
BalanceFigures ComputeBalance(const std::vector<BalanceSample>& samples, std::vector<CurrencyFlow> flows,
                              int trophySteps);

std::string BalanceFiguresToText(const BalanceFigures& figures);

struct BalanceRun {
  std::vector<BalanceSample> samples;
  BalanceFigures figures;
  std::string error;  // why the run stopped early; empty when every match was played
};

// Plays the first `options.matches` matches of a new player in a fresh data folder `dataDir` with
// the engine seeded by `seed`, and computes the figures.
BalanceRun RunBalanceReport(const BalanceReportOptions& options, uint32_t seed, const std::string& dataDir);

// The command: prints the report; 0 when it was played (whatever the targets say), 1 when the run
// stopped early, 2 for bad arguments.
int RunBalanceReportCommand(const std::vector<std::string>& args, uint32_t seed);

}  // namespace volley::app
