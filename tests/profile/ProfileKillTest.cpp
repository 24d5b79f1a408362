// A save killed at any moment leaves the old or the new profile readable, never neither.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/storage/Files.h"
#include "profile/PlayerData.h"
#include "profile/ProfileFile.h"
#include "profile/ProfileJson.h"
#include "profile/ProfileTestSupport.h"

namespace volley::testing {
namespace {

// What the child reports through the pipe: 'S' before a save of `value`, 'D' once it is written.
struct Report {
  char kind;
  int64_t value;
};

// The child: saves the profile with soft currency first, first + 1, … through the game's own
// save path (serialise and encipher here, the atomic write on a worker thread) until killed.
[[noreturn]] void saveForever(int64_t first, int reportFd) {
  engine::Log::setPrinting(false);
  PlayerData profile;
  profile.PlayerName = "Killed many times";
  for (int32_t k = 0; k < 60; ++k) profile.Equipment->AddWeapon(24 + k % 3);  // a file of a few KB
  for (int64_t value = first;; ++value) {
    profile.NewBalance().sm = value;
    const Report started{'S', value};
    if (::write(reportFd, &started, sizeof started) != sizeof started) ::_exit(3);
    profile.SaveLocal();
    while (profile.IsSaving()) {
      profile.PollSave();
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    const Report done{'D', value};
    if (::write(reportFd, &done, sizeof done) != sizeof done) ::_exit(3);
  }
}

std::optional<int64_t> storedValue() {
  const std::optional<std::string> content = storage::ReadAllBytes(ProfileFilePath());
  if (!content) return std::nullopt;
  PlayerDataRecord read;
  if (!DecodeProfileFile(*content, read)) return std::nullopt;
  return read.BalanceSave->sm;
}

// Reads reports until `starts` saves have begun (or 10 s have passed); the rest stay in the pipe.
void awaitStarts(int fd, int starts, int64_t& lastStarted, int64_t& lastDone) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int seen = 0;
  Report report{};
  while (seen < starts && std::chrono::steady_clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    if (::read(fd, &report, sizeof report) != sizeof report) return;
    if (report.kind == 'S') {
      lastStarted = report.value;
      ++seen;
    } else {
      lastDone = report.value;
    }
  }
}

TEST_F(ProfileTest, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewProfile) {
  std::mt19937 random(20240601);
  std::uniform_int_distribution<int> savesBeforeKill(1, 3);
  std::uniform_int_distribution<int> delayMicros(0, 4000);  // a save takes a few milliseconds
  int64_t stored = 0;                                       // what the file holds; 0 while there is no file
  int roundsWithASaveInFlight = 0;
  // Rounds go on until 40 kills have landed in the middle of a save, however the machine's load
  // shifts the timing; the cap only stops a machine on which kills never land there.
  constexpr int kWantedInFlight = 40, kMaxRounds = 1000;
  int round = 0;
  for (; roundsWithASaveInFlight < kWantedInFlight && round < kMaxRounds; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      saveForever(stored + 1, fds[1]);
    }
    ::close(fds[1]);
    // Kill at a random moment of the first few saves, however slowly the child got going.
    int64_t lastStarted = 0, lastDone = 0;
    awaitStarts(fds[0], savesBeforeKill(random), lastStarted, lastDone);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;

    Report report{};
    while (::read(fds[0], &report, sizeof report) == sizeof report) {
      (report.kind == 'S' ? lastStarted : lastDone) = report.value;
    }
    ::close(fds[0]);

    const std::optional<int64_t> now = storedValue();
    if (lastDone == 0 && stored == 0 && !now) continue;  // killed before the first file existed
    ASSERT_TRUE(now.has_value()) << "round " << round << ": the file does not read";
    const int64_t old = lastDone != 0 ? lastDone : stored;
    if (lastStarted > old) {
      ++roundsWithASaveInFlight;
      EXPECT_TRUE(*now == old || *now == lastStarted)
          << "round " << round << ": " << *now << " is neither the old " << old << " nor the new " << lastStarted;
    } else {
      EXPECT_EQ(*now, old) << "round " << round;
    }
    stored = *now;
  }
  RecordProperty("rounds_killed_during_a_save", roundsWithASaveInFlight);
  EXPECT_EQ(roundsWithASaveInFlight, kWantedInFlight)
      << "only so many of " << round << " kills landed while a save ran";
  EXPECT_GT(stored, 0);
}

}  // namespace
}  // namespace volley::testing
