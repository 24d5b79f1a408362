// RunVolley: the volley binary of this build run with arguments, as a player's shell would, with
// its exit status and what it printed.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace volley::testing {

struct VolleyRun {
  int exitCode = -1;
  std::string out;
};

// What the run keeps of the program's standard error: nothing, or merged into `out`.
enum class Stderr { Dropped, Merged };

inline VolleyRun RunVolley(const std::string& args, Stderr errors = Stderr::Dropped) {
  VolleyRun r;
  const std::string cmd =
      std::string(VOLLEY_TEST_BINARY) + " " + args + (errors == Stderr::Merged ? " 2>&1" : " 2>/dev/null");
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) r.out.append(buf.data(), n);
  const int status = pclose(pipe);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace volley::testing
