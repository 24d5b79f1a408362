// Bullet: the throw, the flight, sticking, bouncing, hits, explosions and the gift shower.
//
// Index
//   creation      awake: the parts and the resting pose
//   throw         Throw
//   flight        update: distance, the turn back to the resting pose, the spin, lying stuck
//   contacts      obstacles (stick, bounce, pass), fighters (hit), explosion
//   return        DestroyBullet, onDisable
#include "combat/Bullet.h"

#include <cmath>
#include <cstdint>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "catalogues/GameSettings.h"
#include "catalogues/WeaponData.h"
#include "catalogues/WeaponView.h"
#include "catalogues/WeaponsData.h"
#include "combat/BloodEffect.h"
#include "combat/CharSkin.h"
#include "combat/CharWeapon.h"
#include "combat/Character.h"
#include "combat/PerksProgress.h"
#include "combat/WeaponEffectPivot.h"
#include "core/Core.h"
#include "core/Utils.h"
#include "match/GameCore.h"
#include "match/MatchServices.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Time.h"
#include "platform/engine/TrailRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace volley {

namespace {

constexpr float ReturnToBaseSpeed = 10.0f;  // units per second the model slides back to its pose
constexpr float ReboundRayBack = 1.0f;      // the bounce ray starts this far behind the weapon
constexpr float ReboundRayUp = 0.5f;
// Starting 1 unit behind the weapon, the ray reaches 1 unit ahead of it.
constexpr float ReboundRayLength = 2.0f;
constexpr size_t HitListCapacity = 8;
constexpr float MinReflectLength = 0.1f;

// Turns `from` towards `to` by at most `maxDegrees`.
glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
  float d = glm::dot(from, to);
  // q and -q are the same rotation; flipping the sign makes the turn take the shorter way round.
  const glm::quat target = d < 0.0f ? -to : to;
  d = std::fabs(d);
  // Rounding can push the dot product past 1, where acos would give NaN.
  if (d >= 1.0f) return target;
  // The dot product is the cosine of half the angle: 0.7071 means 90 degrees, and with maxDegrees
  // 30 the slerp below covers a third of the way.
  const float angle = glm::degrees(2.0f * std::acos(d));
  if (angle <= maxDegrees || angle <= 0.0f) return target;
  return glm::normalize(glm::slerp(from, target, maxDegrees / angle));
}

glm::vec3 moveTowards(const glm::vec3& from, const glm::vec3& to, float maxDistance) {
  const glm::vec3 delta = to - from;
  const float length = glm::length(delta);
  // Returns the exact target within reach, so the model never overshoots its pose; the zero test
  // guards the division below.
  if (length <= maxDistance || length == 0.0f) return to;
  return from + delta / length * maxDistance;
}

// Height is ignored, so the weapon stays level. A direction with almost no ground part cannot be
// normalised and gives the identity, facing +z; (1, 0, 0) gives a yaw of 90 degrees.
glm::quat lookRotation(const glm::vec3& direction) {
  glm::vec3 d(direction.x, 0.0f, direction.z);
  if (glm::length(d) < 1e-6f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  d = glm::normalize(d);
  // Yaw about +y that turns +z onto d.
  return glm::angleAxis(std::atan2(d.x, d.z), glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace

// Flying (0, 0, 1) into the normal (0, 0, -1) gives (0, 0, -1). With the sloped normal (0, 0.7071,
// -0.7071) the flattened reflection cancels to zero, and the fallback sends the weapon back.
glm::vec3 Bullet::ReflectFlat(glm::vec3 forward, glm::vec3 normal) {
  const glm::vec3 n(normal.x, 0.0f, normal.z);
  const glm::vec3 f = forward;
  const glm::vec3 reflected = f - 2.0f * (f.x * n.x + f.z * n.z) * n;
  const float length = glm::length(reflected);
  // A unit normal always leaves a unit direction; a shorter one, once flattened, may leave
  // nothing (or a sliver whose direction is noise) to fly along.
  if (!std::isfinite(length) || length < MinReflectLength) {
    // Without a usable forward there is no way back either, so a fixed direction keeps the result
    // a unit vector.
    const float back = glm::length(f);
    return back > 0.0f && std::isfinite(back) ? -f / back : glm::vec3(0.0f, 0.0f, -1.0f);
  }
  return reflected / length;
}

// ---------------------------------------------------------------- creation

void Bullet::awake() {
  // Each step down the hierarchy tolerates a missing parent, so pivot, bulletView and viewRenderer
  // may be null and are tested wherever they are used.
  t = &transform();
  rb = gameObject().getComponent<physics::Rigidbody>();
  pivot = t->childCount() > 0 ? t->getChild(0) : nullptr;
  bulletView = pivot && pivot->childCount() > 0 ? pivot->getChild(0) : nullptr;
  viewRenderer = bulletView ? bulletView->gameObject().getComponent<engine::Renderer>() : nullptr;
  weaponEffect = gameObject().getComponentInChildren<WeaponEffectPivot>(true);
  obstaclesLayer = engine::Layers::NameToLayer("Obstacles");
  playersLayer = engine::Layers::NameToLayer("Player");
  obstaclesMask = engine::Layers::GetMask({"Obstacles"});
  playerMask = engine::Layers::GetMask({"Player"});
  trails.clear();
  gameObject().getComponentsInChildren(trails, true);
  if (bulletView) {
    // The resting pose is read here, before Throw moves and scales the model. Only the x scale is
    // kept, and Throw applies it to all three axes.
    baseRotation = bulletView->localRotation();
    basePosition = bulletView->localPosition();
    baseScale = bulletView->localScale().x;
  }
  hitPlayers.reserve(HitListCapacity);
}

// ---------------------------------------------------------------- throw

void Bullet::Throw(Character& thrower, int thrownWeaponId, Character* dontTouch, glm::vec3 direction,
                   glm::vec3 startPosition, glm::quat startRotation, float distance, float factor) {
  // The object is reused between flights, so state left by the previous one is reset here before
  // contacts count again.
  hitPlayers.clear();
  damageFactor = factor;
  dontTouchThisCharacter = dontTouch ? dontTouch->ref() : engine::Ref<Character>();
  owner = thrower.ref();
  weaponId = thrownWeaponId;
  // Trails stay off while the model jumps to the hand's pose; they are cleared before emitting
  // again, so no streak joins the two places.
  for (engine::TrailRenderer* trail : trails) trail->emitting = false;
  if (Core::WeaponsData) {
    weaponView = &Core::WeaponsData->GetView(thrownWeaponId);
    weaponData = &Core::WeaponsData->GetWeapon(thrownWeaponId);
  }

  // Undoes the last flight's spin. Pivot and root are turned before the model gets its world pose
  // below, as turning them afterwards would carry it away from the hand.
  if (pivot) pivot->setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  t->setRotation(lookRotation(direction));

  const PerksProgress* perks = thrower.perksProgress.get();
  // A thrower without perks counts as value 1 and level 0, which leaves the products unchanged and
  // the effects off.
  auto value = [perks](PerkType type) { return perks ? perks->GetPerkValue(type) : 1.0f; };
  auto level = [perks](PerkType type) { return perks ? perks->GetPerkLevel(type) : 0; };
  const float c = thrower.isBot() ? 1.0f : PlayerSpeedFactor;
  const float minSpeed = thrower.isBot() ? BotMinSpeed : PlayerMinSpeed;
  const glm::vec3 forward = t->forward();
  glm::vec3 v = value(PerkType::BulletSpeed) * c * forward * thrower.BulletSpeed();
  const float speed = glm::length(v);
  // Too slow or broken speeds are replaced by the minimum along forward: a player's 4 * 1.4 = 5.6
  // is below 7, so the weapon flies at 7.
  if (!std::isfinite(speed) || speed < minSpeed) v = forward * minSpeed;
  if (rb) rb->setVelocity(v);

  rotationSpeed =
      value(PerkType::BulletSpeed) * c * (weaponData ? weaponData->rotationSpeed : WeaponData::DefaultRotationSpeed);

  if (bulletView) {
    bulletView->setPosition(startPosition);
    bulletView->setRotation(startRotation);
    bulletView->setLocalScale(glm::vec3(value(PerkType::BulletSize) * thrower.scaleFactor() * baseScale));
  }

  maxDistance = value(PerkType::ThrowDistance) * distance;
  distanceCounter = 0.0f;
  // Measuring starts at the root's present place, so the way from the last flight's end is not
  // counted as distance.
  prevPosition = t->position();
  rotatingToBase = true;
  stop = false;
  returned_ = false;
  for (engine::TrailRenderer* trail : trails) {
    trail->Clear();
    trail->emitting = true;
  }

  // These flags hold for the whole flight. Explosion, CandyPoison and GiftForEveryone are instead
  // read from the thrower at the moment of a hit.
  isActiveObstaclesPenetration = level(PerkType::BulletObstaclesPenetration) > 0;
  isActivePlayersPenetration = level(PerkType::BulletPlayersPenetration) > 0;
  isActiveObstaclesRebound = level(PerkType::BulletObstaclesRebound) > 0;
  hasPoison = level(PerkType::BulletPoison) > 0;

  if (weaponEffect) {
    weaponEffect->SetLevel(level(PerkType::Damage));
    weaponEffect->SetActiveQuadPowerUpEffect(thrower.isQuadDamagePowerUpActive);
  }
}

// ---------------------------------------------------------------- flight

float Bullet::flown() const { return distanceCounter + glm::length(t->position() - prevPosition); }

void Bullet::update() {
  if (!GameCore::IsHere) {
    DestroyBullet();
    return;
  }
  const float dt = engine::Time::deltaTime();
  // A stuck weapon is held at zero speed and goes back when its time is up or as soon as its model
  // is out of view.
  if (stop) {
    returnTimer -= dt;
    if (rb) rb->setVelocity(glm::vec3(0.0f));
    if (returnTimer < 0.0f || !viewRenderer || !viewRenderer->isVisible()) DestroyBullet();
    return;
  }
  const glm::vec3 position = t->position();
  // Adds up the path frame by frame, so a bounced flight counts its full length, not the straight
  // line from the throw.
  distanceCounter += glm::length(position - prevPosition);
  prevPosition = position;
  if (distanceCounter > maxDistance) {
    DestroyBullet();
    return;
  }
  if (bulletView) {
    bulletView->setLocalRotation(rotateTowards(bulletView->localRotation(), baseRotation, rotationSpeed * dt));
    bulletView->setLocalPosition(moveTowards(bulletView->localPosition(), basePosition, ReturnToBaseSpeed * dt));
    // The absolute value accepts both signs of the same rotation; the threshold is about 0.16
    // degrees. Until the pose is reached the function returns early, so the spin starts only from
    // the resting pose.
    if (std::fabs(glm::dot(bulletView->localRotation(), baseRotation)) > 0.999999f)
      rotatingToBase = false;
    else if (rotatingToBase)
      return;
  }
  // The step follows frame time: 360 degrees per second over 0.02 s turns the pivot by -7.2
  // degrees.
  if (Rotating && pivot)
    pivot->setLocalRotation(pivot->localRotation() *
                            glm::angleAxis(glm::radians(-rotationSpeed * dt), glm::vec3(0.0f, 1.0f, 0.0f)));
}

// ---------------------------------------------------------------- contacts

void Bullet::onTriggerEnter(physics::Collider& other) {
  // Contacts can still arrive after the weapon has stuck or gone back; they must not cause another
  // hit.
  if (stop || returned_) return;
  if (other.gameObject().layer() == obstaclesLayer) {
    touchObstacle(true);
    return;
  }
  if (!other.compareTag("Player")) return;
  Character* target = other.gameObject().getComponentInParent<Character>();
  // The null test comes first because the owner and the spared fighter may be null too.
  if (!target || target == owner.get() || target->isDead() || target == dontTouchThisCharacter.get()) return;
  playerHit(*target);
}

// Repeats the sticking test during contact: a weapon thrown right beside an obstacle enters it
// before StickAfter and would otherwise pass through.
void Bullet::onTriggerStay(physics::Collider& other) {
  if (stop || returned_) return;
  if (other.gameObject().layer() == obstaclesLayer) touchObstacle(false);
}

// Without either perk the weapon sticks. Rebound wins when both are active, and acts only on
// entering, so one contact does not turn the weapon again and again. Penetration alone does
// nothing here, which lets the weapon pass.
void Bullet::touchObstacle(bool entering) {
  if (!isActiveObstaclesPenetration && !isActiveObstaclesRebound) {
    stickIfFarEnough();
  } else if (isActiveObstaclesRebound && entering) {
    obstacleRebound();
  }
}

void Bullet::stickIfFarEnough() {
  // flown() adds the movement since the last update, since a contact may come before
  // distanceCounter has caught up.
  if (flown() <= StickAfter) return;
  stop = true;
  returnTimer = LieTime;
  if (rb) rb->setVelocity(glm::vec3(0.0f));
  for (engine::TrailRenderer* trail : trails) trail->emitting = false;
  if (weaponView) MatchServices::PlayClipAt(weaponView->hitGroundAudio, t->position());
}

// The trigger contact brings no surface normal, so a ray along the flight looks for it. If the ray
// finds no obstacle, the weapon keeps its course.
void Bullet::obstacleRebound() {
  physics::PhysicsWorld* world = physics::PhysicsWorld::Current();
  if (!world || !rb) return;
  glm::vec3 forward = t->forward();
  const float length = glm::length(forward);
  if (length <= 0.0f) return;
  forward /= length;
  // Starting behind the weapon puts the origin back on the near side of a surface the weapon has
  // already entered.
  const glm::vec3 origin = t->position() - forward * ReboundRayBack + ReboundRayUp * t->up();
  physics::RaycastHit hit;
  if (!world->Raycast(origin, forward, ReboundRayLength, obstaclesMask, hit)) return;
  const glm::vec3 direction = ReflectFlat(forward, hit.normal);
  // Only the direction changes; the speed is kept. The root is turned to match because the next
  // bounce takes its direction from forward, not from the velocity.
  rb->setVelocity(direction * glm::length(rb->velocity()));
  t->setRotation(lookRotation(direction));
}

// Each fighter is hit at most once per flight, which matters when the weapon passes through
// fighters and touches the same one again.
void Bullet::playerHit(Character& target) {
  for (const Character* hit : hitPlayers)
    if (hit == &target) return;
  Character* shooter = owner.get();
  if (!shooter || !shooter->weapon || !shooter->perksProgress) return;  // its thrower left the match
  const PerksProgress& perks = *shooter->perksProgress;
  const glm::vec3 position = t->position();
  shooter->weapon->CallHitNet(target, damageFactor);
  shooter->weapon->ResetShotDelay();
  if (Core::GameSettings) {
    // isDead is read after CallHitNet, so a fighter who is dead by then gets no poison sound.
    if (hasPoison && !target.isDead()) MatchServices::PlayClipAt(Core::GameSettings->Audio.PoisonHit, position);
    if (perks.GetPerkLevel(PerkType::CandyPoison) > 0 && !target.isDead())
      MatchServices::PlayClipAt(Core::GameSettings->Audio.CandyPoisonHit, position);
  }
  if (perks.GetPerkLevel(PerkType::GiftForEveryone) > 0 && shooter->skin)
    shooter->skin->SpawnGiftBullets(shooter->weapon->chosenSlot(), *shooter, target.position(), &target);
  if (weaponView) MatchServices::PlayClipAt(weaponView->hitBodyAudio, position);
  if (GameCore::Match.Blood)
    GameCore::Match.Blood->Emit(target.position() + glm::vec3(0.0f, 0.2f, 0.0f), t->eulerAngles());
  // Runs before DestroyBullet because the blast is centred on the root's position.
  if (perks.GetPerkLevel(PerkType::Explosion) > 0) explosion(*shooter);
  if (!isActivePlayersPenetration) DestroyBullet();
  hitPlayers.push_back(&target);
}

void Bullet::explosion(Character& shooter) {
  const glm::vec3 position = t->position();
  if (Core::GameSettings) {
    const std::string& effect = Core::GameSettings->Templates.GetExplosionEffect();
    if (!effect.empty()) {
      if (engine::GameObject* blast = Core::GetFromPool(effect)) {
        blast->transform().setPosition(position);
        // Holds a reference, not a pointer: if the effect is gone before the delay ends, nothing
        // is returned.
        Core::WaitBefore(ExplosionLife, [blastRef = blast->ref()] {
          if (engine::GameObject* o = blastRef.get()) Core::ReturnToPool(*o);
        });
      }
    }
  }
  if (!shooter.perksProgress || !shooter.weapon) return;
  const float e = shooter.perksProgress->GetPerkValueFactor(PerkType::Explosion) * shooter.weapon->getFinalDamage();
  // Converting NaN or a value beyond int32_t is undefined, so such damage becomes 0; the limit
  // lies just under 2147483647. Fractions are cut: 12.7 gives 12.
  const int32_t damage = std::isfinite(e) && std::fabs(e) < 2.0e9f ? static_cast<int32_t>(e) : 0;
  // A hit may end a life and change the roster: index, and read the size again each time.
  for (size_t i = 0; i < GameCore::PlayersInRoom.size(); ++i) {
    Character* c = GameCore::PlayersInRoom[i].get();
    if (!c) continue;
    if (Utils::GetPlanarDistance(c->position(), position) < ExplosionRadius)
      shooter.ApplyHit(c->viewID, Hit{.damage = damage});
  }
}

// ---------------------------------------------------------------- return

void Bullet::DestroyBullet() {
  if (returned_) return;
  // Set before the object is handed back, so a repeated call or a late contact finds the flight
  // already over.
  returned_ = true;
  for (engine::TrailRenderer* trail : trails) trail->emitting = false;
  if (rb) rb->setVelocity(glm::vec3(0.0f));
  if (Core::FindPool(gameObject().name()))
    Core::ReturnToPool(gameObject());
  else
    gameObject().setActive(false);  // not a pool copy (tools): it just stops
}

// Also covers an object switched off without DestroyBullet: the flight counts as ended, and the
// thrower's skin is told if both still exist.
void Bullet::onDisable() {
  returned_ = true;
  if (Character* thrower = owner.get())
    if (thrower->skin) thrower->skin->onBulletDestroyed(*this);
}

}  // namespace volley
