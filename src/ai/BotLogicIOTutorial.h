// BotLogicIOTutorial: the practice targets of the guided first game.
#pragma once

#include "ai/BotLogicBase.h"

namespace volley {

// Stands where it spawned, never aims and never throws. Nothing resets Move, so after a bump
// against a wall it keeps walking along that wall's normal until the next bump.
class BotLogicIOTutorial : public BotLogicBase {
 public:
  static constexpr int TutorialWeaponId = 24;
  static constexpr int TutorialSkinId = 10;
  static constexpr int TutorialArmorId = 1;
  static constexpr float TutorialMoveSpeedFactor = 0.7f;

  int obstaclesLayer = -1;        // the physics layer "Obstacles"
  int playerObstaclesLayer = -1;  // the physics layer "PlayerObstacles"

  // The base initialisation, then the slow speed, the name "Bot" and the fixed weapon and skin.
  void Init(BotController& controller) override;
  // On every call a new container: weapon 24's bonus stats, skin 10's perks and armor 1's bonus
  // stats; sets the weapon and skin ids again.
  StatsContainer GetEquipStats() override;
  void update(float deltaTime) override { (void)deltaTime; }
  // A bump against an obstacle turns Move along the first contact's normal.
  void CollisionWithObstacle(const physics::Collision& collision) override;
};

}  // namespace volley
