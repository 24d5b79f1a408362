// BotLogicBase: the pluggable brain of a bot; the controller swaps it at every spawn.
#pragma once

#include "catalogues/StatsContainer.h"

namespace volley::engine {
class Transform;
}
namespace volley::physics {
struct Collision;
}

namespace volley {

class BotController;
class Character;

// Logic kinds the controller keeps a weighted list of; the choice of logic does not read them.
enum class BotLogicType {
  None = 0,
  Passive = 1,
  General = 2,
  Hard = 3,
  Superhard = 4,
  BattleRoyaleGeneral = 5,
};

// One entry of the controller's weighted logic list.
struct BotLogicWeigtedItem {
  BotLogicType type = BotLogicType::None;
  int weight = 0;
  int GetWeight() const { return weight; }
};

// Lives from one spawn of its bot to the next. Writes the controller's Move and Fire; every
// operation but Init is a no-op here.
class BotLogicBase {
 public:
  BotController* c = nullptr;      // the controller that attached this logic
  engine::Transform* t = nullptr;  // the bot's own transform
  Character* character = nullptr;  // the bot's fighter; may be null in a bare controller

  virtual ~BotLogicBase() = default;

  // Stores the controller, its fighter and transform; Move becomes zero and Fire false.
  virtual void Init(BotController& controller);
  // A new, empty stat container.
  virtual StatsContainer GetEquipStats();
  // GetEquipStats into `into`, reusing its room.
  virtual void CopyEquipStats(StatsContainer& into) { into = GetEquipStats(); }
  virtual void onSpawned() {}
  virtual void update(float deltaTime) { (void)deltaTime; }
  virtual void CollisionWithObstacle(const physics::Collision& collision) { (void)collision; }
  virtual void InitArenaValues(int worldId, int arenaIndex, bool firstSpawn) {
    (void)worldId;
    (void)arenaIndex;
    (void)firstSpawn;
  }
  virtual void InitGeneralValues(bool firstSpawn) { (void)firstSpawn; }
};

}  // namespace volley
