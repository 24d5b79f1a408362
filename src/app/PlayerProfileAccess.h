// PlayerProfileAccess: core's face of the profile over the registry's PlayerData.
#pragma once

#include "core/ProfileAccess.h"

namespace volley {

// Reads the profile slot (Core::Player) at every call, so it follows a restart that makes a new
// profile; while the slot is null every call gives the base's no-profile answer.
class PlayerProfileAccess : public ProfileAccess {
 public:
  void SetDefaults() override;
  engine::Routine LoadLocal() override;
  void InitAndSubscribe(Core& core) override;
  void Unsubscribe(Core& core) override;
  void RunCleanUp() override;
  int64_t VersionNew() override;
  int Level() override;
  bool IsSaving() override;
  std::optional<std::vector<std::string>> RecordedCloudKeys() override;
};

}  // namespace volley
