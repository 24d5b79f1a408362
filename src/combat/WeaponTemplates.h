// WeaponTemplates: the object templates of weapons in the hand and thrown, of skins and of the
// combat effects.
#pragma once

namespace volley {

// Each registers the templates the loaded catalogues name; safe to call again.
void RegisterWeaponTemplates();  // every weapon view's hand model and thrown copy
void RegisterSkinTemplates();    // every skin's figure
void RegisterEffectTemplates();  // level effects, quad glow, explosions, punches, blades

}  // namespace volley
