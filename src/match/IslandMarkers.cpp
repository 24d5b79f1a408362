// IslandMarkers: the arrival point's figures and the guided game's walls.
#include "match/IslandMarkers.h"

#include "core/Core.h"
#include "match/SceneLookup.h"
#include "platform/engine/Engine.h"

namespace volley {

namespace {

// A name that finds nothing becomes an empty reference, so the lookup is done once and later calls
// need no names.
engine::ObjectRef resolve(const engine::GameObject& owner, const std::string& name) {
  engine::GameObject* obj = FindNamedObject(owner, name);
  return obj ? obj->ref() : engine::ObjectRef{};
}

void show(const engine::ObjectRef& obj, bool visible) {
  if (engine::GameObject* o = obj.get()) o->setActive(visible);
}

}  // namespace

// Must run before SetType: until then the references are empty and SetType changes nothing.
void PlayerTeleportPoint::awake() {
  const engine::GameObject& obj = gameObject();
  healChar = resolve(obj, healCharName);
  trainerChar = resolve(obj, trainerCharName);
  damageChar = resolve(obj, damageCharName);
  maxHealthChar = resolve(obj, maxHealthCharName);
  healthLabel = resolve(obj, healthLabelName);
  trainerLabel = resolve(obj, trainerLabelName);
  damageLabel = resolve(obj, damageLabelName);
  maxHealthLabel = resolve(obj, maxHealthLabelName);
}

// The two groups are switched as opposites, so the figures from an earlier type are hidden again
// when the type changes. Only End is tested; another value is treated as Start.
void PlayerTeleportPoint::SetType(IslandType type) {
  const bool end = type == IslandType::End;
  show(healChar, end);
  show(healthLabel, end);
  show(trainerChar, end);
  show(trainerLabel, end);
  show(damageChar, !end);
  show(damageLabel, !end);
  show(maxHealthChar, !end);
  show(maxHealthLabel, !end);
}

void TutorialWalls::awake() {
  // FirstLaunch is read once, here, so it has to be settled before the map's objects wake.
  if (!Core::FirstLaunch) engine::Engine::Destroy(gameObject());
}

}  // namespace volley
