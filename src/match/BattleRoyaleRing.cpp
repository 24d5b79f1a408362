// BattleRoyaleRing: choosing the centre, the outside tests and the shrinking.
#include "match/BattleRoyaleRing.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "combat/Character.h"
#include "match/GameCore.h"
#include "match/GameStates.h"
#include "match/SceneLookup.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace volley {

namespace {

// Places a ring on one of the map's candidate points and shrinks it during play. Init must come
// first: it sets the transform, centre and scale that the rest relies on, and Shrink does nothing
// without the transform. update checks the match state each frame and passes the frame time to
// Shrink. The distance tests use the stored centre and the current scale, so they follow the
// shrinking at once.
float planarDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

void BattleRoyaleRing::Init() {
  t = &transform();
  if (spawnPoints.empty())
    for (const std::string& name : spawnPointNames)
      if (engine::GameObject* point = FindNamedObject(gameObject(), name)) spawnPoints.push_back(point->ref());
  // Children are used only when no names were given; names that match nothing leave the list
  // empty, and randomCenter then keeps its earlier value.
  if (spawnPoints.empty() && spawnPointNames.empty())
    for (engine::Transform* child : t->children()) spawnPoints.push_back(child->gameObject().ref());

  const int n = static_cast<int>(spawnPoints.size());
  if (n > 0) {
    const int r = engine::Random::Range(0, n);
    // There is no break, so later candidates overwrite earlier ones: with n = 4 and r = 1 the
    // order is 1, 2, 3, 0, and entry 0 wins if it still exists.
    for (int i = 0; i < n; ++i)
      if (engine::GameObject* point = spawnPoints[static_cast<size_t>((r + i) % n)].get())
        randomCenter = point->transform().position();
  }
  scale = startScale;
  // The candidates stay where the map put them: the ring moves and scales without dragging
  // its children along.
  for (const engine::ObjectRef& ref : spawnPoints)
    if (engine::GameObject* point = ref.get(); point && point->transform().parent() == t)
      point->transform().setParent(nullptr, true);
  t->setPosition(randomCenter);
  const glm::vec3 s = t->localScale();
  t->setLocalScale(glm::vec3(scale, scale, s.z));
  startScaling = false;
}

bool BattleRoyaleRing::IsOutside(const glm::vec3& position) const {
  return planarDistance(position, randomCenter) >= radius();
}

bool BattleRoyaleRing::IsNotCloserThan(const glm::vec3& position, float percentage) const {
  return planarDistance(position, randomCenter) >= percentage * radius();
}

void BattleRoyaleRing::Show(bool show) { shown = show; }

void BattleRoyaleRing::Shrink(float deltaTime) {
  if (!t) return;
  // startScaling latches: once shrinking has begun, the mode and the number of players left are
  // not checked again until Init clears it. An Arena match without a Mode object does not start
  // it.
  if (!startScaling) {
    const GameMode target = GameCore::TargetGameMode;
    const bool few = GameCore::Match.Mode && GameCore::Match.Mode->LeftPlayers <= 12;
    if (target == GameMode::BattleRoyale || (target == GameMode::Arena && few)) {
      startScaling = true;
    } else {
      return;
    }
  }
  // With the default values the scale falls from 100 to 20 in 80 seconds, taking the radius from
  // 13 m to 2.6 m.
  scale = std::max(scale - deltaTime * scaleSpeed, minScale);
  // The ring's model lies in its local x–y plane.
  const glm::vec3 s = t->localScale();
  t->setLocalScale(glm::vec3(scale, scale, s.z));
}

void BattleRoyaleRing::update() {
  if (!GameCore::IsHere || !GameCore::Match.States || GameCore::Match.States->state != GameState::Game) return;
  // While the player's character is on the island the ring pauses at its present scale.
  if (!GameCore::Match.Me || GameCore::Match.Me->isCharOnIsland) return;
  Shrink(engine::Time::deltaTime());
}

}  // namespace volley
