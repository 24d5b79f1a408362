// HealthsItemsManager: the health items on the board of one match, their spawning and clean-up.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace volley {

class HealthItem;

// Added to the GameCore object in code at match creation; gives every item still on the board
// back to its pool when destroyed with the match scene.
class HealthsItemsManager : public engine::Component {
 public:
  static constexpr float CheckPeriod = 2.0f;   // seconds between clean-up passes
  static constexpr float FarDistance = 15.0f;  // units from the local player (3D)
  static constexpr float MaxAge = 15.0f;       // seconds since activation

  std::vector<engine::Ref<HealthItem>> healthOnBoard;  // in spawning order
  float updateTimer = 0.0f;

  // Activates `number` items at `position`, from the pool of the health-item template.
  void SpawnHealthItem(glm::vec3 position, int number);
  // Removes `item` from the board and gives it back to its pool; an item not on the board is left
  // alone.
  void RemoveItem(HealthItem& item);

  // One clean-up pass against the local player at `playerPosition`: every item, from last to
  // first, farther than FarDistance and older than MaxAge is removed. update() runs it every
  // CheckPeriod seconds while the local player exists.
  void CleanUp(glm::vec3 playerPosition);

  void awake() override;
  void update() override;
  void onDestroy() override;
};

}  // namespace volley
