// FighterTemplates: the object templates of the player's and the bots' fighters.
#pragma once

namespace volley {

// Registers the templates named by the game settings (Templates.PlayerTemplate, BotTemplate).
// Needs the catalogues loaded; safe to call again.
void RegisterFighterTemplates();

}  // namespace volley
