// SaveTrial: one life of the kill trials: a start (leftover clean-up and the read) and then
// real saves through the game's save path until the process is killed.
//
// Usage: volley_save_trial DATA_DIR
// Writes lines to standard output with write(2), so that everything said before a kill is kept:
//   R <soft> <removed> <left>   at start: the soft currency the file holds (-1: no file,
//                               -2: a file that does not read), the temporary files the clean-up
//                               removed and how many are left after it
//   S <soft>                    a save of that value starts
//   D <soft>                    it is written
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "profile/PlayerData.h"
#include "profile/ProfileFile.h"

namespace {

using namespace volley;

void say(const std::string& line) {
  const std::string text = line + "\n";
  if (::write(STDOUT_FILENO, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::_Exit(3);
}

size_t temporaryFiles(const std::string& folder) {
  size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (storage::IsTemporaryFileName(entry.path().filename().string())) ++count;
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: volley_save_trial DATA_DIR\n", stderr);
    return 2;
  }
  engine::Log::setPrinting(false);
  storage::DataFolder::SetPath(argv[1]);
  const std::string folder = storage::DataFolder::Path();

  const size_t before = temporaryFiles(folder);
  RemoveLeftoverProfileTempFiles();
  const size_t left = temporaryFiles(folder);
  int64_t soft = -1;
  if (const std::optional<std::string> content = storage::ReadAllBytes(ProfileFilePath())) {
    PlayerDataRecord read;
    soft = DecodeProfileFile(*content, read) ? read.BalanceSave->sm : -2;
  }
  say("R " + std::to_string(soft) + " " + std::to_string(before - left) + " " + std::to_string(left));

  PlayerData profile;
  profile.PlayerName = "Killed many times";
  for (int32_t k = 0; k < 200; ++k) profile.Equipment->AddWeapon(24 + k % 3);  // a file of ~10 KB
  for (int64_t value = soft < 0 ? 1 : soft + 1;; ++value) {
    profile.NewBalance().sm = value;
    say("S " + std::to_string(value));
    profile.SaveLocal();
    while (profile.IsSaving()) {
      profile.PollSave();
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    say("D " + std::to_string(value));
  }
}
