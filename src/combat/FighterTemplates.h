// FighterTemplates: the object templates of the player's and the bots' fighters.
#pragma once

namespace volley::engine {
class GameObject;
}

namespace volley {

// The input source a fighter object is built with.
enum class FighterInput { Player, Bot, None };

// Adds a bot's input source (a BotInput) to a fighter's root. The bots' controller lives in the ai
// layer above the fight, so start-up hands it in.
using AddBotInput = void (*)(engine::GameObject& root);

// Registers the templates named by the game settings (Templates.PlayerTemplate, BotTemplate); the
// bot template's fighters get their input from `addBotInput`. Needs the catalogues loaded; safe
// to call again.
void RegisterFighterTemplates(AddBotInput addBotInput);

// Fills `root` with a fighter: body, Character, CharWeapon, the input source (PlayerController,
// the bot input `addBotInput` adds, or none for a caller that adds its own PlayerInput), the
// "Skin" child and the effect children. A bot without `addBotInput` gets no input source. Tools
// and tests build variants with it.
void BuildFighter(engine::GameObject& root, FighterInput input, AddBotInput addBotInput = nullptr);

}  // namespace volley
