// ProfileCommand: show, export and import the enciphered profile file.
#include "profile/ProfileCommand.h"

#include <iostream>
#include <optional>
#include <string>

#include "platform/storage/Files.h"
#include "profile/PlayerData.h"
#include "profile/ProfileFile.h"
#include "profile/ProfileJson.h"
#include "profile/ProfileLimits.h"

namespace volley {

namespace {

// Turns the words of the profile command into an exit code. RunProfileCommand picks the subcommand
// and checks its operand count. Show and export share one read path that loads, deciphers and
// test-parses the stored file, then hands back its text. Import runs the other way, from plain
// JSON through parsing and bounds to enciphered content, with the checks and the backup ahead of
// the write that replaces the profile. The two error helpers return the exit code themselves, so a
// caller can report and return in one statement.
constexpr const char* Usage = "usage: volley profile show | export FILE | import FILE\n";

int usage(const std::string& problem) {
  std::cerr << "volley profile: " << problem << "\n" << Usage;
  return 2;
}

int failure(const std::string& problem) {
  std::cerr << "volley profile: " << problem << "\n";
  return 1;
}

// The deciphered JSON of the profile file, checked to read as a profile; none after a failure
// has been reported.
std::optional<std::string> readProfileText() {
  const std::string path = ProfileFilePath();
  if (!storage::FileExists(path)) {
    failure("there is no profile file at " + path);
    return std::nullopt;
  }
  std::string why;
  const std::optional<std::string> content = storage::ReadAllBytes(path, limits::MaxProfileFileBytes, nullptr, &why);
  if (!content) {
    failure(why);
    return std::nullopt;
  }
  std::string error;
  std::optional<std::string> text = DecipherProfileFile(*content, &error);
  if (!text) {
    failure(path + ": " + error);
    return std::nullopt;
  }
  // The parsed record is dropped afterwards: it only proves that the text reads as a profile.
  // Callers get the text as it was stored, including members this build would ignore.
  PlayerDataRecord check;
  if (!FromJson(*text, check, &error)) {
    failure(path + ": not a profile: " + error);
    return std::nullopt;
  }
  return text;
}

int show() {
  const std::optional<std::string> text = readProfileText();
  // The reason is already on stderr here, so only the exit code is left to give.
  if (!text) return 1;
  std::cout << *text << "\n";
  return std::cout.good() ? 0 : failure("cannot write to the standard output");
}

int exportTo(const std::string& file) {
  const std::optional<std::string> text = readProfileText();
  if (!text) return 1;
  std::string error;
  if (!storage::WriteAllBytesAtomic(file, *text, &error)) return failure(error);
  std::cout << "exported the profile to " << file << "\n";
  return 0;
}

int importFrom(const std::string& file) {
  std::string error;
  const std::optional<std::string> input = storage::ReadAllBytes(file, limits::MaxProfileFileBytes, nullptr, &error);
  if (!input) return failure(error);
  PlayerDataRecord profile;
  // Parsing fills a new record, so a member the file leaves out gets the record's own default and
  // not the value in the current profile.
  if (!FromJson(*input, profile, &error)) return failure(file + ": not a profile: " + error);
  // What the game would only clamp is refused here: the player can mend the file and try again.
  if (const BoundsFindings outside = CheckProfileBounds(profile); !outside.empty())
    return failure(file + ": values outside the profile's bounds: " + JoinFindings(outside) + "; nothing was changed");
  // Written in the game's own form, so the file holds exactly what the game writes.
  const std::string content = EncodeProfileFile(profile);
  // Tested before anything on disk is touched, because an empty content would replace a readable
  // profile with one that cannot be deciphered.
  if (content.empty()) return failure("the profile could not be enciphered");
  const std::string path = ProfileFilePath();
  // The old file is copied byte for byte without being deciphered, so a damaged profile can be
  // replaced too. There is one backup name, so a second import overwrites the backup of the first.
  if (storage::FileExists(path)) {
    const std::optional<std::string> old = storage::ReadAllBytes(path, limits::MaxProfileFileBytes);
    if (!old) return failure("cannot read the current profile file " + path + " to keep it; nothing was changed");
    if (!storage::WriteAllBytesAtomic(ProfileBackupFilePath(), *old, &error))
      return failure("cannot keep the current profile file: " + error + "; nothing was changed");
    std::cout << "kept the previous profile file as " << ProfileBackupFilePath() << "\n";
  }
  if (!storage::WriteAllBytesAtomic(path, content, &error)) return failure(error);
  std::cout << "imported " << file << " into " << path << "\n";
  return 0;
}

}  // namespace

int RunProfileCommand(const std::vector<std::string>& args) {
  size_t first = 0;
  // `first` is the index of the subcommand. For {"profile", "export", "a.json"} it is 1, which
  // leaves 3 - 1 - 1 = 1 operand.
  if (!args.empty() && args[0] == "profile") first = 1;
  // Must come before args[first] is read and before the unsigned subtraction below, which would
  // wrap round if there were no subcommand.
  if (args.size() <= first) return usage("a subcommand is needed");
  const std::string& command = args[first];
  const size_t operands = args.size() - first - 1;
  if (command == "show") return operands == 0 ? show() : usage("show takes no operand");
  if (command == "export") return operands == 1 ? exportTo(args[first + 1]) : usage("export needs one FILE");
  if (command == "import") return operands == 1 ? importFrom(args[first + 1]) : usage("import needs one FILE");
  return usage("unknown subcommand '" + command + "'");
}

}  // namespace volley
