// GameModeBase: what differs between the match modes; one object per match scene.
#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "match/GameMode.h"
#include "platform/engine/Component.h"

namespace volley {

// The shrinking ring of the Arena and Battle Royale modes, as the rest of the match sees it.
struct RingArea {
  glm::vec3 center{0.0f};
  float radius = 0.0f;
  // Planar distance from the centre not below the radius.
  bool IsOutside(const glm::vec3& position) const;
};

// Added to the registry's object by GameCore at match creation, by TargetGameMode.
class GameModeBase : public engine::Component {
 public:
  int Kills = 0;           // fighters eliminated so far (Arena)
  int SpawnedPlayers = 0;  // fighter spawns counted so far (Arena)
  int MaxPlayers = 0;      // fighters the match starts with (Arena)
  int LeftPlayers = 0;     // fighters still in; the player's place if the match ended now

  virtual GameMode Type() const = 0;
  // The creation step: fills the in-match screen's reload indicator. Overrides call it first.
  virtual void OnCreate();
  virtual void AddSpawnedPlayer() {}
  virtual void AddFakePlayerLeft() {}
  // The mode's ring, when it has one (Arena, Battle Royale); the other modes have none.
  virtual std::optional<RingArea> Ring() const { return std::nullopt; }

  void awake() override { OnCreate(); }
};

}  // namespace volley
