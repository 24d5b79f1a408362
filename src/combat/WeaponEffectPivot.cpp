// WeaponEffectPivot: the weapon's level effect, its trails and the quad-damage glow.
#include "combat/WeaponEffectPivot.h"

#include <string>

#include "catalogues/GameSettings.h"
#include "core/Core.h"
#include "core/PoolController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TrailRenderer.h"
#include "platform/engine/Transform.h"

namespace volley {

namespace {

constexpr size_t TrailCapacity = 4;

void placeAtPoint(engine::GameObject& effect, engine::Transform& point) {
  engine::Transform& e = effect.transform();
  e.setParent(&point, false);
  e.setLocalPosition(glm::vec3(0.0f));
  e.setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  e.setLocalScale(glm::vec3(1.0f));
}

}  // namespace

void WeaponEffectPivot::awake() {
  trails.reserve(TrailCapacity);
  // The level effect and the glow are parented here in turn from their pools: room for both now,
  // while the copy is built, so that a throw allocates nothing.
  transform().reserveChildren(transform().children().size() + 2);
}

// Made on first use rather than when the point first wakes: pools hold hundreds of hand models
// and thrown copies, most of which never carry the glow.
void WeaponEffectPivot::makeQuadEffect() {
  if (spawnedQuadPowerUpEffect || !Core::GameSettings) return;
  const std::string& name = Core::GameSettings->Templates.quadPowerUpEffect;
  if (name.empty()) return;
  // From its pool when start-up made one (filled before the match), so that the glow's first
  // showing builds nothing mid-match; the point keeps it from then on, as a copy of its own.
  PoolController* pool = Core::FindPool(name);
  engine::GameObject* glow =
      pool ? pool->Get(&gameObject()) : engine::Engine::current().instantiate(name, &gameObject());
  if (!glow) return;
  placeAtPoint(*glow, transform());
  glow->setActive(false);
  spawnedQuadPowerUpEffect = glow;
}

void WeaponEffectPivot::SetLevel(int level) {
  if (!Core::GameSettings) return;
  const auto& effects = Core::GameSettings->Templates.weaponLevelEffects;
  if (effects.empty()) return;
  const int clamped =
      level < 0 ? 0 : (level >= static_cast<int>(effects.size()) ? static_cast<int>(effects.size()) - 1 : level);
  // The same effect again: keep the copy this point already holds.
  if (spawnedEffect && clamped == level_ && spawnedEffect->transform().parent() == &transform()) {
    spawnedEffect->setActive(true);
    return;
  }
  if (spawnedEffect && spawnedEffect->transform().parent() == &transform()) Core::ReturnToPool(*spawnedEffect);
  spawnedEffect = nullptr;
  trails.clear();
  level_ = clamped;
  engine::GameObject* effect = Core::GetFromPool(effects[static_cast<size_t>(clamped)]);
  if (!effect) return;
  placeAtPoint(*effect, transform());
  effect->setActive(true);
  spawnedEffect = effect;
  effect->getComponentsInChildren(trails, true);
}

// The effect pools are filled before a match, to a bound from its fighters. A point keeps its
// level effect while its model waits in its pool, so every hand model and thrown
// copy that ever took part holds one effect of the level it last showed. A fighter goes through
// its hand model and a handful of thrown copies in turn (measured: at most 8.4 per fighter of
// level 0 over a 300 s IO match, the level everyone starts at, and under one per fighter of any
// higher level): so a throw never builds one.
void WeaponEffectPivot::WarmLevelEffects(int fighters) {
  if (!Core::GameSettings || fighters <= 0) return;
  const TemplateSettings& t = Core::GameSettings->Templates;
  for (size_t level = 0; level < t.weaponLevelEffects.size(); ++level)
    if (PoolController* pool = Core::FindPool(t.weaponLevelEffects[level]))
      pool->Reserve(fighters * (level == 0 ? 10 : 2));
  // The glow: a point that once carried it keeps it, and quad damage comes to few fighters of a
  // match (measured: under one new glow per match for 20 fighters).
  if (PoolController* pool = Core::FindPool(t.quadPowerUpEffect)) pool->Reserve(fighters * 2);
}

void WeaponEffectPivot::SetActiveQuadPowerUpEffect(bool active) {
  if (active) makeQuadEffect();
  if (spawnedQuadPowerUpEffect && spawnedQuadPowerUpEffect->activeSelf() != active)
    spawnedQuadPowerUpEffect->setActive(active);
}

void WeaponEffectPivot::SetActiveTrails(bool active) {
  for (engine::TrailRenderer* trail : trails) {
    trail->Clear();
    trail->emitting = active;
  }
}

}  // namespace volley
