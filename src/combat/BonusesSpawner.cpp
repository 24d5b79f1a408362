/*
 * Stocks a rectangular grid of cells with pooled point objects and hands them out one cell at a
 * time. awake builds the grid, and OnJoinedRoomCustom makes the first fill and turns on refilling,
 * after which fixedUpdate makes one attempt per step while pointsNumber is below MaxBonuses.
 * Collecting a point empties its slot and lowers pointsNumber, which makes room for the next
 * spawn. The slots and pointsNumber therefore have to change together. Without usable corners the
 * grid stays empty, and both spawning and collecting simply return false.
 */
#include "combat/BonusesSpawner.h"

#include <glm/vec3.hpp>

#include "catalogues/GameSettings.h"
#include "combat/Corners.h"
#include "combat/PowerUp.h"
#include "core/Core.h"
#include "core/Utils.h"
#include "match/GameCore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/NavMesh.h"

namespace volley {

namespace {

// A rectangle beyond this many cells is a broken map, not a big one: the grid stays empty.
constexpr long long MaxCells = 4'000'000;

// Compares with 0, not 1, because the remainder of a negative odd number is negative in C++: -3 %
// 2 is -1.
bool isOdd(int v) { return v % 2 != 0; }

}  // namespace

void BonusesSpawner::awake() {
  GameCore::Match.Bonuses = this;
  if (Core::GameSettings) pointTemplates = Core::GameSettings->Templates.pointTemplates;
  // Corners assigned beforehand are kept; the scene is searched only when none are set.
  if (!corners)
    if (engine::Engine* engine = engine::Engine::tryCurrent())
      if (Corners* found = engine->findObjectOfType<Corners>())
        corners = found->gameObject().getComponentRef<Corners>();
  Setup();
  isEnabled = false;
}

// Clears everything first, so each early return leaves an empty grid, the state cellIndex and
// spawnRandomPoint test for.
void BonusesSpawner::Setup() {
  cells_.clear();
  depth_ = 0;
  minx = maxx = minz = maxz = 0;
  Corners* c = corners.get();
  if (!c || !c->Resolve()) {
    engine::Log::warning("BonusesSpawner: no bonus area corners, no bonus points on this map");
    return;
  }
  const glm::vec3 lb = c->LeftBottomPosition();
  const glm::vec3 rt = c->RightTopPosition();
  minx = static_cast<int>(lb.x);
  minz = static_cast<int>(lb.z);
  maxx = static_cast<int>(rt.x);
  maxz = static_cast<int>(rt.z);
  // Both edges belong to the grid, hence the + 1: x from -10 to 10 gives 21 cells. Widening before
  // the subtraction keeps far-apart corners from overflowing int.
  const long long width = static_cast<long long>(maxx) - minx + 1;
  const long long depth = static_cast<long long>(maxz) - minz + 1;
  if (width <= 0 || depth <= 0 || width * depth > MaxCells) {
    engine::Log::warning("BonusesSpawner: bonus area corners out of order or too far apart");
    return;
  }
  depth_ = static_cast<int>(depth);
  cells_.resize(static_cast<size_t>(width * depth));
}

void BonusesSpawner::start() {
  powerUps.clear();
  engine::Engine* engine = engine::Engine::tryCurrent();
  if (!engine) return;
  for (engine::GameObject* obj : engine->findGameObjectsWithTag("PowerUp"))
    if (engine::Ref<PowerUp> stand = obj->getComponentRef<PowerUp>()) powerUps.push_back(stand);
}

void BonusesSpawner::fixedUpdate() {
  if (isEnabled && pointsNumber < MaxBonuses) spawnRandomPoint();
}

void BonusesSpawner::OnJoinedRoomCustom() {
  // The number of attempts is fixed by the shortage at the start, so failed ones cannot prolong
  // the loop; fixedUpdate makes up what is left.
  for (int attempts = MaxBonuses - pointsNumber; attempts > 0; --attempts) spawnRandomPoint();
  isEnabled = true;
}

// The empty test is needed because a rejected rectangle leaves its bounds set. With minx -10, minz
// -5 and depth_ 11, cell (-8, -3) has index 2 * 11 + 2 = 24.
int BonusesSpawner::cellIndex(int x, int z) const {
  if (cells_.empty() || x < minx || x > maxx || z < minz || z > maxz) return -1;
  return (x - minx) * depth_ + (z - minz);
}

engine::GameObject* BonusesSpawner::PointAt(int x, int z) const {
  const int index = cellIndex(x, z);
  return index < 0 ? nullptr : cells_[static_cast<size_t>(index)].get();
}

// ox and oz are changed only on success, so after a failure the next cell is tried with the same
// offset.
bool BonusesSpawner::sampleCell(int x, int z, float radius, float& ox, float& oz) const {
  const glm::vec3 cell(static_cast<float>(x), 0.0f, static_cast<float>(z));
  glm::vec3 hit;
  if (!navigation::NavMesh::Current()->SamplePosition(cell + glm::vec3(ox, 0.0f, oz), radius, hit)) return false;
  if (!Utils::CheckPlanarDistance(hit, cell, SampleRadius)) return false;
  ox = hit.x - cell.x;
  oz = hit.z - cell.z;
  return true;
}

bool BonusesSpawner::spawnRandomPoint() {
  if (cells_.empty() || pointTemplates.empty()) return false;
  int x = engine::Random::Range(minx, maxx + 1);
  int z = engine::Random::Range(minz, maxz + 1);
  // Rounding up can leave the rectangle: with maxx 7 a drawn 7 becomes 8, cellIndex gives -1, and
  // the walk below moves on.
  if (isOdd(x)) x += 1;
  if (isOdd(z)) z += 1;
  float ox = engine::Random::Range(-MaxOffset, MaxOffset);
  float oz = engine::Random::Range(-MaxOffset, MaxOffset);
  bool usable = sampleCell(x, z, SampleRadius, ox, oz);
  for (int step = 0; step < MaxCellSteps; ++step) {
    const int index = cellIndex(x, z);
    if (index >= 0 && usable && !cells_[static_cast<size_t>(index)]) return placePoint(index, x, z, ox, oz);
    if (step + 1 == MaxCellSteps) break;
    // Steps two cells along x, then wraps to the next row: with x from -10 to 10, (10, 4) is
    // followed by (-10, 6).
    x += 2;
    if (x > maxx) {
      z += 2;
      x = minx;
    }
    if (z > maxz) z = minz;
    // Later cells keep the offset found so far and must lie right over the surface.
    usable = sampleCell(x, z, 0.0f, ox, oz);
  }
  return false;
}

// Templates take turns by the current count: with three of them and pointsNumber 7, index 1 is
// used. If the pool gives nothing, slot and count stay as they were.
bool BonusesSpawner::placePoint(int index, int x, int z, float ox, float oz) {
  const std::string& name = pointTemplates[static_cast<size_t>(pointsNumber) % pointTemplates.size()];
  engine::GameObject* point = Core::GetFromPool(name);  // an unknown pool is logged there
  if (!point) return false;
  point->transform().setPosition(glm::vec3(static_cast<float>(x) + ox, PointHeight, static_cast<float>(z) + oz));
  point->setActive(true);
  cells_[static_cast<size_t>(index)] = point->ref();
  pointsNumber += 1;
  return true;
}

bool BonusesSpawner::TryToGetPoint(int x, int z) {
  const int index = cellIndex(x, z);
  if (index < 0) return false;
  engine::ObjectRef& slot = cells_[static_cast<size_t>(index)];
  engine::GameObject* point = slot.get();
  if (!point) return false;
  Core::ReturnToPool(*point);
  slot.reset();
  pointsNumber -= 1;
  return true;
}

PowerUp* BonusesSpawner::GetBonusInRaius(glm::vec3 position, float radius) {
  for (const engine::Ref<PowerUp>& ref : powerUps) {
    PowerUp* stand = ref.get();
    if (stand && stand->isReady && Utils::CheckPlanarDistance(stand->transform().position(), position, radius))
      return stand;
  }
  return nullptr;
}

void BonusesSpawner::returnAllPoints() {
  // At process end the pools may be gone before the match scene; the points then go with it.
  for (engine::ObjectRef& slot : cells_) {
    if (engine::GameObject* point = slot.get())
      if (Core::FindPool(point->name())) Core::ReturnToPool(*point);
    slot.reset();
  }
  pointsNumber = 0;
}

void BonusesSpawner::onDestroy() {
  returnAllPoints();
  isEnabled = false;
  // Clears the registration only if it is still this spawner's, so one registered later is left
  // alone.
  if (GameCore::Match.Bonuses == this) GameCore::Match.Bonuses = nullptr;
}

}  // namespace volley
