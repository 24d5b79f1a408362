// SpawnPoints: the map's spawn points (the object's children) and the choice of a free one.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace volley {

class Character;

// Found by the registry at match creation (GameCore::Match.Spawns). Distances are planar, and "within
// r" is strictly closer than r. A map needs at least one spawn point; without any, the choice
// falls back to this object's own position and logs an error.
class SpawnPoints : public engine::Component {
 public:
  static constexpr float OccupiedRadius = 3.0f;          // a fighter this close takes a point
  static constexpr float TutorialOccupiedRadius = 1.5f;  // the same for the guided game's points

  // Scene setting: the name of the object whose children are the guided game's points ("" for
  // none), resolved at awake (children first, then the scene).
  std::string tutorialPointsName;
  engine::ObjectRef tutorialPoints;  // null: the map has no tutorial points

  // Reads the children as the points (child order). Called by the registry; every operation
  // below also reads them lazily.
  void Init();
  const std::vector<engine::ObjectRef>& Points();

  // A free spawn point for a fighter (outside the guided game), respecting the ring of the
  // Arena and Battle Royale modes.
  glm::vec3 GetRandomPoint();
  // The guided game's first free point, else its first point; the first ordinary point for a
  // map without tutorial points.
  glm::vec3 GetTutorialSpawnPoint();
  // Some initialised fighter of `characters` stands within `radius` of `position`.
  static bool isSomthingInRadius(const glm::vec3& position, const std::vector<engine::Ref<Character>>& characters,
                                 float radius);

  void awake() override;

 private:
  void getPoints();
  glm::vec3 pointPosition(size_t index) const;

  std::vector<engine::ObjectRef> points;
  std::vector<glm::vec3> okayPoints;  // ring-valid points of the last search; capacity kept
  bool pointsRead = false;
};

}  // namespace volley
