// AuthManager: login, cloud take-over, the save path with its 48-hour window, the name.

// Index
//   helpers              the backend, decimal text, names
//   login                Authenticate, onLogin
//   cloud take-over      ProcessUserData
//   save path            SavePlayerData, the last-save moment, RemoveOldFields
//   name                 UpdatePlayerName

#include "profile/AuthManager.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogues/GameSettings.h"
#include "core/Core.h"
#include "core/TimeManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Utf8.h"
#include "platform/services/BackendDeviceId.h"
#include "platform/storage/PlayerPrefs.h"
#include "profile/PlayerData.h"
#include "profile/ProfileJson.h"
#include "profile/ProfileLimits.h"

namespace volley {

using engine::Log;
using storage::PlayerPrefs;

std::function<void()> AuthManager::LoginEvent;

// =================================================================================================
// helpers
// =================================================================================================

namespace {

services::IBackendService& backend() { return services::BackendService::Get(); }

int64_t nowTicks() { return TimeManager::UtcNow().ticks; }

template <class T>
std::optional<T> parseDecimal(std::string_view text) {
  T value{};
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  if (begin != end && *begin == '+') ++begin;  // "+5" reads as 5, as the platform's parser does
  const auto [stop, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || stop != end || begin == end) return std::nullopt;
  return value;
}

const std::string* find(const services::UserData& data, const char* key) {
  auto it = data.find(key);
  return it == data.end() ? nullptr : &it->second;
}

// Reads a cloud value into a fresh record; a value that does not read is logged and skipped.
template <class T>
std::optional<T> readRecord(const char* key, const std::string& text) {
  T record{};
  std::string error;
  if (FromJson(text, record, &error)) return record;
  Log::error(std::string("Cloud value ") + key + " cannot be read: " + error);
  return std::nullopt;
}

// Length in characters (code points of UTF-8 text).
size_t characterCount(std::string_view text) {
  size_t n = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

// The first `count` characters of UTF-8 text.
std::string firstCharacters(const std::string& text, size_t count) {
  size_t n = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (n == count) return text.substr(0, i);
      ++n;
    }
  }
  return text;
}

}  // namespace

bool AuthManager::IsLoggedIn() const {
  return cloudCopyTaken_ && backend().IsClientLoggedIn() && backend().AccountId() == BackendUserId;
}

void AuthManager::onDestroy() { alive_.reset(); }

// =================================================================================================
// login
// =================================================================================================

void AuthManager::Authenticate() {
  cloudCopyTaken_ = false;
  std::weak_ptr<bool> alive = alive_;
  backend().LoginWithDeviceId(
      services::BackendDeviceId::Get(), /*createAccount=*/true,
      [this, alive](const services::LoginResult& result) {
        if (!alive.expired()) onLogin(result);
      },
      [this, alive](const std::string& error) {
        if (alive.expired()) return;
        Log::error(error);
        OnAuthComplete.raise(false);
      });
}

void AuthManager::onLogin(const services::LoginResult& result) {
  BackendUserId = result.AccountId;
  Log::info("login success " + BackendUserId);
  std::weak_ptr<bool> alive = alive_;
  backend().GetUserData(
      [this, alive](const services::UserData& data) {
        if (alive.expired()) return;
        Log::info("Got user data success");
        if (!ProcessUserData(&data)) {
          Log::error("Process user data error");
          OnAuthComplete.raise(false);
          return;
        }
        cloudCopyTaken_ = true;
        OnAuthComplete.raise(true);
      },
      [this, alive](const std::string& error) {
        if (alive.expired()) return;
        Log::warning("Got error retrieving user data:");
        Log::error(error);
        OnAuthComplete.raise(false);
      });
  if (LoginEvent) LoginEvent();
}

// =================================================================================================
// cloud take-over
// =================================================================================================

bool AuthManager::ProcessUserData(const services::UserData* data) {
  if (!data || !Core::Player) return false;
  PlayerData& player = *Core::Player;

  int64_t cloudVersion = 0;
  if (const std::string* version = find(*data, "Version")) {
    NeedMigrationUpdate = true;
    if (auto v = parseDecimal<int64_t>(*version))
      cloudVersion = *v;
    else
      Log::warning("Cloud value Version is not a number: " + *version);
  }
  std::optional<PlayerBalanceNew> cloudBalance;
  if (const std::string* text = find(*data, "NewBalance")) {
    cloudBalance = readRecord<PlayerBalanceNew>("NewBalance", *text);
    if (cloudBalance) {
      // A balance record the cloud's old layout still has to be migrated into counts with the
      // higher of both counters, as a local file's migration makes it.
      const bool migratesOld = cloudBalance->m == 0 && find(*data, "Balance");
      cloudVersion = migratesOld ? std::max(cloudBalance->v, cloudVersion) : cloudBalance->v;
    }
  }

  if (player.VersionNew() < cloudVersion) {
    Log::info("Cloud profile " + std::to_string(cloudVersion) + " replaces the local one " +
              std::to_string(player.VersionNew()));
    const std::string localName = player.PlayerName;
    player.setVersionNew(cloudVersion);
    if (const std::string* name = find(*data, "PlayerName")) {
      // Only a name the backend itself would accept; it is a name and nothing else (never a
      // path: no file or key is ever made from it).
      // Bytes that are not UTF-8 would be stored as other characters than the ones shown.
      std::string why = engine::IsValidUtf8(*name) ? "" : "the name is not UTF-8 text";
      if (why.empty() && limits::IsValidPlayerName(*name, &why))
        player.PlayerName = *name;
      else
        Log::warning("Cloud value PlayerName is refused (" + why + "); the local name stays");
    }
    if (const std::string* skin = find(*data, "CurrentSkin")) {
      NeedMigrationUpdate = true;
      if (auto id = parseDecimal<int32_t>(*skin))
        player.CurrentSkin = *id;
      else
        Log::warning("Cloud value CurrentSkin is not a number: " + *skin);
    }
    std::optional<PlayerBalance> oldBalance;
    if (const std::string* text = find(*data, "Balance")) {
      NeedMigrationUpdate = true;
      oldBalance = readRecord<PlayerBalance>("Balance", *text);
    }
    if (cloudBalance)
      player.setNewBalance(std::move(*cloudBalance));
    else if (oldBalance)
      player.setNewBalance(PlayerBalanceNew{});  // the cloud's state, not this device's
    if (oldBalance) player.Balance = std::move(*oldBalance);
    if (const std::string* text = find(*data, "Timers")) {
      NeedMigrationUpdate = true;
      if (auto old = readRecord<PlayerTimers>("Timers", *text)) player.Timers = std::move(*old);
    }
    if (const std::string* text = find(*data, "Stats")) {
      NeedMigrationUpdate = true;
      if (auto old = readRecord<PlayerStats>("Stats", *text)) player.Stats = std::move(*old);
    }
    if (const std::string* text = find(*data, "QuestsProgress")) {
      NeedMigrationUpdate = true;
      if (auto old = readRecord<QuestsProgress>("QuestsProgress", *text)) player.QuestsProgress = std::move(*old);
    }
    if (const std::string* text = find(*data, "Equipment")) {
      if (auto equipment = readRecord<PlayerEquipment>("Equipment", *text)) player.Equipment = std::move(*equipment);
    }
    if (const std::string* text = find(*data, "Skins")) {
      NeedMigrationUpdate = true;
      std::vector<int32_t> skins;
      std::string_view rest = *text;
      while (!rest.empty() && skins.size() < limits::MaxSkins) {
        const size_t comma = rest.find(',');
        const std::string_view part = rest.substr(0, comma);
        if (auto id = parseDecimal<int32_t>(part))
          skins.push_back(*id);
        else
          Log::warning("Cloud value Skins holds a part that is not a number: " + std::string(part).substr(0, 32));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
      }
      player.Skins = std::move(skins);
    }
    if (player.Balance) {
      // The cloud's older balance is migrated now, the way a local old-layout file is, before
      // start-up removes the older keys: it must not meet this device's already migrated record
      // (which would skip it and lose the cloud's currency and level).
      player.Version = std::max(player.Version, cloudVersion);
      player.BalanceMigration();
    }
    // Whatever the records held, the profile now counts from the cloud's counter: a balance
    // record with a lower one (or an older one that did not read) must not take it back below.
    if (player.VersionNew() < cloudVersion) player.setVersionNew(cloudVersion);
    // Cloud numbers and lists are trusted no more than a file's: each one outside its bound is
    // brought inside it and named in the log.
    for (const std::string& finding : ClampProfileToBounds(player, localName))
      Log::warning("Cloud copy out of bounds: " + finding);
  }

  player.Init();
  player.CallOnChanged(PlayerDataField::None);
  return true;
}

// =================================================================================================
// save path
// =================================================================================================

int64_t AuthManager::lastSaveDataOnServer() {
  if (!PlayerPrefs::HasKey(LastSaveKey)) {
    const int64_t now = nowTicks();
    setLastSaveDataOnServer(now);
    return now;
  }
  return parseDecimal<int64_t>(PlayerPrefs::GetString(LastSaveKey)).value_or(0);
}

void AuthManager::setLastSaveDataOnServer(int64_t ticks) { PlayerPrefs::SetString(LastSaveKey, std::to_string(ticks)); }

bool AuthManager::savedOnServer() {
  const int64_t now = nowTicks();
  int64_t last = lastSaveDataOnServer();
  if (last > now) {
    // The device clock went back: the window starts again from now.
    setLastSaveDataOnServer(now);
    last = now;
  }
  return now - last < CloudSaveIntervalTicks;
}

void AuthManager::setSavedOnServer(bool value) {
  if (value) setLastSaveDataOnServer(nowTicks());
}

void AuthManager::finishSave() {
  Core::savePlayerDataInProgress = false;
  Core::savePlayerDataRequest = false;
}

void AuthManager::SavePlayerData() {
  if (!Core::Player) {
    finishSave();
    return;
  }
  PlayerData& player = *Core::Player;
  player.SaveLocal();

  if (!IsLoggedIn()) {
    Log::warning("You are trying to save user data without user login");
    finishSave();
    return;
  }
  if (savedOnServer()) {
    const int64_t hours = (lastSaveDataOnServer() - nowTicks() + CloudSaveIntervalTicks) / TicksPerHour;
    Log::warning("Save data after " + std::to_string(hours) + " hours");
    finishSave();
    return;
  }
  if (PlayerData::GetChangedFields().empty()) {
    Log::warning("You are trying to save empty data");
    finishSave();
    return;
  }
  std::optional<CloudDict> dict = player.GetDict();
  if (!dict) {
    Log::warning("Data is empty");
    finishSave();
    return;
  }

  setSavedOnServer(true);
  // Kept until the answer: a save that fails or never answers records them again.
  std::vector<std::string> sentFields = PlayerData::GetChangedFields();
  PlayerData::ResetChangedFields();
  services::UserDataUpdate update;
  for (auto& [key, value] : *dict) update.Data[key] = std::move(value);
  // The name goes with every cloud save, so a reinstall restored from the cloud gets it back
  // even when the player never renamed.
  if (!player.PlayerName.empty()) update.Data["PlayerName"] = player.PlayerName;
  const uint64_t id = ++cloudSaveId_;
  cloudSavePending_ = id;
  std::weak_ptr<bool> alive = alive_;
  backend().UpdateUserData(
      std::move(update),
      [this, alive, id] {
        Log::info("Successfully updated user data");
        if (!alive.expired()) endCloudSave(id, {});
      },
      [this, alive, id, sentFields](const std::string& error) {
        Log::warning("Got error setting user data Ancestor to Arthur");
        Log::error(error);
        if (alive.expired()) return;
        endCloudSave(id, sentFields);
        if (error.rfind(services::CloudConflictError, 0) == 0) compareWithCloudAgain();
      });
  float timeout = DefaultCloudSaveTimeoutSeconds;
  if (Core::GameSettings && Core::GameSettings->Network.cloudSaveTimeoutSeconds > 0.0f)
    timeout = Core::GameSettings->Network.cloudSaveTimeoutSeconds;
  startRoutine(cloudSaveTimeout(id, timeout, std::move(sentFields)));
}

void AuthManager::endCloudSave(uint64_t id, const std::vector<std::string>& unsentFields) {
  if (cloudSavePending_ != id) {
    // It timed out before; a later save may be running now and its flags are not this one's.
    Log::info("A cloud save answered after its time-out");
    return;
  }
  cloudSavePending_ = 0;
  PlayerData::RecordChangedFields(unsentFields);
  finishSave();
}

engine::Routine AuthManager::cloudSaveTimeout(uint64_t id, float seconds, std::vector<std::string> sentFields) {
  co_await engine::WaitSeconds{seconds};
  if (cloudSavePending_ != id) co_return;
  Log::warning("The cloud save did not answer within " + std::to_string(static_cast<int>(seconds)) +
               " s; saving goes on locally and the changes go with the next cloud save");
  endCloudSave(id, sentFields);
}

void AuthManager::compareWithCloudAgain() {
  setLastSaveDataOnServer(nowTicks() - CloudSaveIntervalTicks);
  std::weak_ptr<bool> alive = alive_;
  backend().GetUserData(
      [this, alive](const services::UserData& data) {
        if (alive.expired()) return;
        Log::info("Got user data success");
        if (!ProcessUserData(&data)) Log::error("Process user data error");
      },
      [alive](const std::string& error) {
        if (alive.expired()) return;
        Log::warning("Got error retrieving user data:");
        Log::error(error);
      });
}

void AuthManager::RemoveOldFields() {
  if (!Core::Player) return;
  PlayerData& player = *Core::Player;
  services::UserDataUpdate update;
  update.Data["NewBalance"] = ToJson(player.NewBalance());
  update.Data["Equipment"] = ToJson(player.Equipment ? *player.Equipment : PlayerEquipment{});
  for (const char* key : OldCloudKeys) update.KeysToRemove.emplace_back(key);
  std::weak_ptr<bool> alive = alive_;
  backend().UpdateUserData(
      std::move(update),
      [this, alive] {
        Log::info("Old fields removed");
        if (!alive.expired()) NeedMigrationUpdate = false;
      },
      [](const std::string& error) { Log::warning("Old fields cannot be removed because of " + error); });
}

// =================================================================================================
// name
// =================================================================================================

void AuthManager::UpdatePlayerName() {
  if (!Core::Player) return;
  PlayerData& player = *Core::Player;
  std::string name = player.PlayerName;
  if (name.empty()) name = "Player#" + std::to_string(engine::Random::Range(1000, 9999999));
  if (characterCount(name) <= 2) name += "xxx";
  if (characterCount(name) > 24) name = firstCharacters(name, 24);
  player.PlayerName = name;

  if (IsLoggedIn()) {
    backend().UpdateDisplayName(
        name, [] { Log::info("User name updated"); }, [](const std::string& error) { Log::error(error); });
    services::UserDataUpdate update;
    update.Data["PlayerName"] = name;
    backend().UpdateUserData(
        std::move(update), [] { Log::info("Successfully updated user data"); },
        [](const std::string& error) {
          Log::warning("Got error setting user data Ancestor to Arthur");
          Log::error(error);
        });
  }
  player.SaveLocal();
}

}  // namespace volley
