// BotsManager: the match's bot roster, on the "GameCore" object beside the match registry.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace volley {

class BotInput;

// Creates the bots of a match and keeps their controllers in order of registration. Lives as
// long as the match scene; a bot stays in the roster through its deaths and respawns.
class BotsManager : public engine::Component {
 public:
  static constexpr const char* ObjectNamePrefix = "CharacterBot";

  std::vector<BotInput*> Bots;  // owned by their fighters' objects, which the scene owns

  // Creates one bot from the game settings' bot template at the origin, named "CharacterBot"
  // followed by a random number in [1000, 10000). The fighter registers itself as it wakes.
  // Returns the bot's controller, or null when the template is missing or holds no controller.
  BotInput* SpawnBot();
  // Appends `bot` to the roster; called by BotController::Init.
  void OnBotSpawned(BotInput& bot);
  // Drops `bot` from the roster; called when its object is destroyed, so no entry dangles.
  void OnBotDestroyed(BotInput& bot);

  void awake() override;
  void onDestroy() override;
};

}  // namespace volley
