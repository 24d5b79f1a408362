// Autopilot: plays the local player's fighter the way a strong bot fights, for headless matches.
#pragma once

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "ai/FightDecisions.h"
#include "platform/engine/Random.h"

namespace volley {

class Character;
class GameCore;

// Works the way a player's fingers do: it writes the input hub's "move" axis and holds or
// releases the virtual fire button, and the fighter's own controller reads them. Call step()
// once before each frame. The decisions are the universal bot logic's (FightDecisions) with the
// settings of a strong bot; its randomness is its own (seeded), so it never draws from the
// game's generator. Besides fighting it answers the second-life offer after SecondLifeDelay
// seconds (a watched video while the match is still open, no once it is decided), and on the rest
// island it walks into the teleport. A settled perk choice gets a cell after PerkThinkSeconds
// (the cells in turn, so its own randomness and the fight's stay as they were).
class Autopilot {
 public:
  static constexpr float SecondLifeDelay = 1.0f;    // seconds before answering the offer
  static constexpr float StuckCheckPeriod = 1.5f;   // seconds between progress checks
  static constexpr float StuckDistance = 0.3f;      // moved less than this: the path is dropped
  static constexpr float IslandCheckPeriod = 0.5f;  // seconds between looks for the rest island
  static constexpr float PerkThinkSeconds = 0.5f;   // the settled perk choice is read this long

  explicit Autopilot(uint32_t seed);

  // The settings of the strongest bots: attacks everyone, long reach, goes for power-ups.
  static FightSettings StrongSettings();

  void step(float deltaTime);
  // Lets go of the stick and the button (between matches).
  void release();

  int secondLivesTaken() const { return secondLives_; }
  int perksTaken() const { return perksTaken_; }
  const FightDecisions& decisions() const { return fight_; }

 private:
  void write(glm::vec2 stick, bool fire);
  void followNewLife(Character& me);
  // On the rest island of an arena run (the teleport is reachable from where the player stands).
  bool onRestIsland(const Character& me, float deltaTime);
  void walkToTeleport(Character& me);

  engine::RandomGenerator rng_;
  FightDecisions fight_;
  const GameCore* registry_ = nullptr;  // the match of the last step
  Character* attached_ = nullptr;       // the fighter fight_ is bound to; re-bound when Me changes
  bool alive_ = false;                  // the fighter was alive and spawned at the last step
  glm::vec2 move_{0.0f};
  bool fire_ = false;
  float deadTimer_ = 0.0f;
  int secondLives_ = 0;
  int perksTaken_ = 0;
  float perkTimer_ = 0.0f;
  float stuckTimer_ = 0.0f;
  glm::vec3 stuckCheckPosition_{0.0f};
  // The walk to the teleport of the rest island.
  std::array<glm::vec3, navigation::NavMesh::MaxCorners> islandCorners_{};
  int islandCornerCount_ = 0;
  int islandCornerIndex_ = 0;
  bool islandPathChosen_ = false;
  float islandCheckTimer_ = 0.0f;
  bool onIsland_ = false;
};

}  // namespace volley
