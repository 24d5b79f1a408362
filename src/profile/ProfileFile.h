// ProfileFile: the profile file "debug_symbols": its content, its names and its place.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace volley {

struct PlayerDataRecord;

// In the persistent-data folder.
inline constexpr const char* ProfileFileName = "debug_symbols";
// A file that could not be read is kept here before anything replaces it.
inline constexpr const char* DamagedProfileFileName = "debug_symbols.damaged";
// `volley profile import` keeps the replaced file here.
inline constexpr const char* ProfileBackupFileName = "debug_symbols.bak";

// DataFolder::Combine of the names above.
std::string ProfileFilePath();
std::string DamagedProfileFilePath();
std::string ProfileBackupFilePath();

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
