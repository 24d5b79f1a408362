// BonusesSpawner: keeps the map filled with bonus points (bottles) on an even grid, and knows the
// power-up stands of the scene.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace volley {

class Corners;
class PowerUp;

// Lives on the GameCore object of every match scene. The grid has one slot per integer cell of
// the Corners rectangle, built once at awake; points are placed on even cells only. Refilling
// makes one attempt per physics step and allocates nothing (the pools give the objects).
class BonusesSpawner : public engine::Component {
 public:
  static constexpr int MaxCellSteps = 11;      // cells tried per attempt
  static constexpr float SampleRadius = 0.8f;  // navmesh search and usable distance, units
  static constexpr float MaxOffset = 0.6f;     // random offset inside a cell, units
  static constexpr float PointHeight = 0.07f;

  bool isEnabled = false;  // continuous refilling; set once the room is joined
  engine::Ref<Corners> corners;
  std::vector<std::string> pointTemplates;
  int MaxBonuses = 3000;
  int pointsNumber = 0;
  int minx = 0, maxx = 0, minz = 0, maxz = 0;  // inclusive, truncated toward zero
  std::vector<engine::Ref<PowerUp>> powerUps;  // in scene order, collected at the first frame

  // The room is joined: fills up to MaxBonuses (attempts may fail) and turns refilling on.
  void OnJoinedRoomCustom();
  // Collects the point of cell (x, z): true once when the cell holds one, false for an empty cell
  // or one outside the grid.
  bool TryToGetPoint(int x, int z);
  // The first ready stand, in scene order, closer than `radius` on the ground plane; or null.
  PowerUp* GetBonusInRaius(glm::vec3 position, float radius);

  // One spawn attempt; true when a point was placed.
  bool spawnRandomPoint();
  // The point object in cell (x, z), or null (also outside the grid).
  engine::GameObject* PointAt(int x, int z) const;
  // Reads the corners and builds the empty grid (awake does it; tests may call it again after
  // moving the corners). Drops nothing: call only while the grid is empty.
  void Setup();

  void awake() override;
  void start() override;
  // The physics step's refill attempt.
  void fixedUpdate() override;
  void onDestroy() override;

 private:
  // Index of cell (x, z) in cells_, or -1 outside the grid.
  int cellIndex(int x, int z) const;
  // Samples the navmesh near cell (x, z) + offset; true when the cell is usable. Updates the
  // offset when the sample lies within reach of the cell.
  bool sampleCell(int x, int z, float radius, float& ox, float& oz) const;
  bool placePoint(int index, int x, int z, float ox, float oz);
  void returnAllPoints();

  std::vector<engine::ObjectRef> cells_;  // (x - minx) * depth_ + (z - minz)
  int depth_ = 0;                         // cells along z
};

}  // namespace volley
