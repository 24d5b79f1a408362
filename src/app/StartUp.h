// StartUp: the composition root, which wires the game's layers into core before the first scene.
#pragma once

namespace volley {

// Registers every component type the scenes name and installs the game's start-up services and
// profile face into core (Core::Install). The program, `volley simulate`, the scene check, and
// the tests and benchmarks that run start-up call it once before loading a scene; again is safe.
void InstallGame();

}  // namespace volley
