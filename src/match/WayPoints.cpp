// WayPoints: reading the points and choosing a destination near a fighter.
#include "match/WayPoints.h"

#include <optional>

#include "combat/Character.h"
#include "core/Utils.h"
#include "match/GameCore.h"
#include "match/GameModeBase.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

namespace volley {

namespace {

// Within RingShare of the mode's ring radius; a mode without a ring (or no mode object) has no
// ring to leave.
bool inRingOfMode(GameMode mode, const glm::vec3& position) {
  // The type test comes first, so a ring belonging to another mode never rules a point out.
  if (!GameCore::Match.Mode || GameCore::Match.Mode->Type() != mode) return true;
  const std::optional<RingArea> ring = GameCore::Match.Mode->Ring();
  if (!ring) return true;
  // A ring of radius 50 accepts points closer than 40 to its centre.
  return Utils::CheckPlanarDistance(position, ring->center, WayPoints::RingShare * ring->radius);
}

}  // namespace

void WayPoints::Init() { getPoints(); }

// Resizes and overwrites instead of appending, so calling Init again replaces the list without
// duplicates. The flag is set even for a map without children, which is then not read again by
// Points.
void WayPoints::getPoints() {
  pointsRead = true;
  const auto& children = transform().children();
  points.resize(children.size());
  for (size_t i = 0; i < children.size(); ++i) points[i] = children[i]->gameObject().ref();
}

const std::vector<engine::ObjectRef>& WayPoints::Points() {
  if (!pointsRead) getPoints();
  return points;
}

bool WayPoints::isInBattleRoyaleCircle(const glm::vec3& position) {
  return inRingOfMode(GameMode::BattleRoyale, position);
}

bool WayPoints::isInArenaCircle(const glm::vec3& position) { return inRingOfMode(GameMode::Arena, position); }

bool WayPoints::isSomthingInRadius(const glm::vec3& position, float radius) {
  for (const engine::Ref<Character>& ref : GameCore::PlayersInRoom) {
    const Character* c = ref.get();
    if (c && c->Initialized && Utils::CheckPlanarDistance(c->transform().position(), position, radius)) return true;
  }
  return false;
}

engine::Transform* WayPoints::GetRandomPointNearCharacter(const Character& character, float maxDistance,
                                                          const engine::Transform* exceptPoint) {
  // Called for its side effect: it fills the list if Init has not run yet.
  Points();
  const int n = static_cast<int>(points.size());
  if (n == 0) return nullptr;
  const int a = engine::Random::Range(0, n);
  // Before a mode object exists the chosen target mode stands in; the ring tests below then pass,
  // as there is no ring to leave.
  const GameMode mode = GameCore::Match.Mode ? GameCore::Match.Mode->Type() : GameCore::TargetGameMode;
  const glm::vec3 from = character.transform().position();
  // The first pass uses maxDistance and the second twice that, so 10 becomes 20 only when no
  // nearer point qualified.
  for (int k = 1; k <= 2; ++k) {
    for (int j = 0; j < n; ++j) {
      // Wraps round from the random start so that each point is tried once per pass: with n = 5
      // and a = 3 the order is 3, 4, 0, 1, 2.
      engine::GameObject* obj = points[static_cast<size_t>((a + j) % n)].get();
      if (!obj) continue;
      engine::Transform* w = &obj->transform();
      if (w == exceptPoint) continue;
      const glm::vec3 p = w->position();
      if (!Utils::CheckPlanarDistance(p, from, static_cast<float>(k) * maxDistance)) continue;
      if (mode == GameMode::BattleRoyale && !isInBattleRoyaleCircle(p)) continue;
      if (mode == GameMode::Arena && !isInArenaCircle(p)) continue;
      return w;
    }
  }
  // The fallback is the starting point as it is, without the distance and ring tests, so a caller
  // can get a destination beyond twice maxDistance.
  engine::GameObject* start = points[static_cast<size_t>(a)].get();
  return start ? &start->transform() : nullptr;
}

}  // namespace volley
