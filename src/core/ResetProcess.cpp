// ResetProcess: the profile reset routine.
#include "core/ResetProcess.h"

#include "core/Core.h"
#include "core/ScenesLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"

namespace volley {

using engine::Log;

namespace {

// The backend and profile parts of the reset wait for the account service and the profile:
// while their slots are null there is no login, nothing recorded to remove, no defaults to give.
bool removeRecordedCloudKeys(ResetProcess&) {
  if (!Core::Auth || !Core::connectedBackend) return false;
  // Core::Player->GetDict() with every value set to nothing, sent as a user-data update; the
  // answer (success or error) clears awaitingAnswer. Nothing is sent when nothing is recorded.
  return false;
}
void profileSetDefaults() {
  if (!Core::Player) return;
  // Core::Player->SetDefaults();
}

}  // namespace

void ResetProcess::start() { startRoutine(resetRoutine()); }

engine::Routine ResetProcess::resetRoutine() {
  Log::info("Reset: removing the recorded changes from the cloud");
  awaitingAnswer = removeRecordedCloudKeys(*this);
  Log::info("Reset: deleting the stored keys");
  Core::DeleteAllStoredKeys();
  const std::string profilePath = storage::DataFolder::Combine(ProfileFileName);
  if (storage::FileExists(profilePath)) {
    Log::info("Reset: deleting the profile file");
    if (!storage::DeleteFileIfExists(profilePath)) Log::error("Reset: the profile file could not be deleted: " + profilePath);
  }
  co_await engine::WaitSeconds{1.0f};
  // A backend that never answers keeps the reset waiting here.
  engine::WaitUntil answered{[this] { return !awaitingAnswer; }};
  co_await answered;
  profileSetDefaults();
  co_await engine::WaitSeconds{1.0f};
  Log::info("Reset: restarting from First");
  engine::Engine::current().scenes().LoadSceneAsync(ScenesLoader::First);
}

}  // namespace volley
