// ScenesLoader: changes the active scene by name and chooses the scene of the next match.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace volley {

// Registry slot Core::Loader, created at start-up step A4 under the long-lived Core object.
class ScenesLoader : public engine::Component {
 public:
  static constexpr const char* First = "First";
  static constexpr const char* Preload = "Preload";
  static constexpr const char* Lobby = "Lobby";
  static constexpr const char* Level1 = "Level1";
  static constexpr const char* Level2 = "Level2";
  static constexpr const char* Level3 = "Level3";  // named, not in the rotation
  static constexpr const char* Arena0 = "World1_Arena0";
  static constexpr const char* Arena1 = "World1_Arena1";
  static constexpr const char* ResetScene = "Reset";
  // The match scenes of the IO and Battle Royale rotation, in this order.
  static constexpr std::array<const char*, 4> GameLevels = {Level1, Level2, Arena0, Arena1};

  // Loads `name` as the only scene, on a routine of the loader's object, and calls `callback`
  // (may be empty) once the new scene is active. A scene the build lacks fails in the engine
  // (logged there); the callback then never comes.
  void LoadScene(const std::string& name, std::function<void()> callback);

  // The first of the scenes of the arena being played (the caller passes the arena's
  // availableScenes). Without an arena (null), or an arena without scenes, an error is logged and
  // a scene of the rotation is used instead.
  std::string GetArenaLevel(const std::vector<std::string>* arenaScenes) const;
  // On the first launch always "Level1"; otherwise one scene of GameLevels drawn uniformly from
  // the engine's global generator; the chosen name is logged.
  std::string GetRandomLevel() const;
};

}  // namespace volley
