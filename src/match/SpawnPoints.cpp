// SpawnPoints: reading the points and choosing a free, ring-valid one.
#include "match/SpawnPoints.h"

#include <optional>

#include "combat/Character.h"
#include "core/Utils.h"
#include "match/GameCore.h"
#include "match/GameModeBase.h"
#include "match/SceneLookup.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace volley {

namespace {

// The ring a spawn point must lie inside: only in the Arena and Battle Royale target modes, and
// only while the mode object has one.
std::optional<RingArea> spawnRing() {
  const GameMode target = GameCore::TargetGameMode;
  if (target != GameMode::Arena && target != GameMode::BattleRoyale) return std::nullopt;
  // Before the mode object exists there is no ring to ask for, so the points are unrestricted.
  if (!GameCore::Match.Mode) return std::nullopt;
  return GameCore::Match.Mode->Ring();
}

// A reference whose object is gone yields the fallback instead of a null dereference.
glm::vec3 positionOf(const engine::ObjectRef& point, const glm::vec3& fallback) {
  engine::GameObject* obj = point.get();
  return obj ? obj->transform().position() : fallback;
}

}  // namespace

void SpawnPoints::awake() {
  // An empty name means no tutorial points and is not worth a warning.
  if (!tutorialPointsName.empty()) {
    if (engine::GameObject* obj = FindNamedObject(gameObject(), tutorialPointsName)) {
      tutorialPoints = obj->ref();
    } else {
      engine::Log::warning("SpawnPoints: no tutorial points object \"" + tutorialPointsName + "\"");
    }
  }
}

// Reads the children again even if they were read before, unlike Points().
void SpawnPoints::Init() { getPoints(); }

void SpawnPoints::getPoints() {
  // Set even when there are no children, so an empty map is not read again on each call.
  pointsRead = true;
  const auto& children = transform().children();
  points.resize(children.size());
  for (size_t i = 0; i < children.size(); ++i) points[i] = children[i]->gameObject().ref();
  // GetRandomPoint adds at most one entry per point, so this capacity is enough for it.
  okayPoints.reserve(points.size());
}

const std::vector<engine::ObjectRef>& SpawnPoints::Points() {
  if (!pointsRead) getPoints();
  return points;
}

// `index` must be below points.size(); it is not checked.
glm::vec3 SpawnPoints::pointPosition(size_t index) const { return positionOf(points[index], transform().position()); }

bool SpawnPoints::isSomthingInRadius(const glm::vec3& position, const std::vector<engine::Ref<Character>>& characters,
                                     float radius) {
  for (const engine::Ref<Character>& ref : characters) {
    // Characters that are gone or not yet initialised do not occupy a point. Height is ignored.
    const Character* c = ref.get();
    if (c && c->Initialized && Utils::CheckPlanarDistance(c->transform().position(), position, radius)) return true;
  }
  return false;
}

// Walks the points once from a random start, wrapping round: with 5 points and start 3 it tries 3,
// 4, 0, 1, 2. The first one inside the ring and unoccupied is returned.
glm::vec3 SpawnPoints::GetRandomPoint() {
  Points();
  const int n = static_cast<int>(points.size());
  if (n == 0) {
    engine::Log::error("SpawnPoints: the map has no spawn points");
    return transform().position();
  }
  const int a = engine::Random::Range(0, n);
  const std::optional<RingArea> ring = spawnRing();
  okayPoints.clear();
  for (int i = 0; i < n; ++i) {
    const glm::vec3 p = pointPosition(static_cast<size_t>((a + i) % n));
    if (ring && ring->IsOutside(p)) continue;
    // Recorded before the occupancy test, so the fallback can pick among occupied points inside
    // the ring.
    okayPoints.push_back(p);
    if (!isSomthingInRadius(p, GameCore::PlayersInRoom, OccupiedRadius)) return p;
  }
  // The ring excludes every point, so the random start is used although it lies outside.
  if (okayPoints.empty()) return pointPosition(static_cast<size_t>(a));
  return okayPoints[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(okayPoints.size())))];
}

// Takes the first free child in hierarchy order, not a random one. Without a tutorial object it
// uses ordinary point 0.
glm::vec3 SpawnPoints::GetTutorialSpawnPoint() {
  engine::GameObject* tutorial = tutorialPoints.get();
  if (!tutorial) {
    Points();
    if (points.empty()) {
      engine::Log::error("SpawnPoints: the map has no spawn points");
      return transform().position();
    }
    return pointPosition(0);
  }
  const auto& children = tutorial->transform().children();
  if (children.empty()) return tutorial->transform().position();
  for (engine::Transform* child : children) {
    const glm::vec3 p = child->position();
    if (!isSomthingInRadius(p, GameCore::PlayersInRoom, TutorialOccupiedRadius)) return p;
  }
  // All are occupied: sharing the first point is preferred to having none.
  return children.front()->position();
}

}  // namespace volley
