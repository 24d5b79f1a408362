// CommandLine: the options of the volley command, parsed without throwing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace volley::app {

struct CommandLine {
  // The first word that is not an option: "" (the game), "check-assets", "profile", "simulate",
  // "watch" or "offerwall"; the words after it go to the command (for simulate and watch also their own
  // options).
  std::string command;
  std::vector<std::string> commandArgs;
  bool help = false;
  bool headless = false;
  std::optional<int64_t> frames;  // frames of 1/60 s to run; none: until start-up has finished
  std::string dataDir;            // empty: the default persistent-data folder
  std::string assetsDir;          // empty: the assets the build was made from
  std::string scriptFile;         // --script: the UI steps to run on the game; empty: none
  uint32_t seed = 0;              // 0: drawn from the clock
  std::string screenshot;         // windowed: write frame --frames (default 1) as PNG here, then stop
  bool benchmark = false;         // windowed: run --frames frames flat out and report frame times
  bool seedGiven = false;
  std::string backendUrl;  // --backend: volley-server's address; empty: the preference, else embedded
};

struct ParseResult {
  CommandLine options;
  std::string error;  // empty when the command line is good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* UsageText();

}  // namespace volley::app
