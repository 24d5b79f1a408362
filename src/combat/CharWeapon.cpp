// CharWeapon: reload, fire, the throw's effects and the damage of a hit.
#include "combat/CharWeapon.h"

#include <cmath>
#include <cstdint>

#include "catalogues/QuestType.h"
#include "catalogues/WeaponData.h"
#include "catalogues/WeaponView.h"
#include "catalogues/WeaponsData.h"
#include "combat/CharSkin.h"
#include "combat/Character.h"
#include "combat/PerksProgress.h"
#include "combat/PlayerInput.h"
#include "core/Core.h"
#include "match/MatchServices.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Random.h"

namespace volley {

namespace {

constexpr float BaseCritChance = 0.1f;
// Added to the base per perk level: level 3 gives 0.1 + 3 * 0.05 = 0.25.
constexpr float CritChancePerLevel = 0.05f;
constexpr float CritFactor = 1.5f;
constexpr float QuadDamageFactor = 4.0f;
constexpr float TutorialStepDelay = 0.5f;

}  // namespace

void CharWeapon::awake() {
  engine::Engine* e = engine::Engine::tryCurrent();
  // Without an engine nothing is reserved, and effectsFrameBytes_ stays 0, which onDestroy takes
  // as nothing to give back.
  if (!e) return;
  {
    // The size of a coroutine frame is known only once one has been made. The inner block ends the
    // probe before the reservation below.
    const engine::Routine probe = delayedEffects();  // never started: only its frame size is read
    effectsFrameBytes_ = probe.frameBytes();
  }
  engine::Routine::ReserveFrames(effectsFrameBytes_, DelayedEffectsAtOnce);
  e->reserveRoutines(DelayedEffectsAtOnce);
}

// Gives back exactly what awake reserved; zeroing the size makes a second call do nothing.
void CharWeapon::onDestroy() {
  if (effectsFrameBytes_ == 0) return;
  engine::Routine::ReleaseFrames(effectsFrameBytes_, DelayedEffectsAtOnce);
  if (engine::Engine* e = engine::Engine::tryCurrent()) e->releaseRoutines(DelayedEffectsAtOnce);
  effectsFrameBytes_ = 0;
}

void CharWeapon::Init() {
  character = gameObject().getComponent<Character>();
  playerLayer = engine::Layers::NameToLayer("Player");
}

void CharWeapon::SetWeapon(int weaponId) {
  // The slot is filled from scratch and then replaces the old one whole, so nothing of the
  // previous weapon survives. An id of 0 or a missing catalogue leaves data null, which keeps
  // update from firing.
  WeaponInSlot slot;
  if (weaponId > 0 && Core::WeaponsData) {
    slot.data = &Core::WeaponsData->GetWeapon(weaponId);
    slot.view = &Core::WeaponsData->GetView(weaponId);
    slot.shotDelayCounter = 0.0f;
    // A configuration without throws per second would never reload: count it as one a second.
    const float shotsPerSecond = character ? character->charConfigs.shotsPerSecond : 0.0f;
    // Two throws a second give a delay of 0.5 s.
    slot.shotDelay = shotsPerSecond > 0.0f ? 1.0f / shotsPerSecond : 1.0f;
    slot.damage = character ? static_cast<float>(character->charConfigs.baseDamage) : 0.0f;
    slot.distance = Core::WeaponsData->baseBulletTravelDistance;
  }
  charWeapon = slot;
}

void CharWeapon::Reset() {
  if (charWeapon.data) charWeapon.shotDelayCounter = 0.0f;
  onSlotsUpdated.raise(charWeapon);
}

void CharWeapon::ResetShotDelay() { charWeapon.shotDelayCounter = 0.0f; }

void CharWeapon::update(float dt) {
  if (!character) return;
  WeaponInSlot& slot = charWeapon;
  // Haste counts the reload down twice as fast, so a delay of 1 s is over in 0.5 s.
  if (slot.shotDelayCounter > 0.0f) slot.shotDelayCounter -= character->isHastePowerUpActive ? dt * 2.0f : dt;
  if (character->isMine() && character->perksProgress) {
    const float delay = slot.GetShotDelayWithPerk(*character->perksProgress);
    // A delay of 0.8 s with 0.2 s left shows 0.75. The delay is worked out anew each frame, so a
    // perk may make it shorter than the time left; the clamp below then holds the result at 0.
    float progress = delay > 0.0f ? 1.0f - slot.shotDelayCounter / delay : 1.0f;
    progress = progress < 0.0f ? 0.0f : (progress > 1.0f ? 1.0f : progress);
    MatchServices::SetReloadProgress(progress);
  }
  // Reads Fire as a state, so holding it throws again as soon as each reload ends.
  if (character->input && character->input->Fire && slot.data && slot.shotDelayCounter <= 0.0f) fire();
}

void CharWeapon::fire() {
  WeaponInSlot& slot = charWeapon;
  // A routine of this component rather than a delayed call of Core: it ends with the fighter's
  // object, and its frame comes from the routine pool, so a throw allocates nothing.
  startRoutine(delayedEffects());
  // Sets the counter at once, not when the delayed effects run, so the next frame cannot fire
  // again during their wait.
  slot.shotDelayCounter =
      character->perksProgress ? slot.GetShotDelayWithPerk(*character->perksProgress) : slot.shotDelay;
  if (slot.view) MatchServices::PlayClipAt(slot.view->shotAudio, character->position());
  if (character->isMine()) {
    MatchServices::AchAddThrow();
    MatchServices::QuestTrigger(QuestType::q_make_n_throws, 1);
  }
  onSlotsUpdated.raise(slot);
  if (Core::FirstLaunch && character->isMine() && !MatchServices::InputTutorialFireDone()) {
    Core::WaitBefore(TutorialStepDelay, [] {
      if (MatchServices::InputTutorialFireDone()) return;  // an earlier throw already did it
      MatchServices::InputTutorialSetFireDone();
      MatchServices::InputTutorialHide();
      MatchServices::TutorialStepEvent("4_fireEnd");
      // The waits are nested: the kill step appears one second after the throw, half a second
      // after the fire step was closed. The callbacks capture nothing, so they do not depend on
      // this component still existing.
      Core::WaitBefore(TutorialStepDelay, [] { MatchServices::InputTutorialShowKillStep(); });
    });
  }
}

engine::Routine CharWeapon::delayedEffects() {
  co_await engine::WaitSeconds{EffectsDelay};
  spawnEffects();
}

// Looks at character and skin again, since the routine gets here some time after fire accepted the
// throw. The volley follows after CharSkin's own wait, nominally 0.01 + 0.075 = 0.085 s after the
// fire.
void CharWeapon::spawnEffects() {
  if (!character || !character->skin) return;
  character->skin->SetThrow();
  character->skin->SpawnBullet();
}

void CharWeapon::RpcShot() { spawnEffects(); }

// Without a perk record the slot's base damage is returned unchanged.
float CharWeapon::getFinalDamage() const {
  if (!character || !character->perksProgress) return charWeapon.damage;
  return charWeapon.damage * character->perksProgress->GetPerkValueFactor(PerkType::Damage);
}

// The factors multiply: base 100, perk factor 1.2, quad 4, weapon factor 1 and a critical 1.5 give
// 720. The fraction is cut off when the result becomes an integer.
void CharWeapon::CallHitNet(Character& target, float damageFactor) {
  if (!character || !character->perksProgress) return;
  const PerksProgress& perks = *character->perksProgress;
  const bool quad = character->isQuadDamagePowerUpActive;
  float damage = getFinalDamage() * (quad ? QuadDamageFactor : 1.0f) * damageFactor;
  const float critChance =
      BaseCritChance + CritChancePerLevel * static_cast<float>(perks.GetPerkLevel(PerkType::CritChance));
  const bool critical = engine::Random::value() < critChance;
  if (critical) damage *= CritFactor;
  // A broken catalogue value must not reach the integer conversion.
  const int64_t amount = std::isfinite(damage) && std::fabs(damage) < 9.0e18f ? static_cast<int64_t>(damage) : 0;
  // Called on the thrower, with the target named by its viewID. A quad hit is also reported as
  // critical, though the 1.5 applies only when the random draw succeeded.
  character->ApplyHit(target.viewID, Hit{.damage = amount,
                                         .critical = critical || quad,
                                         .poison = perks.GetPerkLevel(PerkType::BulletPoison) > 0,
                                         .candyPoison = perks.GetPerkLevel(PerkType::CandyPoison) > 0});
}

}  // namespace volley
