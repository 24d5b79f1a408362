// BotInput: what a fighter and the bot roster know of a bot's controller, whose logic lives in ai.
#pragma once

#include <string>

#include "catalogues/StatsContainer.h"
#include "combat/PlayerInput.h"

namespace volley {

// The input source of a bot fighter; its presence on the fighter's object is what makes the
// fighter a bot. The fight reads the loadout and the name through this face and calls the three
// hooks at the fighter's initialisation and spawns; the controller in ai fills them.
class BotInput : public PlayerInput {
 public:
  std::string botName = "Bot";  // drawn anew at every spawn
  int weaponId = 0;             // weapon for the next spawn; set by the loadout
  int skinId = 1;               // skin for the next spawn; set by the loadout

  // Called by the fighter when it initialises as a bot.
  virtual void Init() = 0;
  // Called at creation and at every spawn: a new name, then a new logic.
  virtual void RandomizeBot(bool firstSpawn) = 0;
  // The equipment stats of the bot's current logic; empty while it has none.
  virtual StatsContainer GetEquipStats() = 0;
  // The same into `into`, reusing its room: a respawn then allocates nothing.
  virtual void CopyEquipStats(StatsContainer& into) { into = GetEquipStats(); }
};

}  // namespace volley
