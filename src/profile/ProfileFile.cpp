// ProfileFile: enciphering and deciphering the profile file's content.
#include "profile/ProfileFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/crypto/StringCipher.h"
#include "platform/engine/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "profile/PlayerData.h"
#include "profile/ProfileCipher.h"
#include "profile/ProfileJson.h"

namespace volley {

// Converts between profile records and enciphered file content, and manages the file names around
// them. Encoding goes from record to JSON to cipher text; decoding takes the same steps backwards
// and its error tells which of the two failed. Numbering, listing and recognising damaged copies
// all rest on one strict name parser, so they agree on what counts as a copy.
std::string ProfileFilePath() { return storage::DataFolder::Combine(ProfileFileName); }
std::string DamagedProfileFilePath() { return storage::DataFolder::Combine(DamagedProfileFileName); }
std::string ProfileBackupFilePath() { return storage::DataFolder::Combine(ProfileBackupFileName); }

unsigned long DamagedCopyNumber(std::string_view fileName) {
  const std::string_view prefix = DamagedProfileFileName;
  // The + 1 asks for the dot and at least one character after it, so digits[0] below exists.
  if (fileName.size() <= prefix.size() + 1 || fileName.substr(0, prefix.size()) != prefix ||
      fileName[prefix.size()] != '.')
    return 0;
  const std::string_view digits = fileName.substr(prefix.size() + 1);
  // Nine digits keep the number below 10^9, which fits even a 32-bit unsigned long. Refusing a
  // leading zero gives each number one spelling, so "07" is no second copy 7, and leaves 0 free to
  // mean "not a numbered copy".
  if (digits.size() > 9 || digits[0] == '0') return 0;
  unsigned long number = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + static_cast<unsigned long>(c - '0');
  }
  return number;
}

namespace {

// Generation → name of every numbered damaged copy in the data folder.
std::vector<std::pair<unsigned long, std::string>> damagedEntries() {
  std::vector<std::pair<unsigned long, std::string>> found;
  std::error_code ec;
  // The error_code forms keep a folder that cannot be opened from throwing. The walk stops at the
  // first error and returns what it has found so far.
  for (std::filesystem::directory_iterator it(storage::DataFolder::Path(), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (const unsigned long n = DamagedCopyNumber(name)) found.emplace_back(n, name);
  }
  // Pairs compare by number first, so copy 10 follows copy 9, which sorting by name would reverse.
  // NextDamagedProfileFilePath relies on the last entry being the highest.
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

std::string NextDamagedProfileFilePath() {
  const auto found = damagedEntries();
  // Gaps are not filled: with copies 1 and 5 present the next is 6, so a higher number is a later
  // copy.
  const unsigned long next = found.empty() ? 1 : found.back().first + 1;
  return storage::DataFolder::Combine(std::string(DamagedProfileFileName) + "." + std::to_string(next));
}

std::vector<std::string> DamagedProfileCopies() {
  std::vector<std::string> paths;
  for (const auto& [number, name] : damagedEntries()) paths.push_back(storage::DataFolder::Combine(name));
  return paths;
}

bool IsProfileFileName(std::string_view fileName) {
  return fileName == ProfileFileName || fileName == ProfileBackupFileName || fileName == DamagedProfileFileName ||
         DamagedCopyNumber(fileName) != 0;
}

void RemoveLeftoverProfileTempFiles() {
  std::string error;
  const size_t removed = storage::RemoveTemporaryFiles(storage::DataFolder::Path(), IsProfileFileName, &error);
  if (removed > 0)
    engine::Log::info("Removed " + std::to_string(removed) + " temporary profile files left by an interrupted save");
  if (!error.empty()) engine::Log::warning("Temporary profile files could not be removed: " + error);
}

std::string EncodeProfileFile(const PlayerDataRecord& profile) {
  return crypto::StringCipher::Encrypt(ToJson(profile), ProfileCipherPassPhrase());
}

std::optional<std::string> DecipherProfileFile(std::string_view fileContent, std::string* error) {
  std::string why;
  std::optional<std::string> text = crypto::StringCipher::Decrypt(fileContent, ProfileCipherPassPhrase(), &why);
  if (!text && error) *error = "cannot decipher: " + why;
  return text;
}

bool DecodeProfileFile(std::string_view fileContent, PlayerDataRecord& out, std::string* error) {
  const std::optional<std::string> text = DecipherProfileFile(fileContent, error);
  // DecipherProfileFile has already set `error` with its own wording, so nothing is added here.
  if (!text) return false;
  std::string why;
  if (FromJson(*text, out, &why)) return true;
  if (error) *error = "not a profile: " + why;
  return false;
}

}  // namespace volley
