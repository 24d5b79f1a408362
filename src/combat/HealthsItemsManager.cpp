#include "combat/HealthsItemsManager.h"

#include <glm/geometric.hpp>

#include "catalogues/GameSettings.h"
#include "combat/Character.h"
#include "combat/HealthItem.h"
#include "core/Core.h"
#include "match/GameCore.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace volley {

void HealthsItemsManager::awake() {
  // A few deaths' worth of items, so dropping them does not allocate mid-match.
  healthOnBoard.reserve(32);
  GameCore::Match.Healths = this;
}

void HealthsItemsManager::SpawnHealthItem(glm::vec3 position, int number) {
  if (!Core::GameSettings) return;
  const std::string& templateName = Core::GameSettings->Templates.healthItem;
  for (int i = 0; i < number; ++i) {
    engine::GameObject* obj = Core::GetFromPool(templateName);  // an unknown pool is logged there
    if (!obj) return;
    HealthItem* item = obj->getComponent<HealthItem>();
    if (!item) {
      Core::ReturnToPool(*obj);
      return;
    }
    item->Activate(position);
    healthOnBoard.push_back(obj->getComponentRef<HealthItem>());
  }
}

void HealthsItemsManager::RemoveItem(HealthItem& item) {
  for (auto it = healthOnBoard.begin(); it != healthOnBoard.end(); ++it) {
    if (it->get() != &item) continue;
    healthOnBoard.erase(it);
    Core::ReturnToPool(item.gameObject());
    return;
  }
}

void HealthsItemsManager::update() {
  updateTimer += engine::Time::deltaTime();
  if (updateTimer <= CheckPeriod || !GameCore::Match.Me) return;
  updateTimer = 0.0f;
  CleanUp(GameCore::Match.Me->transform().position());
}

void HealthsItemsManager::CleanUp(glm::vec3 playerPosition) {
  const float now = engine::Time::time();
  for (size_t i = healthOnBoard.size(); i-- > 0;) {
    HealthItem* item = healthOnBoard[i].get();
    if (!item) {
      // Destroyed from outside (its scene went away): nothing to give back.
      healthOnBoard.erase(healthOnBoard.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (glm::distance(item->transform().position(), playerPosition) > FarDistance && now - item->spawnTime > MaxAge)
      RemoveItem(*item);
  }
}

void HealthsItemsManager::onDestroy() {
  // At process end the pools may be gone before the match scene; the items then go with it.
  for (const engine::Ref<HealthItem>& ref : healthOnBoard)
    if (HealthItem* item = ref.get())
      if (Core::FindPool(item->gameObject().name())) Core::ReturnToPool(item->gameObject());
  healthOnBoard.clear();
  if (GameCore::Match.Healths == this) GameCore::Match.Healths = nullptr;
}

}  // namespace volley
