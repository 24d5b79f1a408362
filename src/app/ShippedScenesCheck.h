// ShippedScenesCheck: the scene check of `volley check-assets` over a whole packaged game.
#pragma once

#include <string>
#include <vector>

namespace volley {

// The whole scene check of `volley check-assets`: a headless engine with physics, every component
// type and the catalogues of `assetsDir`, then CheckMatchScene for every case of
// MatchScenesToCheck. A package whose catalogues do not load gives one message and no scene
// check. Leaves the catalogue slots empty.
std::vector<std::string> CheckScenes(const std::string& assetsDir);

}  // namespace volley
