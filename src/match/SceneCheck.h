// SceneCheck: the scene part of the asset check: every match scene loads cleanly and holds what
// a match needs of it, with its marker points on the walkable floor.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "match/GameMode.h"

namespace volley {

class GameData;
struct ArenaData;
struct BotsSettings;

namespace engine {
class Engine;
}

// How one scene is opened for the check: as the game would open it for one kind of match.
struct SceneCheckCase {
  std::string scene;
  GameMode mode = GameMode::IO;
  bool firstGame = false;            // the guided first game (Core::FirstLaunch): tutorial walls stand
  const ArenaData* arena = nullptr;  // the arena played, for an Arena match; shared catalogue record

  // An arena scene carries the rest island and the tutorial walls.
  bool arenaScene() const { return mode == GameMode::Arena; }
};

// What the check asks of every scene.
struct SceneCheckRules {
  float nearMeshRadius = 0.5f;  // metres (ground plane) from a marker point to the walkable floor
  int minSpawnPoints = 1;       // the largest bot count of a match, plus the player
  int minTutorialPoints = 1;    // the guided game's bots, plus the player (Level1 only)

  // Spawn counts from the game settings' bot numbers.
  static SceneCheckRules FromBots(const BotsSettings& bots);
};

// The match scenes the game can open, each in the matches it is opened for: Level1 as the
// guided first game, Level2 and Level3 and the rest of the rotation as IO matches, and every
// scene a world's arena names as that arena's Arena match (each scene and mode once).
std::vector<SceneCheckCase> MatchScenesToCheck(const GameData& data);

// Loads the scene of `c` from the assets' Scenes folder into `engine` (which needs physics, every
// component type and the catalogues in the registry) as the game would for that match, runs a few
// frames and checks it. One message per problem, each naming the scene and the object; empty when
// the scene is in order. The match statics it sets (GameCore::TargetGameMode, CurrentArenaData,
// Core::FirstLaunch) are put back afterwards.
std::vector<std::string> CheckMatchScene(engine::Engine& engine, const SceneCheckCase& c, const SceneCheckRules& rules);
// The same for a scene given as the text of a scene file (fixtures, tools).
std::vector<std::string> CheckMatchSceneText(engine::Engine& engine, const SceneCheckCase& c, std::string_view text,
                                             const SceneCheckRules& rules);

// The scenes start-up itself opens ("First" with its Core, "Preload", "Lobby", "Reset" with its
// ResetProcess): present, readable, not empty, only known templates and component types. They are
// read, not built.
std::vector<std::string> CheckStartUpScenes();

}  // namespace volley
