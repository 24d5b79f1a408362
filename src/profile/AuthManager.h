// AuthManager: the login to the backend, the cloud copy of the profile and the save path.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/services/BackendService.h"

namespace volley {

namespace engine {
class Routine;
}

// Registry slot Core::Auth, made at start-up step C1. At start-up it logs in with the device id,
// fetches the cloud copy and takes it over when its change counter is higher (steps D and E).
// Afterwards every save goes through SavePlayerData: the local file each time, the changed parts
// to the cloud at most once every 48 hours. Main thread only; the backend answers on later frames.
class AuthManager : public engine::Component {
 public:
  // The moment of the last cloud save, decimal ticks (UTC).
  static constexpr const char* LastSaveKey = "bpecmua6nuhw72286294";
  static constexpr int64_t CloudSaveIntervalTicks = 1'728'000'000'000LL;  // 48 hours
  static constexpr int64_t TicksPerHour = 36'000'000'000LL;
  // How long a cloud save waits for its answer when the game settings do not say (seconds).
  static constexpr float DefaultCloudSaveTimeoutSeconds = 30.0f;
  // The cloud keys of the older profile layouts, removed once migrated, in removal order.
  static constexpr const char* OldCloudKeys[] = {"Stats", "Balance",        "Timers", "CurrentSkin",
                                                 "Skins", "QuestsProgress", "Version"};

  // Raised exactly once per Authenticate(), with whether the login and the take-over succeeded.
  engine::Event<bool> OnAuthComplete;
  // The account id of the last successful login; empty before.
  std::string BackendUserId;
  // The cloud copy still held keys of an older layout: start-up migrates them and removes them.
  bool NeedMigrationUpdate = false;

  // Analytics.LoginEvent() after every successful login; empty while analytics does not exist.
  static std::function<void()> LoginEvent;

  void Authenticate();
  // The save path of the save throttle; clears Core's savePlayerDataInProgress and
  // savePlayerDataRequest once it has ended (at once, or when the backend answers).
  // A cloud save whose answer does not come within the game settings' cloudSaveTimeoutSeconds
  // ends as failed: the flags are cleared so local saves go on, its fields are recorded again.
  void SavePlayerData();
  // Publishes the profile's name (fixed up first: never empty, at least 3 and at most 24
  // characters; the profile keeps the fixed name) and writes the local file.
  void UpdatePlayerName();
  // Sends the balance record and the inventory and removes the older cloud keys (the start-up's
  // checkOldFields). The flag NeedMigrationUpdate is cleared once the removal succeeded.
  void RemoveOldFields();

  // Takes the cloud copy over when its change counter is above the local one; then Init() and a
  // None change on the profile. False only when there is no data (null) or no profile. The cloud
  // name is taken only when it meets the backend's rule (1 to 25 characters, no control
  // character) and is UTF-8 text; an older-layout balance is migrated at once; numbers and lists outside the
  // profile's bounds are brought inside them, each logged.
  bool ProcessUserData(const services::UserData* data);

  // A login whose cloud copy has been taken over is active. Saves reach the cloud only then: a
  // login whose fetch failed never overwrites a cloud copy that was not compared.
  bool IsLoggedIn() const;

  // The key above; reading it while absent stores now first; unreadable text reads as 0.
  static int64_t lastSaveDataOnServer();
  static void setLastSaveDataOnServer(int64_t ticks);
  // Less than 48 hours since the last cloud save (a moment in the future is pulled back to now
  // first). Setting true stores now; setting false does nothing.
  static bool savedOnServer();
  static void setSavedOnServer(bool value);

  void onDestroy() override;

 private:
  void onLogin(const services::LoginResult& result);
  static void finishSave();
  // Ends cloud save `id` (if it is still the pending one): records `unsentFields` again, clears
  // the save flags.
  void endCloudSave(uint64_t id, const std::vector<std::string>& unsentFields);
  // Another device saved a newer cloud copy than the one this save was based on: read it and
  // compare change counters as at login, so the newer profile wins; the next save is not held
  // back by the 48-hour window, so a local profile that stays reaches the cloud soon.
  void compareWithCloudAgain();
  engine::Routine cloudSaveTimeout(uint64_t id, float seconds, std::vector<std::string> sentFields);

  uint64_t cloudSaveId_ = 0;       // the last cloud save started
  uint64_t cloudSavePending_ = 0;  // the one awaiting its answer; 0: none

  bool cloudCopyTaken_ = false;
  // Answers still under way hold this weakly; none touches a destroyed manager.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace volley
