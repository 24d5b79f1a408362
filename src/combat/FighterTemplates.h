// FighterTemplates: the object templates of the player's and the bots' fighters.
#pragma once

namespace volley::engine {
class GameObject;
}

namespace volley {

// The input source a fighter object is built with.
enum class FighterInput { Player, Bot, None };

// Registers the templates named by the game settings (Templates.PlayerTemplate, BotTemplate).
// Needs the catalogues loaded; safe to call again.
void RegisterFighterTemplates();

// Fills `root` with a fighter: body, Character, CharWeapon, the input source (PlayerController,
// BotController, or none for a caller that adds its own PlayerInput), the "Skin" child and the
// effect children. Tools and tests build variants with it.
void BuildFighter(engine::GameObject& root, FighterInput input);

}  // namespace volley
