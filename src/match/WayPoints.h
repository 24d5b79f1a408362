// WayPoints: the map's waypoints (the object's children), the bots' wandering destinations.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace volley::engine {
class Transform;
}

namespace volley {

class Character;

// Found by the registry at match creation (GameCore::Match.Waypoints). Distances are planar, and
// "within r" is strictly closer than r.
class WayPoints : public engine::Component {
 public:
  static constexpr float RingShare = 0.8f;  // a waypoint counts as inside a ring within this share of its radius

  // Reads the children as the points (child order). Called by the registry; every operation
  // below also reads them lazily.
  void Init();
  const std::vector<engine::ObjectRef>& Points();

  // A waypoint within maxDistance of the character (then within twice that), inside the mode's
  // ring in Arena and Battle Royale, never `exceptPoint`; the random starting waypoint when none
  // qualifies. Null only for a map without waypoints.
  engine::Transform* GetRandomPointNearCharacter(const Character& character, float maxDistance,
                                                 const engine::Transform* exceptPoint = nullptr);
  // Within 0.8 × the current radius of the mode's ring; true while the mode has no ring.
  static bool isInBattleRoyaleCircle(const glm::vec3& position);
  static bool isInArenaCircle(const glm::vec3& position);
  // Some existing, initialised fighter of the match stands within `radius` of `position`.
  static bool isSomthingInRadius(const glm::vec3& position, float radius);

 private:
  void getPoints();

  std::vector<engine::ObjectRef> points;
  bool pointsRead = false;
};

}  // namespace volley
