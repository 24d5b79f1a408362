// PickupTemplates: the object templates of bonus points, health items and the pick-up effect.
#pragma once

namespace volley {

// Registers the templates named by the game settings (pointTemplates, healthItem, gemPickUpFX).
// Needs the catalogues loaded; safe to call again.
void RegisterPickupTemplates();

}  // namespace volley
