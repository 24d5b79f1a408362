// GameComponents: every component type the game's scenes and templates can name, in one call.
#pragma once

namespace volley {

// Registers the engine's, physics', navigation's and every subsystem's component factories. The
// game, the asset check and the tests that load real scenes call it once before loading a scene.
void RegisterGameComponents();

// Registers the object templates the loaded catalogues name (fighters, thrown weapons, skins,
// pick-ups, effects). Start-up calls it right after the catalogues are loaded, before they are
// initialised and their pools are filled; tools and tests that load catalogues call it likewise.
void RegisterCatalogueTemplates();

}  // namespace volley
