// CharSkin: the skin model and its animators, the hand model, footfalls, and the volleys.
//
// Index
//   animator parameters   ids looked up once
//   life cycle            Init, awake, onDestroy, the perk handler
//   skin model            SetSkin, SetActive, animator setters, SetLobby, IsOffScreen
//   hand model            SetWeapon, scale and pose, setActiveWeaponView, the quad glow
//   throwing              SetThrow, SpawnBullet, UpdateBullets, the volley, one thrown weapon,
//                         the gift shower, DestroyBullets
#include "combat/CharSkin.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "catalogues/GameData.h"
#include "catalogues/SkinData.h"
#include "catalogues/WeaponView.h"
#include "catalogues/WeaponsData.h"
#include "combat/Bullet.h"
#include "combat/CharStep.h"
#include "combat/CharWeapon.h"
#include "combat/Character.h"
#include "combat/PerksProgress.h"
#include "combat/WeaponEffectPivot.h"
#include "combat/WeaponPivot.h"
#include "core/Core.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Log.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace volley {

namespace {

// ---------------------------------------------------------------- animator parameters

struct SkinParameters {
  int32_t dead = engine::Animator::ParameterId("Dead");
  int32_t run = engine::Animator::ParameterId("Run");
  int32_t speedFactor = engine::Animator::ParameterId("SpeedFactor");
  int32_t throwing = engine::Animator::ParameterId("Throw");
  int32_t victory = engine::Animator::ParameterId("Victory");
  int32_t lobby = engine::Animator::ParameterId("Lobby_b");
};

// The function-local static is built on the first call, so the parameter names are looked up once,
// at first use rather than at program start, and all skins share the ids.
const SkinParameters& params() {
  static const SkinParameters ids;
  return ids;
}

// Matched as text by compareTag in SetSkin, so the spelling has to stay equal to the tag the
// models carry.
constexpr const char* AdditionalAnimatorTag = "AdditinalAnimator";
constexpr size_t ImpactListCapacity = 20;
constexpr size_t BulletListCapacity = 32;  // a volley of 7 and a few gift showers in the air

// Offsets of the volley's starting points across the fighter (units) and the spread of the
// outer pair (a part of the right direction added to forward).
constexpr float PairOffset = 0.35f;
constexpr float OuterOffset = 0.4f;
constexpr float InnerOffset = 0.17f;
constexpr float OuterSpread = 0.2f;

}  // namespace

// ---------------------------------------------------------------- life cycle

void CharSkin::awake() {
  t = &transform();
  projectiles.reserve(ImpactListCapacity);
  impacts.reserve(ImpactListCapacity);
  spawnedBullets.reserve(BulletListCapacity);
}

// Binds this skin to a fighter, or to none for the lobby. The old handler is removed through
// subscribedTo_ rather than owner, because the reference can report that its fighter is gone while
// the raw pointer cannot. Removing before adding also keeps a second Init with the same owner from
// subscribing twice.
void CharSkin::Init(Character* newOwner) {
  if (Character* old = subscribedTo_.get()) old->onPerksUpgraded.remove(this, &CharSkin::onPerksUpgraded);
  subscribedTo_.reset();
  owner = newOwner;
  t = &transform();
  if (engine::Transform* target = transform().find("CameraTarget")) cameraTarget = target;
  // Blocks UpdateRun until SetSkin has put a model in place.
  initialized = false;
  // Only the references are dropped here; weapons still in the air are not returned to the pool by
  // this.
  spawnedBullets.clear();
  spawnedBullets.reserve(BulletListCapacity);
  if (owner) {
    owner->onPerksUpgraded.add(this, &CharSkin::onPerksUpgraded);
    subscribedTo_ = owner->ref();
  }
}

// Takes this object out of the events of the fighter and of the footfall component, both of which
// could otherwise call a handler on a destroyed skin.
void CharSkin::onDestroy() {
  if (Character* old = subscribedTo_.get()) old->onPerksUpgraded.remove(this, &CharSkin::onPerksUpgraded);
  subscribedTo_.reset();
  if (stepper) {
    stepper->onStepLeft.removeAll(this);
    stepper->onStepRight.removeAll(this);
  }
}

// Upgrades of other perks leave the hand model as it is. The damage perk passes its level on,
// while the size perk makes applyWeaponScale read the value from the owner's record again.
void CharSkin::onPerksUpgraded(PerkType type, int level) {
  if (type == PerkType::Damage) {
    if (weaponEffectPivot) weaponEffectPivot->SetLevel(level);
  } else if (type == PerkType::BulletSize) {
    applyWeaponScale();
  }
}

// ---------------------------------------------------------------- skin model

void CharSkin::releaseSkinModel() {
  if (!skinView) return;
  // The hand model hangs under the skin model's hand point: keep it out of the skin's pool.
  if (weaponView && weaponView->transform().isChildOf(skinView->transform()))
    weaponView->transform().setParent(&transform(), false);
  // The handlers must go before the model returns to the pool; otherwise the next user of that
  // copy would send its footfalls here.
  if (stepper) {
    stepper->onStepLeft.removeAll(this);
    stepper->onStepRight.removeAll(this);
  }
  if (!skinView->isDestroyed()) Core::ReturnToPool(*skinView);
  // The pointers cleared here lead into the model just given up. Left set, the animator setters
  // and IsOffScreen would go on working with a copy that may already belong to another fighter.
  skinView = nullptr;
  stepper = nullptr;
  _animator = nullptr;
  additionalAnimator = nullptr;
  weaponPivot = nullptr;
  rend = nullptr;
  initialized = false;
}

// Swaps the skin model. The old one is released first, so every early return leaves no model, null
// animators and initialized false, which the setters and UpdateRun tolerate. A kept hand model
// then hangs on this object until a new model offers a hand point.
void CharSkin::SetSkin(int id) {
  releaseSkinModel();
  if (!Core::GameData) {
    engine::Log::error("Skin data is missing " + std::to_string(id));
    return;
  }
  // Points into the catalogue without owning the entry, so the catalogue has to outlive its use
  // here. It is set before the template check, so SkinId reports the new skin even when no model
  // follows.
  skinData = &Core::GameData->GetSkin(id);
  if (skinData->templateName.empty()) {
    engine::Log::error("Skin template is missing " + std::to_string(id));
    return;
  }
  skinView = Core::GetFromPool(skinData->templateName);
  if (!skinView) return;
  engine::Transform& model = skinView->transform();
  model.setParent(&transform(), false);
  // A pooled copy may still carry the pose of its last use, so position, rotation and scale are
  // all put back to neutral under the new parent.
  model.setLocalPosition(glm::vec3(0.0f));
  model.setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  model.setLocalScale(glm::vec3(1.0f));

  stepper = skinView->getComponentInChildren<CharStep>(true);
  if (stepper) {
    stepper->onStepLeft.add(this, &CharSkin::onStepLeft);
    stepper->onStepRight.add(this, &CharSkin::onStepRight);
  }
  std::vector<engine::Animator*> animators;
  skinView->getComponentsInChildren(animators, true);
  for (engine::Animator* a : animators) {
    // SetActive switches the model off and on between lives; the flag asks the animator to keep
    // its state through that.
    a->keepAnimatorStateOnDisable = true;
    // The first animator found is the main one. If it also carries the tag, both pointers name the
    // same animator, which is why the setters compare the two before driving the second.
    if (!_animator) _animator = a;
    if (a->gameObject().compareTag(AdditionalAnimatorTag)) additionalAnimator = a;
  }
  if (WeaponPivot* pivotMark = skinView->getComponentInChildren<WeaponPivot>(true))
    weaponPivot = &pivotMark->transform();
  rend = skinView->getComponentInChildren<engine::Renderer>(true);
  // UpdateRun passes on changes only, so the remembered state starts again at false together with
  // the new model.
  isRunning = false;
  initialized = true;
  // A hand model kept from the previous skin moves to the new hand point.
  if (weaponView) {
    // Makes the order of SetSkin and SetWeapon free: a hand model hung on this object for want of
    // a hand point is moved over here and posed again.
    weaponView->transform().setParent(weaponPivot ? weaponPivot : &transform(), false);
    applyWeaponPose(lobby_);
  }
}

int CharSkin::SkinId() const { return skinData ? skinData->id : 0; }

void CharSkin::SetActive(bool active) {
  if (skinView) skinView->setActive(active);
  if (weaponView) weaponView->setActive(active);
}

// Drives both animators with the same value, and a single one just once when the two pointers are
// equal.
void CharSkin::setBool(int32_t id, bool value) {
  if (_animator) _animator->SetBool(id, value);
  if (additionalAnimator && additionalAnimator != _animator) additionalAnimator->SetBool(id, value);
}

void CharSkin::SetDeath(bool isDead) { setBool(params().dead, isDead); }

// Victory is a trigger rather than a bool, so switching it off withdraws one that no transition
// has used yet. SpawnRandom relies on this when a winner spawns again.
void CharSkin::SetVictory(bool active) {
  for (engine::Animator* a : {_animator, additionalAnimator == _animator ? nullptr : additionalAnimator}) {
    if (!a) continue;
    if (active)
      a->SetTrigger(params().victory);
    else
      a->ResetTrigger(params().victory);
  }
}

// Character calls this every physics step; the comparison lets the animators hear of it only when
// running starts or stops.
void CharSkin::UpdateRun(bool run) {
  if (!initialized || run == isRunning) return;
  isRunning = run;
  setBool(params().run, run);
}

void CharSkin::SetSpeedFactor(float factor) {
  if (_animator) _animator->SetFloat(params().speedFactor, factor);
}

// Writes Run directly instead of going through UpdateRun, which would skip the call if isRunning
// were already false. The flag is kept in lobby_ so that models set later by SetSkin or SetWeapon
// get the matching pose.
void CharSkin::SetLobby(bool lobby) {
  lobby_ = lobby;
  setBool(params().lobby, lobby);
  setBool(params().run, false);
  isRunning = false;
  SetDeath(false);
  applyWeaponPose(lobby);
}

// Judges by one renderer, the first found in the model. Character::onPhysicsStep uses the answer
// to leave out bottle collecting for bots that nobody sees.
bool CharSkin::IsOffScreen() const { return !rend || !rend->isVisible(); }

void CharSkin::MuzzleEffect() {
  if (!muzzleFlash) return;
  // Stopping first makes the flash start over when it is still playing from the throw before.
  muzzleFlash->Stop();
  muzzleFlash->Play();
}

void CharSkin::onStepLeft() {
  // The 1 selects the left footprint in SpawnStepParticles, and 0 the right one. A lobby skin has
  // no owner and leaves no prints.
  if (owner) owner->SpawnStepParticles(1);
}

void CharSkin::onStepRight() {
  if (owner) owner->SpawnStepParticles(0);
}

// ---------------------------------------------------------------- hand model

void CharSkin::releaseWeaponModel() {
  if (weaponView && !weaponView->isDestroyed()) Core::ReturnToPool(*weaponView);
  weaponView = nullptr;
  weaponEffectPivot = nullptr;
}

// Swaps the hand model; on failure the hand stays empty and volleys start from a point one unit
// above the fighter's position instead. The steps follow their needs: the model must exist before
// its effect pivot can be found, and weaponViewData must be set before pose and scale read it.
void CharSkin::SetWeapon(int id) {
  releaseWeaponModel();
  if (!Core::WeaponsData) {
    engine::Log::error("Weapon view data is null");
    return;
  }
  weaponViewData = &Core::WeaponsData->GetView(id);
  if (weaponViewData->templateName.empty()) {
    engine::Log::error("Weapon view data is null");
    return;
  }
  weaponView = Core::GetFromPool(weaponViewData->templateName);
  if (!weaponView) return;
  weaponView->transform().setParent(weaponPivot ? weaponPivot : &transform(), false);
  applyWeaponPose(lobby_);
  weaponEffectPivot = weaponView->getComponentInChildren<WeaponEffectPivot>(true);
  if (weaponEffectPivot) {
    // Brings a new hand model up to the damage perk already earned; later upgrades arrive through
    // onPerksUpgraded. Without an owner or a record the level is 0.
    const int level = owner && owner->perksProgress ? owner->perksProgress->GetPerkLevel(PerkType::Damage) : 0;
    weaponEffectPivot->SetLevel(level);
  }
  applyWeaponScale();
}

// Starts from the catalogue scale each time, never from the current one, so repeated calls do not
// compound. With defScale 1, perk values of 1.2 and then 1.5 end at 1.5, not 1.8.
void CharSkin::applyWeaponScale() {
  if (!weaponView) return;
  glm::vec3 scale(1.0f);
  if (weaponViewData) {
    scale = weaponViewData->defScale;
    if (owner && owner->perksProgress) scale *= owner->perksProgress->GetPerkValue(PerkType::BulletSize);
  }
  weaponView->transform().setLocalScale(scale);
}

void CharSkin::applyWeaponPose(bool lobby) {
  if (!weaponView || !weaponViewData) return;
  engine::Transform& hand = weaponView->transform();
  hand.setLocalPosition(lobby ? weaponViewData->lobbyPosition : weaponViewData->defPosition);
  hand.setLocalRotation(
      engine::Transform::eulerToRotation(lobby ? weaponViewData->lobbyRotation : weaponViewData->defRotation));
}

void CharSkin::setActiveWeaponView(bool active) {
  if (!weaponView) return;
  weaponView->setActive(active);
  // Trails are switched together with the model here, unlike in SetActive, which leaves them
  // alone.
  if (weaponEffectPivot) weaponEffectPivot->SetActiveTrails(active);
}

void CharSkin::SetQuadDamageGlow(bool active) {
  if (weaponEffectPivot) weaponEffectPivot->SetActiveQuadPowerUpEffect(active);
}

// ---------------------------------------------------------------- throwing

void CharSkin::SetThrow() {
  for (engine::Animator* a : {_animator, additionalAnimator == _animator ? nullptr : additionalAnimator}) {
    if (!a) continue;
    // Drops a trigger still waiting from an earlier throw before the new one is set.
    a->ResetTrigger(params().throwing);
    a->SetTrigger(params().throwing);
  }
}

// There is one flag and one counter, not a queue: a second request before the launch restarts the
// wait, and both end in a single volley.
void CharSkin::SpawnBullet() {
  spawnBulletRequest = true;
  bulletDelayCounter = LaunchDelay;
}

// The wait is counted in whole physics steps. With a step of 0.02 s the counter goes 0.075, 0.055,
// 0.035, 0.015, -0.005, so the volley leaves on the fourth step, 0.08 s after the request.
void CharSkin::UpdateBullets() {
  if (spawnBulletRequest) {
    bulletDelayCounter -= engine::Time::fixedDeltaTime();
    if (bulletDelayCounter <= 0.0f) {
      spawnBulletRequest = false;
      // The slot is read at launch, so a weapon changed during the wait is the one that flies.
      if (owner && owner->weapon) spawnBulletWithDelay(owner->weapon->chosenSlot());
    }
  }
  // Shown once, not every step: showing clears the trails.
  if (owner && owner->weapon && owner->weapon->chosenSlot().shotDelayCounter <= ShowWeaponBefore && weaponView &&
      !weaponView->activeSelf())
    setActiveWeaponView(true);
}

// Builds a volley from the perks. ExtraBullet levels 0, 1, 2 and 3 give one, two, three and four
// weapons forward; the side perk adds two and the back perk one, which makes seven at most.
void CharSkin::spawnBulletWithDelay(const WeaponInSlot& slot) {
  if (!owner || owner->isDead() || !owner->perksProgress || !owner->t) return;
  const PerksProgress& perks = *owner->perksProgress;
  const glm::vec3 p = owner->position();
  glm::vec3 f = owner->t->forward();
  f.y = 0.0f;
  // Flattening can leave nothing when forward points straight up or down; +z then stands in,
  // because normalizing a zero vector would give invalid numbers.
  f = glm::length(f) > 0.0f ? glm::normalize(f) : glm::vec3(0.0f, 0.0f, 1.0f);
  // For example, forward (0, 0, 1) gives right (1, 0, 0).
  const glm::vec3 r(f.z, 0.0f, -f.x);  // right of forward on the ground plane
  const glm::vec3 view = weaponView ? weaponView->transform().position() : p + glm::vec3(0.0f, 1.0f, 0.0f);
  const int level = perks.GetPerkLevel(PerkType::ExtraBullet);
  const int k = std::min(level, 3);
  // The count stops at four weapons but the damage factor keeps growing with the level: level 2
  // throws three at factor 2, level 5 throws four at factor 5.
  const float factor = level > 1 ? static_cast<float>(level) : 1.0f;
  const glm::vec3 outerRight = glm::normalize(f + OuterSpread * r);
  const glm::vec3 outerLeft = glm::normalize(f - OuterSpread * r);
  switch (k) {
    case 0:
      spawnBullet(slot, *owner, nullptr, f, p, view, factor);
      break;
    case 1:
      spawnBullet(slot, *owner, nullptr, f, p + PairOffset * r, view, factor);
      spawnBullet(slot, *owner, nullptr, f, p - PairOffset * r, view, factor);
      break;
    case 2:
      spawnBullet(slot, *owner, nullptr, f, p, view, factor);
      spawnBullet(slot, *owner, nullptr, outerRight, p + OuterOffset * r, view, factor);
      spawnBullet(slot, *owner, nullptr, outerLeft, p - OuterOffset * r, view, factor);
      break;
    default:
      spawnBullet(slot, *owner, nullptr, f, p + InnerOffset * r, view, factor);
      spawnBullet(slot, *owner, nullptr, f, p - InnerOffset * r, view, factor);
      spawnBullet(slot, *owner, nullptr, outerRight, p + OuterOffset * r, view, factor);
      spawnBullet(slot, *owner, nullptr, outerLeft, p - OuterOffset * r, view, factor);
      break;
  }
  if (perks.GetPerkLevel(PerkType::FiremodeSides) > 0) {
    // Side and back weapons take their damage factor from their own perk's value, not from the
    // ExtraBullet factor above.
    const float sides = perks.GetPerkValue(PerkType::FiremodeSides);
    spawnBullet(slot, *owner, nullptr, r, p, view, sides);
    spawnBullet(slot, *owner, nullptr, -r, p, view, sides);
  }
  if (perks.GetPerkLevel(PerkType::FiremodeBack) > 0)
    spawnBullet(slot, *owner, nullptr, -f, p, view, perks.GetPerkValue(PerkType::FiremodeBack));
  // Comes last because the launches above read the hand model's rotation. UpdateBullets shows the
  // model again near the end of the reload.
  setActiveWeaponView(false);
}

Bullet* CharSkin::spawnBullet(const WeaponInSlot& slot, Character& thrower, Character* dontTouchThisCharacter,
                              glm::vec3 direction, glm::vec3 startPosition, glm::vec3 viewStartPosition,
                              float damageFactor) {
  if (!slot.view || slot.view->bulletTemplate.empty()) {
    engine::Log::error("Weapon view has no thrown copy " + std::to_string(slot.weaponId()));
    return nullptr;
  }
  engine::GameObject* obj = Core::GetFromPool(slot.view->bulletTemplate);
  if (!obj) return nullptr;
  Bullet* bullet = obj->getComponent<Bullet>();
  if (!bullet) {
    engine::Log::error("Thrown copy without a Bullet " + slot.view->bulletTemplate);
    // The copy has already left the pool, so it must be handed back on this path too.
    Core::ReturnToPool(*obj);
    return nullptr;
  }
  obj->setActive(true);
  obj->transform().setPosition(startPosition);
  // The rotation comes from this skin's own hand model even if `thrower` is another fighter; the
  // thrower's facing serves only when there is no hand model.
  const glm::quat rotation = weaponView ? weaponView->transform().rotation()
                                        : (thrower.t ? thrower.t->rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  bullet->Throw(thrower, slot.weaponId(), dontTouchThisCharacter, direction, viewStartPosition, rotation, slot.distance,
                damageFactor);
  // Held as references rather than pointers, so an entry whose weapon no longer exists reads as
  // null in onBulletDestroyed and DestroyBullets.
  spawnedBullets.push_back(obj->getComponentRef<Bullet>());
  return bullet;
}

// The directions are world axes, whatever way the thrower faces, and the damage factor is a plain
// 1 without the volley's perks.
void CharSkin::SpawnGiftBullets(const WeaponInSlot& slot, Character& thrower, glm::vec3 fromPosition,
                                Character* dontTouchThisCharacter) {
  constexpr glm::vec3 directions[] = {{1.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, -1.0f}};
  for (const glm::vec3& d : directions)
    spawnBullet(slot, thrower, dontTouchThisCharacter, d, fromPosition, fromPosition, 1.0f);
}

void CharSkin::onBulletDestroyed(Bullet& bullet) {
  // Also sweeps out entries whose weapon is already gone, so one call may shorten the list by more
  // than one.
  std::erase_if(spawnedBullets, [&bullet](const engine::Ref<Bullet>& b) {
    const Bullet* known = b.get();
    return !known || known == &bullet;
  });
}

void CharSkin::DestroyBullets() {
  // Returning a weapon makes it forget itself here (onBulletDestroyed), so walk from the end and
  // look again at the size after each return.
  for (size_t i = spawnedBullets.size(); i-- > 0;) {
    // With four entries, if the return at index 3 removes two of them, index 2 is past the end and
    // is skipped, and the walk goes on at 1.
    if (i >= spawnedBullets.size()) continue;
    Bullet* b = spawnedBullets[i].get();
    if (b && !b->IsStoped()) b->DestroyBullet();
  }
}

}  // namespace volley
