// CataloguePools: the object pools of the templates the loaded catalogues name.
#pragma once

namespace volley {

class GameData;
class GameSettings;
class WeaponsData;

// One pool of 3 per skin template (a template two skins share gets one pool).
void CreateSkinPools(const GameData& gameData);
// Per weapon view in file order: its template ×3, then its thrown copy ×20.
void CreateWeaponPools(const WeaponsData& weapons);
// The effects of the game settings: point templates ×300, weapon-level effects ×2, explosions ×3,
// the gem pick-up effect ×10, the health item ×10, punch effects ×3, the rotating weapon ×5, in
// this order.
void CreateEffectPools(const GameSettings& settings);

// The three above over the registry's catalogues (skins, weapons, effects); a catalogue that is
// not loaded makes no pools. Start-up runs it right after the catalogues are initialised; a pool
// that exists already keeps its copies.
void CreateCataloguePools();

}  // namespace volley
