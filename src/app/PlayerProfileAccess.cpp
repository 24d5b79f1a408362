// PlayerProfileAccess: each call goes to the profile in the registry slot, when there is one.
#include "app/PlayerProfileAccess.h"

#include "core/Core.h"
#include "profile/PlayerData.h"
#include "profile/ProfileStartUp.h"

namespace volley {

void PlayerProfileAccess::SetDefaults() {
  if (Core::Player) Core::Player->SetDefaults();
}

engine::Routine PlayerProfileAccess::LoadLocal() {
  // Without a profile the routine ends without waiting for anything.
  if (Core::Player) co_await Core::Player->LoadLocal();
}

void PlayerProfileAccess::InitAndSubscribe(Core& core) {
  if (!Core::Player) return;
  // Init comes before the subscription, so a change it reports while running does not reach core's
  // handler.
  Core::Player->Init();
  Core::Player->OnChanged.add(&core, &Core::onPlayerDataChanged);
}

void PlayerProfileAccess::Unsubscribe(Core& core) {
  // Removes the same object and method pair that was added, from the profile now in the slot; call
  // it before the slot gets another profile.
  if (Core::Player) Core::Player->OnChanged.remove(&core, &Core::onPlayerDataChanged);
}

void PlayerProfileAccess::RunCleanUp() {
  if (Core::Player) RunProfileCleanUp(*Core::Player);
}

int64_t PlayerProfileAccess::VersionNew() { return Core::Player ? Core::Player->VersionNew() : 0; }

// -1 keeps "no profile" apart from a real level 0.
int PlayerProfileAccess::Level() { return Core::Player ? Core::Player->NewBalance().Level() : -1; }

bool PlayerProfileAccess::IsSaving() { return Core::Player && Core::Player->IsSaving(); }

std::optional<std::vector<std::string>> PlayerProfileAccess::RecordedCloudKeys() {
  if (!Core::Player) return std::nullopt;
  std::optional<CloudDict> recorded = Core::Player->GetDict();
  // No recorded dictionary gives nullopt, while a recorded but empty one gives an empty list.
  if (!recorded) return std::nullopt;
  std::vector<std::string> keys;
  keys.reserve(recorded->size());
  for (const auto& entry : *recorded) keys.push_back(entry.first);
  return keys;
}

}  // namespace volley
