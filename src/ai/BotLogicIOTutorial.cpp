// BotLogicIOTutorial: the fixed look and loadout of the guided game's bots, and their bumps.
#include "ai/BotLogicIOTutorial.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "ai/BotController.h"
#include "catalogues/GameData.h"
#include "catalogues/WeaponsData.h"
#include "combat/Character.h"
#include "core/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collision.h"

namespace volley {

// Gives a practice bot one fixed loadout and lets only bumps steer it. Init hands the controller
// its name and ids and stores the two layer numbers that CollisionWithObstacle compares against,
// so it has to run before the first bump. GetEquipStats builds the stats from the same constants,
// and since update is empty, Move stays as the last bump left it.
void BotLogicIOTutorial::Init(BotController& controller) {
  BotLogicBase::Init(controller);
  if (character) character->SetMoveSpeedFactor(TutorialMoveSpeedFactor);
  obstaclesLayer = engine::Layers::NameToLayer("Obstacles");
  playerObstaclesLayer = engine::Layers::NameToLayer("PlayerObstacles");
  controller.botName = "Bot";
  controller.weaponId = TutorialWeaponId;
  controller.skinId = TutorialSkinId;
}

StatsContainer BotLogicIOTutorial::GetEquipStats() {
  StatsContainer stats;
  if (Core::WeaponsData) stats.Add(Core::WeaponsData->GetWeapon(TutorialWeaponId).bonusStats);
  if (Core::GameData) {
    stats.AddSkinPerks(&Core::GameData->GetSkin(TutorialSkinId).perks);
    if (const EquipItemData* armor = Core::GameData->Equip.GetItem(TutorialArmorId, PlayerEquipmentItemType::a))
      stats.Add(armor->bonusStats);
  }
  // Leaves the result with a perk list even when no catalogue is loaded and nothing was added.
  if (!stats.perks) stats.perks.emplace();
  if (c) {
    c->weaponId = TutorialWeaponId;
    c->skinId = TutorialSkinId;
  }
  return stats;
}

void BotLogicIOTutorial::CollisionWithObstacle(const physics::Collision& collision) {
  const engine::GameObject* other = collision.gameObject();
  if (!c || !other || collision.contactCount <= 0) return;
  const int layer = other->layer();
  if (layer != obstaclesLayer && layer != playerObstaclesLayer) return;
  glm::vec3 local = collision.GetContact(0).normal;
  if (character && character->forwardDirection) local = glm::inverse(character->forwardDirection->rotation()) * local;
  const float length = glm::length(local);
  // The divisor is the full 3D length, so a tilted normal gives a shorter Move: a local (0.6, 0.8,
  // 0) becomes (0.6, 0). A near-zero normal stops the bot instead of dividing by zero.
  c->Move = length > 1e-5f ? glm::vec2(local.x, local.z) / length : glm::vec2(0.0f);
}

}  // namespace volley
