// WeaponComponents: makes the weapon, skin, camera and effect components (CharCamera, BloodEffect, RunParticle, MapColor, …) nameable in scene files.
#pragma once

namespace volley {

// Safe to call again (a second registration replaces the first).
void RegisterWeaponComponents();

}  // namespace volley
