// CharacterRotatingWeapon: the blade points, their blades, the ring's turn and the touch damage.
#include "combat/CharacterRotatingWeapon.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "catalogues/GameSettings.h"
#include "catalogues/WeaponView.h"
#include "combat/CharWeapon.h"
#include "combat/Character.h"
#include "combat/PerksProgress.h"
#include "core/Core.h"
#include "match/MatchServices.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"

namespace volley {

namespace {

// Keeps up to five pooled blades circling a fighter and deals damage when one touches another
// fighter. SetChar binds the owner and must come first; CheckLevel, ResetWeapon and the perk event
// then set activePointsNumber, and updatePoints brings points and blades into line with it. Each
// frame update moves the active points around the circle, adding the owner's own turning to the
// steady spin. A touch travels from RotatingBlade up to the ring, which applies the damage in the
// owner's name.
constexpr float DegreesToRadians = 0.017453292f;
constexpr float BladeHeight = 0.5f;
constexpr int BaseDamage = 40;
constexpr int DamagePerBlade = 10;

// Turns +z (forward) onto `direction`.
glm::quat lookAlong(const glm::vec3& direction) {
  const glm::vec3 from(0.0f, 0.0f, 1.0f);
  // The direction must not have zero length, as it could not be normalized.
  const glm::vec3 to = glm::normalize(direction);
  const float d = glm::dot(from, to);
  // Near-parallel vectors have a cross product close to zero, which gives no usable axis. The same
  // direction needs no turn, and the opposite one takes a half turn about +y.
  if (d > 0.999999f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  if (d < -0.999999f) return glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f));
  // For (0, -1, 0) the dot product is 0 and the cross product (1, 0, 0): a quarter turn about +x,
  // which brings +z to -y.
  return glm::angleAxis(std::acos(d), glm::normalize(glm::cross(from, to)));
}

}  // namespace

void CharacterRotatingWeapon::ensurePoints() {
  // The first point stands for all five, since the loop below fills them together.
  if (points[0]) return;
  engine::Engine& engine = engine::Engine::current();
  engine::Transform* ring = transform().find(RingName);
  // Existing children are looked up by name before new ones are created, so a ring already in the
  // hierarchy is reused.
  if (!ring) ring = &engine.createObject(RingName, &gameObject()).transform();
  for (int i = 0; i < maxPoints; ++i) {
    const std::string name = "Point" + std::to_string(i + 1);
    engine::Transform* point = ring->find(name);
    if (!point) point = &engine.createObject(name, &ring->gameObject()).transform();
    point->gameObject().setActive(false);
    points[static_cast<size_t>(i)] = point;
  }
}

void CharacterRotatingWeapon::SetChar(Character& owner) {
  // Must run before the new binding, or a former owner's upgrades would still change this ring.
  unsubscribe();
  character = &owner;
  ensurePoints();
  owner.onPerksUpgraded.add(this, &CharacterRotatingWeapon::onPerksUpgraded);
  // Held as a reference, so unsubscribe can tell whether the owner still exists before touching
  // its event.
  subscribedTo_ = owner.ref();
  lastFrameRotation = owner.t ? owner.t->eulerAngles().y : transform().eulerAngles().y;
  yawPending_ = false;
}

void CharacterRotatingWeapon::unsubscribe() {
  if (Character* old = subscribedTo_.get())
    old->onPerksUpgraded.remove(this, &CharacterRotatingWeapon::onPerksUpgraded);
  subscribedTo_.reset();
}

void CharacterRotatingWeapon::onDestroy() { unsubscribe(); }

void CharacterRotatingWeapon::onPerksUpgraded(PerkType type, int level) {
  if (type != PerkType::RotatingWeapon1) return;
  // The level is the total number of blades, not an increase.
  activePointsNumber = level;
  updatePoints();
}

void CharacterRotatingWeapon::CheckLevel() {
  activePointsNumber =
      character && character->perksProgress ? character->perksProgress->GetPerkLevel(PerkType::RotatingWeapon1) : 0;
  updatePoints();
}

void CharacterRotatingWeapon::ResetWeapon() {
  activePointsNumber = 0;
  updatePoints();
}

int16_t CharacterRotatingWeapon::GetDamage() const {
  // updatePoints keeps the count between 0 and 5, so the result runs from 40 to 90 and fits 16
  // bits.
  return static_cast<int16_t>(BaseDamage + DamagePerBlade * activePointsNumber);
}

void CharacterRotatingWeapon::updatePoints() {
  ensurePoints();
  // The count is clamped before the loop, because update and GetDamage use it directly and update
  // indexes the points with it.
  if (activePointsNumber < 0) activePointsNumber = 0;
  if (activePointsNumber > maxPoints) activePointsNumber = maxPoints;
  const std::string* bladeTemplate = Core::GameSettings ? &Core::GameSettings->Templates.rotatingWeapon : nullptr;
  for (int i = 0; i < maxPoints; ++i) {
    engine::Transform* point = points[static_cast<size_t>(i)];
    engine::ObjectRef& blade = blades[static_cast<size_t>(i)];
    const bool active = i < activePointsNumber;
    if (!active) {
      // A destroyed blade is not handed back to the pool; its reference is cleared either way.
      if (engine::GameObject* held = blade.get(); held && !held->isDestroyed()) Core::ReturnToPool(*held);
      blade.reset();
      point->gameObject().setActive(false);
      continue;
    }
    point->gameObject().setActive(true);
    // A point that already holds a blade keeps it, so going from two blades to three fetches just
    // one.
    if (blade || !bladeTemplate || bladeTemplate->empty()) continue;
    engine::GameObject* copy = Core::GetFromPool(*bladeTemplate);
    if (!copy) continue;
    engine::Transform& bt = copy->transform();
    bt.setParent(point, false);
    bt.setLocalPosition({0.0f, BladeHeight, 0.0f});
    bt.setLocalRotation(lookAlong({0.0f, -1.0f, 0.0f}));
    blade = copy->ref();
  }
  // The first frame with blades turns from the owner's yaw now.
  if (character && character->t) {
    lastFrameRotation = character->t->eulerAngles().y;
    yawPending_ = false;
  }
}

void CharacterRotatingWeapon::update() {
  if (!character || !character->t) return;
  const int n = activePointsNumber;
  if (n <= 0) {
    // Without blades the yaw only waits for the first frame with some: keep the rotation and turn
    // it into Euler angles then (the same function of the same rotation, so the same yaw), which
    // saves two arc tangents and an arc sine per fighter per frame.
    yawRotation_ = character->t->rotation();
    yawPending_ = true;
    return;
  }
  // Uses the yaw of the last frame without blades, so the first frame with some adds only the turn
  // made since then.
  if (yawPending_) {
    lastFrameRotation = engine::Transform::rotationToEuler(yawRotation_).y;
    yawPending_ = false;
  }
  const float yaw = character->t->eulerAngles().y;
  const float dt = engine::Time::deltaTime();
  const float turn = glm::two_pi<float>();
  // A change of 90 degrees adds about 1.571 radians, and 0.02 seconds at one turn per second about
  // 0.126. When the yaw jumps from 359 to 1 the difference is -358 instead of 2, a full turn
  // apart, so the blades land in the same place.
  rotatingValue += (yaw - lastFrameRotation) * DegreesToRadians + dt * rotatingSpeed * turn;
  rotatingValue = std::fmod(rotatingValue, turn);  // the same ring, without losing precision
  for (int i = 0; i < n; ++i) {
    // Spreads the blades evenly: four stand a quarter turn apart, on a circle of radius 1 around
    // the ring's centre, each point facing outwards.
    const float theta = turn / static_cast<float>(n) * static_cast<float>(i) + rotatingValue;
    const glm::vec3 local(std::cos(theta), 0.0f, std::sin(theta));
    engine::Transform* point = points[static_cast<size_t>(i)];
    point->setLocalPosition(local);
    point->setLocalRotation(lookAlong(local));
  }
  lastFrameRotation = yaw;
}

void CharacterRotatingWeapon::OnBladeTouched(Character& victim) {
  // The owner's body can enter its own blades, so it is excluded along with the dead.
  if (!character || &victim == character || victim.isDead()) return;
  if (character->weapon && character->weapon->chosenSlot().view)
    MatchServices::PlayClipAt(character->weapon->chosenSlot().view->hitBodyAudio, victim.position());
  victim.ApplyDamage(Hit{.damage = GetDamage()}, character);
}

void RotatingBlade::onTriggerEnter(physics::Collider& other) {
  if (!other.compareTag("Player")) return;
  Character* victim = other.gameObject().getComponentInParent<Character>();
  // The ring component sits on an object above the blade. A blade that hangs under no ring finds
  // none and does no damage.
  auto* ring = gameObject().getComponentInParent<CharacterRotatingWeapon>();
  if (victim && ring) ring->OnBladeTouched(*victim);
}

}  // namespace volley
