// WeaponComponents: makes the weapon, skin, camera and effect components (CharCamera, BloodEffect, RunParticle,
// MapColor, …) nameable in scene files.
#pragma once

namespace volley {

// Registers, with their scene settings:
//   CharCamera        defailtCamSize (the normal orthographic size, default 9)
//   BloodEffect       none (its children's particle effects)
//   RunParticle       period (seconds, default 2)
//   MapColor          textures [names] (the material's main texture by MapColor::mapIndex)
//   WeaponPivot, CharStep, WeaponEffectPivot, RotatingBlade, CharSkin, CharWeapon   none
//   Bullet            Rotating (bool, default true)
// Safe to call again (a second registration replaces the first).
void RegisterWeaponComponents();

}  // namespace volley
