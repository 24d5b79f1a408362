// BotLogicBase: the initialisation every bot logic shares.
#include "ai/BotLogicBase.h"

#include "ai/BotController.h"

namespace volley {

void BotLogicBase::Init(BotController& controller) {
  c = &controller;
  character = controller.character;
  t = controller.t;
  controller.Move = glm::vec2(0.0f);
  controller.Fire = false;
}

StatsContainer BotLogicBase::GetEquipStats() { return StatsContainer{}; }

}  // namespace volley
