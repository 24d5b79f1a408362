// CoreComponents: makes the application core's component types nameable in scene files.
#pragma once

namespace volley {

// Registers Core, CoreChecker, ApplicationVersion, ResetProcess, ReturnToPool ("delay"),
// GlobalEvents, ScenesLoader, TimeManager, Timer and ConsentManager with the engine's component
// factories. Safe to call again (a second registration replaces the first).
void RegisterCoreComponents();

}  // namespace volley
