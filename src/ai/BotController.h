// BotController: the input source of a bot fighter; its presence is what makes a fighter a bot.
#pragma once

#include <string>

#include "catalogues/StatsContainer.h"
#include "combat/PlayerInput.h"

namespace volley {

// For now it holds only what the fighter reads at creation and spawn: the bot's name, skin,
// weapon and equipment stats. It moves nothing by itself: Move and Fire stay as whoever drives
// the bot wrote them (the logics and the roster come later and override these operations).
class BotController : public PlayerInput {
 public:
  std::string botName = "Bot";
  int skinId = 1;
  int weaponId = 0;  // 0 until Init: the equipment catalogue's default weapon then

  using PlayerInput::update;

  // Takes a name from the bot names catalogue and the default skin and weapon.
  virtual void Init();
  // A new look for the next life: a skin of the catalogue and a weapon of the catalogue, drawn
  // from the game's generator. The first spawn keeps what Init chose.
  virtual void RandomizeBot(bool firstSpawn);
  // The base stats of a fighter (health 100, speed 4, one throw a second, damage 100) plus the
  // chosen weapon's bonus stats.
  virtual StatsContainer GetEquipStats();
};

}  // namespace volley
