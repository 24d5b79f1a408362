// CloudTakeOverEntry: the fuzz entry for the cloud take-over, from fuzzed cloud data through the
// start-up's clean-up to the next cloud save's data.
//
// Input: one byte for the local profile (bits 0-5: its change counter; bit 6: already migrated
// from an old file; bit 7: balances at their maximum), then entries of the cloud's user data,
// each a key selector byte (mod 11: one of the ten keys the game reads, or 10: a key of up to
// 31 bytes from the input), a big-endian 16-bit length and that many value bytes (fewer at the
// end). Values may hold any byte, NUL and line breaks included.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzEntries.h"
#include "core/Core.h"
#include "platform/engine/Utf8.h"
#include "platform/services/BackendService.h"
#include "platform/storage/PlayerPrefs.h"
#include "profile/AuthManager.h"
#include "profile/PlayerData.h"
#include "profile/ProfileJson.h"
#include "profile/ProfileLimits.h"
#include "profile/ProfileStartUp.h"

namespace volley::fuzz {

namespace {

constexpr std::array<const char*, 10> CloudKeys = {"Version", "NewBalance", "PlayerName",     "CurrentSkin", "Balance",
                                                   "Timers",  "Stats",      "QuestsProgress", "Equipment",   "Skins"};

class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool empty() const { return pos_ >= size_; }
  uint8_t byte() { return empty() ? 0 : data_[pos_++]; }
  std::string take(size_t wanted) {
    const size_t n = std::min(wanted, size_ - std::min(pos_, size_));
    std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
    pos_ += n;
    return s;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

void CheckProperty(bool holds, const char* what) {
  if (!holds) ReportBroken(what);
}

}  // namespace

int FuzzCloudTakeOver(const uint8_t* data, size_t size) {
  Input in(data, size);
  storage::PlayerPrefs::OpenInMemory();
  PlayerData::ForgetChangedFieldsForTests();

  PlayerData& player = CreateRegistryProfile();
  player.SetDefaults();
  player.Init();
  const uint8_t local = in.byte();
  player.setVersionNew(local & 0x3F);
  if (local & 0x40) player.NewBalance().m = 1;
  if (local & 0x80) {
    player.NewBalance().sm = limits::MaxCurrency;
    player.NewBalance().hm = limits::MaxCurrency;
    player.NewBalance().k1 = limits::MaxCurrency;
  }
  const std::string localName = player.PlayerName;
  const int64_t localVersion = player.VersionNew();

  services::UserData cloud;
  while (!in.empty()) {
    const size_t selector = in.byte() % (CloudKeys.size() + 1);
    std::string key = selector < CloudKeys.size() ? CloudKeys[selector] : in.take(in.byte() % 32);
    const size_t length = (static_cast<size_t>(in.byte()) << 8) | in.byte();
    cloud[std::move(key)] = in.take(length);
  }

  AuthManager auth;
  CheckProperty(auth.ProcessUserData(&cloud), "cloud take-over: data was given, yet the take-over failed");
  CheckProperty(player.PlayerName == localName ||
                    (engine::IsValidUtf8(player.PlayerName) && limits::IsValidPlayerName(player.PlayerName)),
                "cloud take-over: a name outside the backend's rule was taken");
  CheckProperty(player.VersionNew() > localVersion, "cloud take-over: the change counter went back");

  // What start-up does next with the taken-over records.
  RunProfileCleanUp(player);
  CheckProperty(CheckProfileBounds(player).empty(), "cloud take-over: a field is outside its bound after the clean-up");

  PlayerDataRecord reread;
  CheckProperty(FromJson(ToJson(player), reread) && reread == static_cast<const PlayerDataRecord&>(player),
                "cloud take-over: the profile does not read back as it was written");
  PlayerData::RecordChangedFields({"Balance", "Equip"});
  if (const std::optional<CloudDict> dict = player.GetDict()) {
    for (const auto& [key, value] : *dict) {
      PlayerBalanceNew balance;
      PlayerEquipment equipment;
      const bool reads = key == "NewBalance" ? FromJson(value, balance) : FromJson(value, equipment);
      CheckProperty(reads, "cloud take-over: the next cloud save's data does not read back");
    }
  }
  Core::Player = nullptr;
  return 0;
}

}  // namespace volley::fuzz
