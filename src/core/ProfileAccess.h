// ProfileAccess: what start-up and the reset ask of the player's profile, which lives above core.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Routine.h"

namespace volley {

class Core;

// The profile as core sees it. Core owns the face; the app installs the implementation over the
// profile slot (Core::Player). This base is the answer while there is no profile: nothing to
// load, save or report, level -1, version 0.
class ProfileAccess {
 public:
  virtual ~ProfileAccess() = default;

  // A2: the defaults of a new profile.
  virtual void SetDefaults() {}
  // B7: reads the profile file; ends at once without a profile.
  virtual engine::Routine LoadLocal();
  // B8: initialises the profile and subscribes `core`'s change handler (Core::onPlayerDataChanged).
  virtual void InitAndSubscribe(Core& /*core*/) {}
  // Removes `core`'s change handler (a retired Core).
  virtual void Unsubscribe(Core& /*core*/) {}
  // B8 and E: the clean-up and migrations of a loaded profile.
  virtual void RunCleanUp() {}
  virtual int64_t VersionNew() { return 0; }
  // The player's level; -1 without a profile.
  virtual int Level() { return -1; }
  // A write of the profile file is running.
  virtual bool IsSaving() { return false; }
  // The cloud keys of the changes recorded since the last upload; none without a profile or
  // with nothing recorded.
  virtual std::optional<std::vector<std::string>> RecordedCloudKeys() { return std::nullopt; }
};

}  // namespace volley
