// Catalogues: loading every catalogue at start-up and initialising them in their fixed order.
#pragma once

#include <string>

namespace volley {

// Start-up step A3: reads "Data/GameData", "Data/WeaponsData", "Data/GameSettings" and
// "Data/EquipmentData" into the registry slots (Core::GameData, WeaponsData, GameSettings,
// Equipment), and checks that the parts read later by GameData::Init() ("Data/PerksData",
// "Data/Levels", "Data/BotNames", "Data/DailyQuestsData") are there and readable. On any problem
// the slots are left as they were, `error` (when given) gets one line per problem, each naming
// the file, and the result is false: start-up cannot go on with a broken package.
// The catalogues are owned here; the ones a successful call replaces live on until the call
// after, so a restart never frees records something may still point at in the same frame.
bool LoadCatalogues(std::string* error);

// Start-up step B5: GameData, WeaponsData, GameSettings and Equipment Init(), in this order
// (they also create their object pools). Slots that are empty are skipped.
void InitCatalogues();

// Empties the four slots and frees the catalogues (tests).
void UnloadCatalogues();

}  // namespace volley
