// BotsManager: creating the match's bots and keeping their roster.
#include "match/BotsManager.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "catalogues/GameSettings.h"
#include "combat/BotInput.h"
#include "core/Core.h"
#include "match/GameCore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

namespace volley {

// Registers itself in the match registry on waking, creates bot objects from a template and keeps
// the list of their controllers. SpawnBot only builds the object and returns its controller; the
// list changes through OnBotSpawned and OnBotDestroyed, which take the controller by reference and
// store or erase its address.
void BotsManager::awake() { GameCore::Match.Bots = this; }

void BotsManager::onDestroy() {
  // Clears the slot only if it still holds this manager, so another one registered in the meantime
  // is kept.
  if (GameCore::Match.Bots == this) GameCore::Match.Bots = nullptr;
}

BotInput* BotsManager::SpawnBot() {
  if (!Core::GameSettings) {
    engine::Log::error("BotsManager: no game settings to create a bot from");
    return nullptr;
  }
  const std::string& templateName = Core::GameSettings->Templates.BotTemplate;
  engine::GameObject* obj = engine::Engine::current().instantiate(templateName);
  if (!obj) {
    engine::Log::error("BotsManager: no bot template " + templateName);
    return nullptr;
  }
  obj->transform().setPosition(glm::vec3(0.0f));
  // glm::quat takes w first, so this is the identity rotation.
  obj->transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // The number is drawn at random without a check for repeats, so names need not be unique.
  obj->setName(ObjectNamePrefix + std::to_string(engine::Random::Range(1000, 10000)));
  BotInput* bot = obj->getComponent<BotInput>();
  if (!bot) engine::Log::error("BotsManager: the bot template " + templateName + " has no bot input");
  return bot;
}

void BotsManager::OnBotSpawned(BotInput& bot) {
  // The search makes a repeated registration harmless: each controller is listed once.
  if (std::find(Bots.begin(), Bots.end(), &bot) == Bots.end()) Bots.push_back(&bot);
}

void BotsManager::OnBotDestroyed(BotInput& bot) { std::erase(Bots, &bot); }

}  // namespace volley
