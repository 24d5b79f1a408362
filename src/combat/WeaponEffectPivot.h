// WeaponEffectPivot: the effect point on a hand model and on each thrown model: the weapon's
// level effect, its trails and the quad-damage glow.
#pragma once

#include <vector>

#include "platform/engine/Component.h"

namespace volley::engine {
class GameObject;
class TrailRenderer;
}  // namespace volley::engine

namespace volley {

// The effects are pooled copies parented under this point; they travel with the model and go
// back to their pools when replaced.
class WeaponEffectPivot : public engine::Component {
 public:
  std::vector<engine::TrailRenderer*> trails;              // of the current level effect
  engine::GameObject* spawnedEffect = nullptr;             // the level effect
  engine::GameObject* spawnedQuadPowerUpEffect = nullptr;  // the quad-damage glow, hidden at first

  // The level effect of `level` (clamped to the catalogue's list) replaces the current one.
  void SetLevel(int level);
  void SetActiveQuadPowerUpEffect(bool active);
  // Clears every trail and switches it on or off.
  void SetActiveTrails(bool active);
  // The level shown, -1 before the first SetLevel.
  int level() const { return level_; }

  void awake() override;

  // Fills the level-effect and glow pools for a match of `fighters` before it starts.
  static void WarmLevelEffects(int fighters);

 private:
  void makeQuadEffect();
  int level_ = -1;
};

}  // namespace volley
