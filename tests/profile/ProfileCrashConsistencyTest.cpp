// A save or an import stopped after each step of its writes (as a kill there would stop it)
// leaves the old or the new profile, and the next start leaves no temporary file behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/Files.h"
#include "profile/PlayerData.h"
#include "profile/ProfileCommand.h"
#include "profile/ProfileFile.h"
#include "profile/ProfileJson.h"
#include "profile/SaveSafetySupport.h"

namespace volley::testing {
namespace {

using storage::FaultAction;
using storage::FileStep;

std::optional<int64_t> storedSoft(const std::string& path) {
  const std::optional<std::string> content = storage::ReadAllBytes(path);
  PlayerDataRecord read;
  if (!content || !DecodeProfileFile(*content, read)) return std::nullopt;
  return read.BalanceSave->sm;
}

std::vector<std::string> temporaryFiles(const std::string& folder) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (storage::IsTemporaryFileName(name)) found.push_back(name);
  }
  return found;
}

class CrashConsistency : public SaveSafety {};

TEST_F(CrashConsistency, AWriteStoppedAfterAnyStepLeavesTheOldOrTheNewProfile) {
  struct Stop {
    FileStep before;  // the step that never runs
    const char* after;
  };
  const std::vector<Stop> stops = {
      {FileStep::Write, "temp created"},  {FileStep::Flush, "temp written"},  {FileStep::Rename, "temp flushed"},
      {FileStep::FlushFolder, "renamed"}, {FileStep::Done, "folder flushed"},
  };
  enum class Operation { Save, Import };
  struct Target {
    Operation operation;
    const char* pathEnd;  // whose write is stopped
    const char* what;
  };
  const std::vector<Target> targets = {
      {Operation::Save, "/debug_symbols", "a save"},
      {Operation::Import, "/debug_symbols.bak", "an import, keeping the backup"},
      {Operation::Import, "/debug_symbols", "an import, writing the profile after the backup was made"},
  };
  for (const Target& target : targets) {
    for (const Stop& stop : stops) {
      SCOPED_TRACE(std::string(target.what) + ", stopped after: " + stop.after);
      storeProfile(1);  // the old profile
      std::filesystem::remove(ProfileBackupFilePath());
      // The backup's write runs whole before the profile's starts: a stop in the backup leaves
      // the profile untouched, one in the profile's write comes after "backup made".
      storage::SetFileFaultHook(faultAt(stop.before, target.pathEnd, {FaultAction::Stop, 0}));
      if (target.operation == Operation::Save) {
        player->NewBalance().sm = 2;
        save();
      } else {
        PlayerDataRecord next;
        next.PlayerName = "Imported";
        next.BalanceSave->sm = 2;
        WriteText(dataPath("in.json"), ToJson(next));
        RunProfileCommand({"import", dataPath("in.json")});
      }
      storage::SetFileFaultHook({});

      const bool renamed = stop.before == FileStep::FlushFolder || stop.before == FileStep::Done;
      const bool profileWriteStopped = std::string(target.pathEnd) == "/debug_symbols";
      const int64_t expected = profileWriteStopped && renamed ? 2 : 1;
      EXPECT_EQ(storedSoft(ProfileFilePath()), expected) << "the file reads as the old or the new profile";
      if (target.operation == Operation::Import && profileWriteStopped) {
        EXPECT_EQ(storedSoft(ProfileBackupFilePath()), 1) << "the backup was made before the profile was touched";
      }

      restartAndLoad();
      EXPECT_TRUE(temporaryFiles(dataDir).empty()) << temporaryFiles(dataDir).front();
      EXPECT_EQ(player->NewBalance().sm, expected) << "the next start reads what the file holds";
      EXPECT_EQ(player->ReadIssue().kind, ProfileReadIssue::Kind::None);
    }
  }
}

}  // namespace
}  // namespace volley::testing
