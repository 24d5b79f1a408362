// CombatComponents: makes the combat components nameable in scene files.
#pragma once

namespace volley {

// Registers InputManager, Joystick and MoveArea, and the weapon and pick-up components
// (WeaponComponents, PickupComponents), with the engine's component factories.
// Safe to call again (a second registration replaces the first).
void RegisterCombatComponents();

}  // namespace volley
