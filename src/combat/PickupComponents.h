// PickupComponents: makes the pick-up components (Corners, BonusesSpawner, PowerUp, Trap) nameable in scene files.
#pragma once

namespace volley {

// Safe to call again (a second registration replaces the first).
void RegisterPickupComponents();

}  // namespace volley
