// ProfileFile: enciphering and deciphering the profile file's content.
#include "profile/ProfileFile.h"

#include "platform/crypto/StringCipher.h"
#include "platform/storage/DataFolder.h"
#include "profile/PlayerData.h"
#include "profile/ProfileCipher.h"
#include "profile/ProfileJson.h"

namespace volley {

std::string ProfileFilePath() { return storage::DataFolder::Combine(ProfileFileName); }
std::string DamagedProfileFilePath() { return storage::DataFolder::Combine(DamagedProfileFileName); }
std::string ProfileBackupFilePath() { return storage::DataFolder::Combine(ProfileBackupFileName); }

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
  if (!text) return false;
  std::string why;
  if (FromJson(*text, out, &why)) return true;
  if (error) *error = "not a profile: " + why;
  return false;
}

}  // namespace volley
