// ProfileFile: the profile file "debug_symbols": its content, its names and its place.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace volley {

struct PlayerDataRecord;

// In the persistent-data folder.
inline constexpr const char* ProfileFileName = "debug_symbols";
// A file that could not be read is kept as DamagedProfileFileName + "." + N (N = 1, 2, …, one
// above the highest present) before anything replaces it. The name without a number is what
// older builds wrote; it is left alone.
inline constexpr const char* DamagedProfileFileName = "debug_symbols.damaged";
// `volley profile import` keeps the replaced file here.
inline constexpr const char* ProfileBackupFileName = "debug_symbols.bak";

// DataFolder::Combine of the names above.
std::string ProfileFilePath();
std::string DamagedProfileFilePath();
std::string ProfileBackupFilePath();

// The generation of a damaged copy's file name ("debug_symbols.damaged.7" → 7); 0 for any other.
unsigned long DamagedCopyNumber(std::string_view fileName);
// The path of the next damaged copy: one above the highest generation present in the folder
// (whatever kind of entry holds that name), so no copy is ever written over another.
std::string NextDamagedProfileFilePath();
// The numbered damaged copies in the folder, oldest generation first.
std::vector<std::string> DamagedProfileCopies();
// One of the files this game writes in the data folder and may find a temporary file of: the
// profile, its backup, a damaged copy.
bool IsProfileFileName(std::string_view fileName);
// Removes the temporary files a killed write of those files left in the data folder; logs how
// many. Call only before the first profile write of the process.
void RemoveLeftoverProfileTempFiles();

// The file content of a profile: its JSON text enciphered under the build's pass phrase (Base64
// text, plain ASCII). Empty only when the random source fails (logged); never store that.
std::string EncodeProfileFile(const PlayerDataRecord& profile);
// The JSON text inside a file content; none, with `error` set, when it cannot be deciphered
// (damage, another pass phrase).
std::optional<std::string> DecipherProfileFile(std::string_view fileContent, std::string* error = nullptr);
// Deciphers and reads a file content into `out` (as FromJson: missing members keep out's
// values). False with `error` set, and `out` untouched, on any failure.
bool DecodeProfileFile(std::string_view fileContent, PlayerDataRecord& out, std::string* error = nullptr);

}  // namespace volley
