// BotController: the input source of a bot fighter; its presence is what makes a fighter a bot.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "ai/BotLogicBase.h"
#include "catalogues/StatsContainer.h"
#include "combat/BotInput.h"

namespace volley::engine {
class Transform;
}

namespace volley {

class Character;

// Decides when its bot spawns and respawns and hands every decision about moving and throwing
// to the logic attached at the last spawn. Lives as long as its fighter, for the whole match.
class BotController : public BotInput {
 public:
  // The logic kinds the weighted list holds, in its order.
  static constexpr std::array<BotLogicType, 4> WeightedTypes = {BotLogicType::Passive, BotLogicType::General,
                                                                BotLogicType::Hard, BotLogicType::Superhard};

  Character* character = nullptr;          // the bot's fighter, on the same object
  engine::Transform* t = nullptr;          // the bot's own transform
  bool firstSpawn = true;                  // the bot has not spawned yet in this match
  std::unique_ptr<BotLogicBase> botLogic;  // replaced at every spawn; none before the first switch
  // Reset to weight 0 at every logic switch; the choice of logic does not read it.
  std::array<BotLogicWeigtedItem, WeightedTypes.size()> logicWeights{};

  BotController();
  ~BotController() override;

  using PlayerInput::update;

  // Called by the fighter when it initialises as a bot: finds the fighter and the transform and
  // registers with the match's roster.
  void Init() override;
  // Called at creation and at every spawn: a new name, then a new logic.
  void RandomizeBot(bool firstSpawn) override;
  // The attached logic's equipment stats; an empty container while none is attached.
  StatsContainer GetEquipStats() override;
  void CopyEquipStats(StatsContainer& into) override;
  // The per-frame input update: the logic's decisions while spawned, else the spawn rules.
  void update(float deltaTime) override;
  // Bumps go to the logic; ignored while none is attached.
  void onCollision(physics::Collision& collision) override;

  // Bots leave the roster when their object goes.
  void onDestroy() override;

  // Whether the spawn rules let this bot (re)spawn now.
  bool CanSpawn() const;

  // Whether the guided game's input tutorial has seen the player's first throw. Default: the
  // tutorial overlay through MatchServices; tests replace it.
  static bool (*FireStepComplete)();

 protected:
  // Destroys the old logic, clears the weights and attaches the logic of the match's mode.
  void switchBotLogic(bool firstSpawn);
  // The logic for a spawn: universal in the Arena mode and outside the guided game, the
  // tutorial logic in the guided game while the player has no kill.
  virtual std::unique_ptr<BotLogicBase> createLogic(bool firstSpawn);
  // Spawns the bot when the rules allow it; runs every frame while it is not spawned.
  void updateSpawn();
};

}  // namespace volley
