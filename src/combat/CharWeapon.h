// CharWeapon: the fighter's weapon handler: reload, fire, and the damage of its hits.
#pragma once

#include <cstddef>

#include "combat/WeaponInSlot.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"

namespace volley {

class Character;

// Sits on the fighter's object beside Character, which drives it (Init at creation, SetWeapon
// and Reset at every spawn, update every frame while alive in a running match).
class CharWeapon : public engine::Component {
 public:
  // Delay between an accepted fire and the throw animation with its volley request (seconds).
  static constexpr float EffectsDelay = 0.01f;

  engine::Event<WeaponInSlot&> onSlotsUpdated;  // on Reset and on every throw
  Character* character = nullptr;               // the fighter on the same object
  WeaponInSlot charWeapon;
  int playerLayer = -1;  // the physics layer "Player"

  WeaponInSlot& chosenSlot() { return charWeapon; }
  const WeaponInSlot& chosenSlot() const { return charWeapon; }

  // Keeps the frames and bookkeeping of its delayed effects ready, so that a throw allocates
  // nothing (made while the fighter is built; given back when it goes).
  void awake() override;
  void onDestroy() override;
  void Init();
  // A new slot for `weaponId` (an empty one for 0 or less), after the fighter's stats are set.
  void SetWeapon(int weaponId);
  // Ready to throw; raises onSlotsUpdated.
  void Reset();
  // A hit of one of this fighter's thrown weapons: the next throw is ready at once.
  void ResetShotDelay();
  using engine::Component::update;  // the engine's own frame callback stays a no-op
  // Reload and fire, `dt` seconds of game time.
  void update(float dt);
  // Base damage times the damage perk factor.
  float getFinalDamage() const;
  // One hit of this fighter's thrown weapon on `target`.
  void CallHitNet(Character& target, float damageFactor);
  // The throw's effects: animation and the volley request.
  void RpcShot();

 private:
  void spawnEffects();
  engine::Routine delayedEffects();  // the throw's effects 0.01 s after the fire
  // A delayed effect lives for one frame, and a fighter throws at most once a frame.
  static constexpr int DelayedEffectsAtOnce = 2;
  std::size_t effectsFrameBytes_ = 0;  // reserved in the routine pool; 0 before awake
  void fire();
};

}  // namespace volley
