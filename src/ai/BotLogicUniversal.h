// BotLogicUniversal: the behaviour and loadout of every bot outside the guided first game.
#pragma once

#include <array>
#include <optional>

#include "ai/BotLogicBase.h"
#include "ai/FightDecisions.h"
#include "catalogues/ArenaBotSettings.h"
#include "catalogues/StatsContainer.h"

namespace volley {

// Attached by the bot controller at every spawn. The skill level decides the fight settings, the
// move speed and the equipment; the fighting itself is FightDecisions, shared with the autopilot.
class BotLogicUniversal : public BotLogicBase {
 public:
  static constexpr int MinSkillLevel = -1;
  static constexpr int MaxSkillLevel = 11;
  static constexpr int SlotCount = 5;         // armor, weapon, skin, first ring, second ring
  static constexpr int ItemPointsPrice = 20;  // one step of the equipment walk, every quality

  // One equipment slot of the loadout walk.
  struct EquipSlot {
    int quality = -1;  // −1 empty, else a Quality value 0 … 4
    int level = 0;     // 0 or 2
  };
  using Loadout = std::array<EquipSlot, SlotCount>;

  int worldId = 0;
  int arenaIndex = 0;  // 0 outside the Arena mode
  int skillLevel = 0;  // −1 … 11; 0 outside the Arena mode
  ArenaBot arenaData;
  bool firstSpawn = false;
  std::optional<StatsContainer> equipStats;  // computed on the first GetEquipStats
  FightDecisions fight;

  // The equipment budget of a skill level; none outside −1 … 11.
  static std::optional<int> itemsSumBySkillLevel(int skill);
  // The price of raising a slot to `quality` (every quality costs the same).
  static int itemsPointsByQuality(int quality);
  // The walk over the five slots: quality and level passes in turn until the budget runs out.
  static Loadout WalkBudget(int budget);
  // The fight settings of a skill level, with the random parts drawn from the game's generator.
  static FightSettings FightConfigsFor(int skill);
  // The move-speed factor of a skill level.
  static float SpeedFor(int skill);

  void Init(BotController& controller) override;
  void InitArenaValues(int worldId, int arenaIndex, bool firstSpawn) override;
  void InitGeneralValues(bool firstSpawn) override;
  void onSpawned() override;
  StatsContainer GetEquipStats() override;
  void CopyEquipStats(StatsContainer& into) override;
  void update(float deltaTime) override;
  void CollisionWithObstacle(const physics::Collision& collision) override;

  // `stats` with the item level applied for that item type.
  static StatsContainer GetStats(const StatsContainer& stats, int level, PlayerEquipmentItemType type);

 private:
  void setFightConfigs();
  void setSpeed();
  void setStartHealth();
  void setStartLevel();
};

}  // namespace volley
