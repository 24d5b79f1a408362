// ResetProcess: the profile reset routine.
#include "core/ResetProcess.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Core.h"
#include "core/ProfileAccess.h"
#include "core/ScenesLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "platform/services/BackendService.h"
#include "platform/services/OfferwallEmbedded.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"

namespace volley {

using engine::Log;

namespace {

// The backend and profile parts of the reset wait for the account service and the profile:
// while their slots are null there is no login, nothing recorded to remove, no defaults to give.
bool removeRecordedCloudKeys(ResetProcess& reset) {
  if (!Core::Auth || !Core::connectedBackend) return false;
  // The cloud data of the recorded changes with every value set to nothing removes those keys;
  // the answer (success or error) clears awaitingAnswer. Nothing is sent when nothing is recorded.
  std::optional<std::vector<std::string>> recorded = Core::Profile().RecordedCloudKeys();
  if (!recorded) return false;
  services::UserDataUpdate update;
  for (const std::string& key : *recorded) update.Data[key] = std::nullopt;
  engine::Ref<ResetProcess> self = reset.gameObject().getComponentRef<ResetProcess>();
  services::BackendService::Get().UpdateUserData(
      std::move(update),
      [self] {
        if (ResetProcess* r = self.get()) r->awaitingAnswer = false;
      },
      [self](const std::string& error) {
        Log::warning("Reset: the recorded changes could not be removed from the cloud: " + error);
        if (ResetProcess* r = self.get()) r->awaitingAnswer = false;
      });
  return true;
}
// The profile in memory becomes a new player's, so nothing that still runs can write the old
// one back; saves stay held until start-up runs again (Core::BeginProfileReset).
void profileSetDefaults() { Core::Profile().SetDefaults(); }

}  // namespace

void ResetProcess::start() { startRoutine(resetRoutine()); }

engine::Routine ResetProcess::resetRoutine() {
  // A save still due from before the reset, or noted for after a cloud save that is still
  // running, would write the old profile back once its file is gone: saves are held until
  // start-up runs again, and a write that is running ends before the file is deleted.
  Core::BeginProfileReset();
  engine::WaitUntil written{[] { return !Core::Profile().IsSaving(); }};
  co_await written;
  Log::info("Reset: removing the recorded changes from the cloud");
  awaitingAnswer = removeRecordedCloudKeys(*this);
  Log::info("Reset: deleting the stored keys");
  Core::DeleteAllStoredKeys();
  {
    // The ledger outlives the profile; what it has paid so far belongs to the old profile.
    const services::EmbeddedOfferwall ledger;
    if (ledger.LedgerOpen()) storage::PlayerPrefs::SetString(OfferwallCursorKey, std::to_string(ledger.LastCursor()));
  }
  const std::string profilePath = storage::DataFolder::Combine(ProfileFileName);
  if (storage::FileExists(profilePath)) {
    Log::info("Reset: deleting the profile file");
    if (!storage::DeleteFileIfExists(profilePath))
      Log::error("Reset: the profile file could not be deleted: " + profilePath);
  }
  co_await engine::WaitSeconds{1.0f};
  // A backend that never answers must not keep the player in the reset for good: after the
  // cloud save's time-out the reset goes on (the local progress is gone either way; the cloud
  // keys stay, as without network).
  const float patience = Core::CloudAnswerPatienceSeconds();
  const double giveUpAt = engine::Time::timeAsDouble() + static_cast<double>(patience);
  engine::WaitUntil answered{[this, giveUpAt] { return !awaitingAnswer || engine::Time::timeAsDouble() >= giveUpAt; }};
  co_await answered;
  if (awaitingAnswer) {
    Log::warning("Reset: the backend did not answer the removal of the recorded changes; the reset goes on");
    awaitingAnswer = false;
  }
  profileSetDefaults();
  co_await engine::WaitSeconds{1.0f};
  Log::info("Reset: restarting from First");
  engine::Engine::current().scenes().LoadSceneAsync(ScenesLoader::First);
}

}  // namespace volley
